// "qxtool dump" shows every byte of a scenario file: what it prints, "qxtool build" turns
// back into the very same file, for every file the loader accepts.
#include "tools/qxtool/Commands.h"
#include "authoring/JsonValues.h"
#include "authoring/ScenarioSource.h"

#include "shared/ItemData.h"
#include "shared/QuorixScenario.h"
#include "shared/Scrambler.h"
#include "shared/StreamIO.h"
#include "shared/TextCodec.h"
#include "tests/support/TestSupport.h"
#include "tests/tools/QxtoolRun.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <iterator>

using namespace qxtool;
using namespace qx::authoring;

namespace {

using TPairs = std::vector<std::pair<std::string, std::string>>;

// A scenario file written field by field, so it can hold what no writer of the system makes.
struct TImage {
    // From version 2, Image writes a zero int32 and the phrase store, and from version 4 one more
    // zero int32; below version 2 it writes neither.
    int32_t Version = 6;
    std::string Description;
    uint8_t Flag = 0; // every byte flag of the main group
    int32_t ListCount = 0; // the main group's table count, with no names after it
    std::string TextTable;
    TPairs Phrases = {{"iShowTime", "100"}};
    TPairs Parameters = {{"iBallsCount", "3"}};
    std::function<void(qx::TByteStream&)> ParameterStore; // instead of Parameters
    // When unset, Image writes three zero int32 counts in its place.
    std::function<void(qx::TByteStream&)> Tables;
    // BodyTail is written inside the body after the tables; FileTail is appended after WrapBody,
    // outside the wrapped body.
    std::vector<uint8_t> BodyTail, FileTail;
};

// Saves through TItemData with an empty second argument, the form each store of Image takes unless
// ParameterStore replaces the parameters.
void WriteStore(qx::TByteStream& s, const TPairs& pairs) {
    qx::TItemData store;
    for (const auto& [name, value] : pairs) store.SetValue(name, value);
    store.SaveToStream(s, "");
}

// Layout: a zero byte, the list count, then byte flags interleaved with three strings, the first
// being the text table name. Image writes the main group with TImage's values and a second group
// of zeros and empty strings.
void WriteGroup(qx::TByteStream& s, uint8_t flag, const std::string& textTable, int32_t listCount = 0) {
    qx::WriteStreamByte(s, 0);
    qx::WriteStreamInt32(s, listCount);
    qx::WriteStreamByte(s, flag);
    qx::WriteStreamString(s, textTable);
    qx::WriteStreamByte(s, flag);
    qx::WriteStreamString(s, "");
    qx::WriteStreamByte(s, flag);
    qx::WriteStreamByte(s, flag);
    qx::WriteStreamString(s, "");
    qx::WriteStreamByte(s, flag);
    qx::WriteStreamByte(s, flag);
}

// Field order: version, description, the two groups, the version-gated phrase part, the parameter
// store, the tables and BodyTail, all wrapped by WrapBody, then FileTail outside.
std::vector<uint8_t> Image(const TImage& f) {
    qx::TByteStream s;
    qx::WriteStreamInt32(s, f.Version);
    qx::WriteStreamString(s, f.Description);
    WriteGroup(s, f.Flag, f.TextTable, f.ListCount);
    WriteGroup(s, 0, "");
    if (f.Version >= 2) {
        qx::WriteStreamInt32(s, 0);
        if (f.Version >= 4) qx::WriteStreamInt32(s, 0);
        WriteStore(s, f.Phrases);
    }
    if (f.ParameterStore) {
        f.ParameterStore(s);
    } else {
        WriteStore(s, f.Parameters);
    }
    if (f.Tables) {
        f.Tables(s);
    } else {
        for (int kind = 0; kind < 3; ++kind) qx::WriteStreamInt32(s, 0);
    }
    s.Write(f.BodyTail.data(), f.BodyTail.size());
    std::vector<uint8_t> file = qx::TQuorixScenario::WrapBody(std::move(s.Bytes()));
    file.insert(file.end(), f.FileTail.begin(), f.FileTail.end());
    return file;
}

// A store container written entry by entry, as TItemData never writes one.
std::function<void(qx::TByteStream&)> RawStore(TPairs pairs, bool breakChecksum) {
    // The body is a checksum slot holding zero at first, then the entry count and the name and
    // value strings. The checksum over everything after the slot is written back into it, plus one
    // when breakChecksum is set. Only then is the payload scrambled, so the checksum stays plain.
    return [=](qx::TByteStream& s) {
        qx::TByteStream body;
        qx::WriteStreamInt32(body, 0);
        qx::WriteStreamInt32(body, static_cast<int32_t>(pairs.size()));
        for (const auto& [name, value] : pairs) {
            qx::WriteStreamString(body, name);
            qx::WriteStreamString(body, value);
        }
        uint8_t* payload = body.Data() + 4;
        const uint32_t sum = qx::ContainerChecksum(payload, body.Size() - 4) + (breakChecksum ? 1 : 0);
        body.Seek(0);
        qx::WriteStreamInt32(body, static_cast<int32_t>(sum));
        qx::ScrambleBytes(payload, body.Size() - 4, "");
        // The container is the magic, then the body size, then the body.
        s.Write(qx::TItemData::Magic, qx::TItemData::MagicSize);
        qx::WriteStreamInt32(s, static_cast<int32_t>(body.Size()));
        s.Write(body.Data(), body.Size());
    };
}

// One text table and one ball table of the given record version.
std::function<void(qx::TByteStream&)> Tables(std::vector<std::u16string> texts, int32_t ballVersion = 2,
                                              uint8_t randomOrder = 0) {
    // A ball table "B" of one ball holding the first text, with a 16-bit field only in record
    // version 2. Then a zero count, then a text table "T" holding all texts; both tables take the
    // random-order byte.
    return [=](qx::TByteStream& s) {
        qx::WriteStreamInt32(s, 1);
        qx::WriteStreamString(s, "B");
        qx::WriteStreamInt32(s, ballVersion);
        qx::WriteStreamByte(s, randomOrder);
        qx::WriteStreamInt32(s, 1);
        qx::WriteStreamInt32(s, 0x0000FF);
        qx::WriteStreamInt32(s, -1);
        qx::WriteStreamWideString(s, texts.empty() ? u"" : texts[0]);
        if (ballVersion == 2) qx::WriteStreamInt16(s, 253);
        qx::WriteStreamInt32(s, 0);
        qx::WriteStreamInt32(s, 1);
        qx::WriteStreamString(s, "T");
        qx::WriteStreamInt32(s, 1);
        qx::WriteStreamByte(s, randomOrder);
        qx::WriteStreamInt32(s, static_cast<int32_t>(texts.size()));
        for (const std::u16string& t : texts) qx::WriteStreamWideString(s, t);
    };
}

using qxtest::TRun;
using qxtest::Qxtool;

// Writes the text's bytes unchanged, with no encoding step.
void WriteText(const std::string& path, const std::string& text) {
    qxtest::WriteBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

// Each case is a file the loader accepts; its dump, written out as text and built, gives
// the same bytes, and the dump shows the case's bytes in the form given.
TEST(DumpRoundTrip, DumpThenBuildGivesTheSameBytes) {
    struct Case {
        const char* name;
        std::function<void(TImage&)> setup;
        const char* pointer; // into the dump
        const char* shown;   // the JSON text found there
    };
    // Lone high and low units alone, inside text, doubled and reversed; a proper pair; U+FDD0
    // before a literal backslash-u text and a lone unit; and an empty text. Only the pair is
    // printed as a character.
    const std::u16string lone[] = {u"a\xD800z", u"\xDC01", u"\xDBFF\xDBFF", u"\xDC00\xD800", u"\xD83D\xDE00",
                                   u"\xFDD0\\ud800\xD800", u""};
    const Case cases[] = {
        {"byte 0x98 in 8-bit texts",
         [](TImage& i) {
             // Byte 0x98, unassigned in Windows-1251, appears in the dump as U+0098, C2 98 in
             // UTF-8, and must build back into the single byte.
             i.Description = "{\\rtf1 a\x98z}";
             i.TextTable = "\x98";
             i.Parameters = {{"sPrimingFontName", "A\x98"}, {"x\x98", "\x98"}};
         },
         "/description/rtf", "\"{\\\\rtf1 a\xC2\x98z}\""},
        {"lone surrogates in table texts", [&](TImage& i) { i.Tables = Tables({std::begin(lone), std::end(lone)}); },
         "/text_tables/0/texts", R"(["a\ud800z","\udc01","\udbff\udbff","\udc00\ud800","😀","\ufdd0\\ud800\ud800",""])"},
        {"lone surrogate in a ball text", [](TImage& i) { i.Tables = Tables({u"\xDFFF"}); }, "/ball_tables/0/balls/0/text",
         R"("\udfff")"},
        {"byte flags 2", [](TImage& i) { i.Flag = 2; }, "/main_balls/random_order", "2"},
        {"byte flags 255", [](TImage& i) { i.Flag = 255; }, "/main_balls/spare_flag", "255"},
        {"byte flags 1", [](TImage& i) { i.Flag = 1; }, "/main_balls/exclude_main_texts", "true"},
        {"table random-order byte", [](TImage& i) { i.Tables = Tables({u"x"}, 2, 7); }, "/text_tables/0/random_order", "7"},
        {"ball table record version 1", [](TImage& i) { i.Tables = Tables({u"x"}, 1); }, "/ball_tables/0/version", "1"},
        {"ball table record version -3", [](TImage& i) { i.Tables = Tables({u"x"}, -3); }, "/ball_tables/0/version", "-3"},
        {"version 6", [](TImage&) {}, "/version", "6"},
        {"version 5 keeps seconds",
         [](TImage& i) {
             // At version 5, iStageMaxTime must come out as the stored 30, unchanged.
             i.Version = 5;
             i.Parameters = {{"iStageMaxTime", "30"}};
         },
         "/parameters", R"([["iStageMaxTime", 30]])"},
        {"version 5 without a time limit", [](TImage& i) { i.Version = 5; }, "/parameters", R"([["iBallsCount", 3]])"},
        {"version 3: no phrase colour tables", [](TImage& i) { i.Version = 3; }, "/phrases",
         R"({"tables": [], "over_defaults": false, "settings": [["iShowTime", 100]]})"},
        {"version 1: no phrases", [](TImage& i) { i.Version = 1; }, "/version", "1"},
        {"version 0", [](TImage& i) { i.Version = 0; }, "/version", "0"},
        {"version -2147483648", [](TImage& i) { i.Version = INT32_MIN; }, "/version", "-2147483648"},
        {"phrase settings without the defaults", [](TImage& i) { i.Phrases = {{"sFontName", "Arial"}, {"iShowTime", "5"}}; },
         "/phrases/settings", R"([["sFontName", "Arial"], ["iShowTime", 5]])"},
        {"empty phrase settings", [](TImage& i) { i.Phrases = {}; }, "/phrases/settings", "[]"},
        {"bytes after the tables and after the body",
         [](TImage& i) {
             // BodyTail shows as hex under body_tail; FileTail, outside the body, must still come
             // back byte for byte in the rebuilt file.
             i.BodyTail = {0, 0x98, 0xFF};
             i.FileTail = {'x'};
         },
         "/body_tail", R"("0098ff")"},
    };
    // Each case: the loader must accept the file, the dump must succeed with no error text, the
    // case's pointer must hold its JSON, and building the dump must give the original bytes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dir = qxtest::MakeTempDir("roundtrip");
        TImage image;
        c.setup(image);
        const std::vector<uint8_t> original = Image(image);
        qxtest::WriteBytes(dir + "Cat@Name.qxs", original);
        qx::TQuorixScenario loaded;
        ASSERT_TRUE(loaded.LoadFromFile(dir + "Cat@Name.qxs", true, {})) << "the loader accepts the file";

        const TRun dumped = Qxtool({"dump", dir + "Cat@Name.qxs"});
        ASSERT_EQ(dumped.Code, ExitOk) << dumped.Err;
        EXPECT_EQ(dumped.Err, "");
        const TJson j = ParseJsonText(dumped.Out);
        EXPECT_EQ(j.at(TJson::json_pointer(c.pointer)), ParseJsonText(c.shown)) << dumped.Out;
        // Below version 2 the file holds no phrase part, so the dump has no phrases key.
        if (image.Version < 2) {
            EXPECT_FALSE(j.contains("phrases"));
        }
        // allow_missing_tables appears exactly when the main group names a text table; only the
        // 0x98 case names one.
        EXPECT_EQ(j.contains("allow_missing_tables"), !image.TextTable.empty());

        WriteText(dir + "source.json", dumped.Out);
        const TRun built = Qxtool({"build", dir + "source.json", "-o", dir + "out"});
        ASSERT_EQ(built.Code, ExitOk) << built.Err;
        // build prints the path it wrote; the file name comes back from what the dump carries,
        // here Cat@Name.
        EXPECT_EQ(built.Out, dir + "out/Cat@Name.qxs\n");
        EXPECT_EQ(qxtest::ReadBytes(dir + "out/Cat@Name.qxs"), original) << dumped.Out;
        // The text form itself is stable: the rebuilt file dumps to the same text.
        EXPECT_EQ(Qxtool({"dump", dir + "out/Cat@Name.qxs"}).Out, dumped.Out);
    }
}

// What the loader itself drops cannot come back; the dump says so, and still prints what
// was read.
TEST(DumpRoundTrip, WhatTheLoaderDropsIsAWarning) {
    struct Case {
        const char* name;
        std::function<void(TImage&)> setup;
    };
    // Each case gives the loader something it drops: a negative list count, a repeated store name,
    // a checksum off by one, a text longer than 65535 units, or a ball table of record version 3
    // followed by more counts.
    const Case cases[] = {
        {"a count below 0", [](TImage& i) { i.ListCount = -1; }},
        {"a name twice in one store",
         [](TImage& i) { i.ParameterStore = RawStore({{"iBallsCount", "3"}, {"iBallsCount", "4"}}, false); }},
        {"a store whose checksum fails", [](TImage& i) { i.ParameterStore = RawStore({{"iBallsCount", "3"}}, true); }},
        {"a text over 65535 units", [](TImage& i) { i.Tables = Tables({std::u16string(65536, u'x')}); }},
        {"tables after one of an unknown version",
         [](TImage& i) {
             i.Tables = [](qx::TByteStream& s) {
                 qx::WriteStreamInt32(s, 1);
                 qx::WriteStreamString(s, "B");
                 qx::WriteStreamInt32(s, 3);
                 for (int kind = 0; kind < 3; ++kind) qx::WriteStreamInt32(s, 0);
             };
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dir = qxtest::MakeTempDir("dropped");
        TImage image;
        c.setup(image);
        qxtest::WriteBytes(dir + "Cat.qxs", Image(image));
        qx::TQuorixScenario loaded;
        ASSERT_TRUE(loaded.LoadFromFile(dir + "Cat.qxs", true, {})) << "the loader accepts the file";
        const TRun dumped = Qxtool({"dump", dir + "Cat.qxs"});
        EXPECT_EQ(dumped.Code, ExitOk);
        // The warning is one fixed text naming every kind of dropped content, so it is the same in
        // each case and doesn't say which kind the file holds.
        EXPECT_EQ(dumped.Err, dir + "Cat.qxs: warning: building this dump gives a different file: the file holds what "
                                    "the loader drops (a count below 0, a name twice in one store, a store whose "
                                    "checksum fails, a text over 65535 units, or tables after one of an unknown version)\n");
        // The dump still parses, and the category comes from the file name Cat.qxs.
        EXPECT_EQ(ParseJsonText(dumped.Out)["category"], "Cat");
    }
}

// The byte fields take true, false or the byte's number; anything else names the field.
TEST(DumpRoundTrip, ByteFieldsTakeBooleansAndBytes) {
    struct Case {
        const char* value;
        int stored; // -1: refused
    };
    // Numbers 0 .. 255 and the two booleans are taken; 256, −1, 1.5 and the string "1" are
    // refused.
    const Case cases[] = {{"true", 1}, {"false", 0}, {"0", 0}, {"1", 1}, {"7", 7}, {"255", 255},
                          {"256", -1}, {"-1", -1}, {"1.5", -1}, {"\"1\"", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // The same value fills three byte fields. text_tables stands last in the source, yet its
        // field is the one the error names.
        const std::string source = std::string(R"({"category": "C", "parameters": {"iBallsCount": 1},
            "main_balls": {"random_order": )") + c.value + R"(, "spare_flag": )" + c.value + R"(},
            "text_tables": [{"name": "T", "random_order": )" + c.value + R"(, "texts": ["a"]}]})";
        if (c.stored < 0) {
            try {
                BuildScenario(ParseJsonText(source));
                ADD_FAILURE() << "accepted";
            } catch (const TSourceError& e) {
                EXPECT_EQ(e.Path(), "$.text_tables[0].random_order") << "tables are read first";
                // The message must name the accepted forms, a boolean or a byte 0 .. 255.
                EXPECT_NE(e.Message().find("логическое значение (true или false) или байт 0 .. 255"), std::string::npos) << e.Message();
            }
            continue;
        }
        const TBuiltScenario built = BuildScenario(ParseJsonText(source));
        EXPECT_EQ(built.Scenario.MainBalls.RandomOrder, c.stored);
        EXPECT_EQ(built.Scenario.MainBalls.SpareFlag, c.stored);
        EXPECT_EQ(built.Scenario.TextTables[0].Table.RandomOrderByte(), c.stored);
        // RandomOrder is true for any nonzero byte, so 7 gives byte 7 and true.
        EXPECT_EQ(built.Scenario.TextTables[0].Table.RandomOrder(), c.stored != 0);
    }
}

// Lone surrogates travel as JSON's own escape; everything else a JSON text can say keeps
// its meaning, the mark used inside included.
TEST(DumpRoundTrip, LoneSurrogateEscapesParseToTheirUnits) {
    struct Case {
        const char* json;        // a JSON string
        std::u16string units;    // what a table text of it holds
        const char* written;     // FormatJson of the value
    };
    // A lone escape becomes one unit, while a proper pair joins into one character and is written
    // raw. A high unit before a non-low one stays lone. A doubled backslash keeps backslash-u as
    // plain text, and U+FDD0, given raw or escaped, is written raw.
    const Case cases[] = {
        {R"("a\ud800b")", u"a\xD800" u"b", R"("a\ud800b")"},
        {R"("\uDC00")", u"\xDC00", R"("\udc00")"},
        {R"("\ud83d\ude00")", u"\xD83D\xDE00", "\"😀\""},
        {R"("\ud83d\u0041")", u"\xD83D" u"A", R"("\ud83dA")"},
        {R"("\ud800\ud800\udc00")", u"\xD800\xD800\xDC00", "\"\\ud800𐀀\""},
        {R"("\\ud800")", u"\\ud800", R"("\\ud800")"},
        {R"("\\\ud800")", u"\\\xD800", R"("\\\ud800")"},
        {"\"\xEF\xB7\x90\"", u"\xFDD0", "\"\xEF\xB7\x90\""},
        {R"("\ufdd0\ue000")", u"\xFDD0\xE000", "\"\xEF\xB7\x90\xEE\x80\x80\""},
        {R"("\ud800)", u"", nullptr}, // cut: still malformed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // The same JSON string is both the value of t and the next member's name.
        const std::string text = std::string(R"({"t": )") + c.json + ", " + c.json + ": 1}";
        // A null written marks input that must be refused as malformed.
        if (!c.written) {
            EXPECT_THROW(ParseJsonText(text), TSourceError);
            continue;
        }
        const TJson j = ParseJsonText(text);
        EXPECT_EQ(ToWideText(j["t"], "$.t"), c.units);
        EXPECT_EQ(FormatJson(j["t"]), std::string(c.written) + "\n");
        EXPECT_EQ(ToWideText(TJson(std::next(j.begin()).key()), "$"), c.units) << "a name takes the same escapes";
        // Formatting then parsing must give the same value, names included.
        EXPECT_EQ(ParseJsonText(FormatJson(j)), j);
    }
}

} // namespace
