/*
 * Runs qxtool in this process through the Qxtool helper and checks its exit code, stdout and
 * stderr as a command line would see them. The bundled sample scenarios are built, loaded, dumped
 * and rebuilt, and the rebuilt bytes are compared with the first build. Other tests build small
 * hand-written sources, most of them patched from GoodSource with Replace, and check value
 * encoding, messages, usage and help, the dump of each file kind, CSV export and tone output.
 * After a successful build, BuiltPath reads the built file's path from the first line of stdout.
 */
#include "tools/qxtool/Commands.h"
#include "authoring/JsonValues.h"
#include "authoring/ParamTypes.h"
#include "authoring/RtfWriter.h"
#include "authoring/ScenarioSource.h"

#include "ui/RtfDocument.h"
#include "shared/StreamIO.h"
#include "shared/FileUtil.h"
#include "shared/PlaylistFile.h"
#include "shared/ProtocolExportName.h"
#include "shared/QXSettings.h"
#include "shared/QuorixProtocol.h"
#include "shared/QuorixScenario.h"
#include "shared/TextCodec.h"
#include "tests/support/TestSupport.h"
#include "tests/tools/QxtoolRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>

using namespace qxtool;
using namespace qx::authoring;
using qxtest::W;

namespace {

using qxtest::TRun;
using qxtest::Qxtool;

// With QUORIX_TEST_DATA unset this starts from "tests/data"; two parent_path steps then give "."
// and "./scenarios/", so "/src/tests/data" becomes "/src/scenarios/". The trailing slash lets
// callers append file names directly.
std::string SamplesFolder() {
    // The test data folder is <source>/tests/data; the samples are in <source>/scenarios.
    const std::filesystem::path data = std::getenv("QUORIX_TEST_DATA") ? std::getenv("QUORIX_TEST_DATA") : "tests/data";
    return (data.parent_path().parent_path() / "scenarios").string() + "/";
}

// Only the top level of the folder is listed and only ".json" files are kept. The sort makes the
// build order and the SCOPED_TRACE output the same on every run.
std::vector<std::string> SampleSources() {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(SamplesFolder()))
        if (e.path().extension() == ".json") out.push_back(e.path().string());
    std::sort(out.begin(), out.end());
    return out;
}

// The string's bytes are written unchanged, so UTF-8 source text reaches qxtool as UTF-8.
void WriteText(const std::string& path, const std::string& text) {
    qxtest::WriteBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

// The one file a successful build printed.
std::string BuiltPath(const TRun& r) {
    // This is an EXPECT, not an ASSERT, so a failed build is reported and a path is still
    // returned, possibly empty.
    EXPECT_EQ(r.Code, 0) << r.Err;
    // When stdout has no newline, find gives npos and substr returns all of stdout.
    std::string line = r.Out.substr(0, r.Out.find('\n'));
    return line;
}

TEST(QxtoolSamples, EveryScenarioBuildsLoadsAndRoundTrips) {
    const std::vector<std::string> sources = SampleSources();
    // A lower bound, so an empty or wrongly located samples folder fails instead of passing with
    // no iterations.
    ASSERT_GE(sources.size(), 8u);
    const std::string dir = qxtest::MakeTempDir("lib");
    std::set<std::string> names;
    for (const std::string& source : sources) {
        SCOPED_TRACE(source);
        // Every sample is built into one shared folder, so two samples giving the same
        // Category@Name would collide there; the set below reports that case.
        const TRun built = Qxtool({"build", source, "-o", dir});
        // An empty stderr is required, so even a warning fails a sample.
        EXPECT_EQ(built.Err, "") << "a sample must build without warnings";
        const std::string path = BuiltPath(built);

        qx::TQuorixScenario sc;
        qx::Settings().SetValue("TablesPath", "");
        // The built path is UTF-8 from stdout and goes through FromFsPath before loading.
        ASSERT_TRUE(sc.LoadFromFile(qx::FromFsPath(path), true, {}));
        EXPECT_FALSE(sc.IsEmpty());
        EXPECT_TRUE(sc.Description.starts_with("{\\rtf1"));
        // insert returns false in second when Category@Name was already seen, which flags the
        // duplicate.
        EXPECT_TRUE(names.insert(sc.Category + "@" + sc.Name).second) << "two samples with one name";
        const std::vector<uint8_t> text = qxtest::ReadBytes(source);
        const TJson source_json = ParseJsonText(std::string(text.begin(), text.end()));
        // The scenario stores CP1251 text, so it is converted back to UTF-8 before comparing with
        // the source's category and title.
        EXPECT_EQ(qx::Cp1251ToUtf8(sc.Category), source_json["category"].get<std::string>());
        EXPECT_EQ(qx::Cp1251ToUtf8(sc.Name), source_json["title"].get<std::string>());

        const TRun dumped = Qxtool({"dump", path});
        ASSERT_EQ(dumped.Code, 0) << dumped.Err;
        // Each sample gets a fresh folder, so its rebuilt file cannot overwrite another sample's.
        const std::string back = qxtest::MakeTempDir("back");
        WriteText(back + "source.json", dumped.Out);
        const std::string rebuilt = BuiltPath(Qxtool({"build", back + "source.json", "-o", back}));
        // Dump output written back as a source must build byte-for-byte the same file as the
        // original build.
        EXPECT_EQ(qxtest::ReadBytes(qx::FromFsPath(rebuilt)), qxtest::ReadBytes(qx::FromFsPath(path)))
            << "dump fed back to build";
    }
}

TEST(QxtoolSamples, LibraryCoversMostOfTheCatalogue) {
    std::set<std::string> used;
    for (const std::string& source : SampleSources()) {
        const std::vector<uint8_t> bytes = qxtest::ReadBytes(source);
        const TJson j = ParseJsonText(std::string(bytes.begin(), bytes.end()));
        // Names are gathered from parameters and from phrase settings alike, whether or not the
        // catalogue knows them.
        for (const auto& [name, value] : j["parameters"].items()) used.insert(name);
        if (j.contains("phrases"))
            for (const auto& [name, value] : j["phrases"]["settings"].items()) used.insert(name);
    }
    size_t total = 0, covered = 0, unknown = 0;
    for (const TParamType& p : ParamCatalogue()) {
        // Entries stored as settings are left out of the total, because a scenario source does not
        // set them.
        if (p.Store == TStoreKind::Settings) continue;
        ++total;
        // count on a set is 0 or 1, so covered counts each catalogue entry at most once.
        covered += used.count(p.Name);
    }
    for (const std::string& name : used)
        if (!FindParam(name, TSection::Parameters)) ++unknown;
    EXPECT_EQ(unknown, 0u);
    // This checks 90% without division: 45 of 50 gives 4500 >= 4500 and passes, while 44 of 50
    // gives 4400 and fails.
    EXPECT_GE(covered * 100, total * 90) << covered << " of " << total;
}

// A scenario no qxtool source made: odd stored texts, a foreign description, phrase
// settings in another order, an unknown name. Its dump still builds the same bytes.
TEST(QxtoolRoundTrip, ForeignValuesComeBackAsRawTexts) {
    qx::TQuorixScenario sc;
    sc.Description = "plain, not rtf";
    // A group kind stored as a bare number; the dump keeps it as the number 7.
    sc.MainBalls.GroupKind = 7;
    sc.MainBalls.TableList = {W("Список")};
    sc.MainBalls.SecondColorTable = W("Цвета");
    sc.MainBalls.SpareFlag = true;
    sc.StagePhrases.PhraseSettings.Clear();
    // 16711680 is 0x00FF0000, whose alpha byte is zero, so the dump writes all eight digits
    // "#00FF0000" to keep it exact.
    sc.StagePhrases.PhraseSettings.SetValue("dwFontColor", "16711680"); // not opaque: #AARRGGBB
    sc.StagePhrases.PhraseSettings.SetValue("iShowTime", "1000");
    // A leading zero is not the canonical integer text, so the dump keeps it as {"raw": "08"}.
    sc.Parameters.SetValue("iBallsCount", "08");
    sc.Parameters.SetValue("dwBackgroundColor", "-1");
    // 255 has red in the low byte, the layout Color values use, so it dumps as "#FF0000".
    sc.Parameters.SetValue("dwHintBorderColor", "255");
    // A comma decimal is read as 12.5 and written back with a comma by build.
    sc.Parameters.SetValue("iBallsSize", "12,5");
    // Only the lower-case spelling is a canonical bool, so "TRUE" dumps as raw text.
    sc.Parameters.SetValue("bBalls3DMode", "TRUE");
    // An unknown parameter name; rebuilding its dump gives the nearest-catalogue-name warning
    // checked below, and build still succeeds.
    sc.Parameters.SetValue(W("чужое"), "1,5");
    qx::TNamedTable<qx::TQXTableColor> colors{W("Цвета"), {}};
    // A colour with a nonzero high byte cannot be written as #RRGGBB, so the dump keeps 16777216
    // as a number; 0x0000FF becomes "#FF0000".
    colors.Table.Add(0x01000000u);
    colors.Table.Add(0x0000FF);
    sc.ColorTables.push_back(colors);
    const std::string dir = qxtest::MakeTempDir("foreign");
    const std::string path = dir + W("Чужой@Файл.qxs");
    sc.SaveToFile(path, 6);

    const TRun dumped = Qxtool({"dump", qx::ToFsPath(path)});
    ASSERT_EQ(dumped.Code, 0) << dumped.Err;
    const TJson j = ParseJsonText(dumped.Out);
    // The dump writes parameters as [name, value] pairs in stored order, so indexes 0 to 4 follow
    // the SetValue calls above.
    EXPECT_EQ(j["parameters"][0], TJson::parse(R"(["iBallsCount", {"raw": "08"}])"));
    EXPECT_EQ(j["parameters"][1][1], -1);
    EXPECT_EQ(j["parameters"][2][1], "#FF0000");
    EXPECT_EQ(j["parameters"][3][1], 12.5);
    EXPECT_EQ(j["parameters"][4][1], TJson::parse(R"({"raw": "TRUE"})"));
    EXPECT_EQ(j["phrases"]["settings"][0][1], "#00FF0000");
    EXPECT_EQ(j["color_tables"][0]["colors"], TJson::parse(R"([16777216, "#FF0000"])"));
    EXPECT_EQ(j["main_balls"]["group_kind"], 7);

    const std::string back = qxtest::MakeTempDir("back");
    WriteText(back + "s.json", dumped.Out);
    const TRun rebuilt = Qxtool({"build", back + "s.json", "-o", back});
    ASSERT_EQ(rebuilt.Code, 0) << rebuilt.Err;
    EXPECT_NE(rebuilt.Err.find("ближайшее имя каталога"), std::string::npos);
    // The lambda lets the reloaded scenario be const.
    const qx::TQuorixScenario again = [&] {
        qx::TQuorixScenario s;
        s.LoadFromFile(qx::FromFsPath(BuiltPath(rebuilt)), true, {});
        return s;
    }();
    // Phrase settings go over the defaults, so only their order may differ.
    EXPECT_EQ(again.Parameters.Entries().size(), sc.Parameters.Entries().size());
    for (const qx::TItemDataField& f : sc.Parameters.Entries()) EXPECT_EQ(again.Parameters.GetValue(f.Name), f.Value);
    EXPECT_EQ(again.StagePhrases.PhraseSettings.GetValue("dwFontColor"), "16711680");
    EXPECT_EQ(again.Description, sc.Description);
    EXPECT_EQ(again.MainBalls.GroupKind, 7);
    EXPECT_TRUE(again.MainBalls.SpareFlag);
    EXPECT_EQ(again.ColorTables[0].Table.Values(), colors.Table.Values());
}

TEST(QxtoolValues, TypedValuesAndTheirStoredTexts) {
    struct Case {
        const char* json;
        TValueType type;
        const char* stored;
    };
    const Case cases[] = {
        {"true", TValueType::Bool, "true"},
        {"-12", TValueType::Int, "-12"},
        {"24", TValueType::Float, "24"},
        {"0.25", TValueType::Float, "0,25"},
        {"\"#FF8000\"", TValueType::Color, "33023"},   // red in the low byte
        {"\"#0000FF\"", TValueType::DrawingColor, "4278190335"}, // opaque blue
        {"\"#80FFFFFF\"", TValueType::DrawingColor, "2164260863"},
        {"4294967295", TValueType::Color, "4294967295"},
        {"\"Arial\"", TValueType::Text, "Arial"},
        {"{\"raw\": \"x y\"}", TValueType::Int, "x y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // "$.p" is the JSON path that an error message would name.
        EXPECT_EQ(EncodeParam(TJson::parse(c.json), c.type, "$.p"), c.stored);
        // Decoding the stored text and encoding it again must give the same text, which is what
        // makes dump then build reproduce a file.
        EXPECT_EQ(EncodeParam(DecodeParam(c.stored, c.type), c.type, "$.p"), c.stored);
    }
    // Five hex digits are rejected for Color.
    EXPECT_THROW(EncodeParam(TJson::parse("\"#12345\""), TValueType::Color, "$.p"), TSourceError);
    // The alpha form is accepted only for DrawingColor; for Color it throws.
    EXPECT_THROW(EncodeParam(TJson::parse("\"#80FFFFFF\""), TValueType::Color, "$.p"), TSourceError);
    // 2147483648 is one past the largest 32-bit int.
    EXPECT_THROW(EncodeParam(TJson::parse("2147483648"), TValueType::Int, "$.p"), TSourceError);
    // An integer type rejects a fractional value instead of rounding it.
    EXPECT_THROW(EncodeParam(TJson::parse("1.5"), TValueType::Int, "$.p"), TSourceError);
}

TEST(QxtoolValues, PlainDescriptionBecomesRtfTheLauncherReads) {
    // The input mixes RTF special characters ({, } and \), CRLF and LF line ends, Cyrillic letters
    // including Ё, and angle brackets.
    const std::string rtf = PlainTextToRtf(W("a{b}\\c\r\nдом <1>\nЁж"));
    EXPECT_TRUE(rtf.starts_with("{\\rtf1\\ansi\\ansicpg1251"));
    EXPECT_TRUE(qx::TRtfDocument::IsRtf(rtf));
    // The description box's reader gets the three lines back as three paragraphs.
    const std::string html = qx::TRtfDocument(rtf).Html();
    size_t at = 0;
    // Each search starts where the last match was found, so the three lines must appear in this
    // order.
    for (const char* line : {"a{b}\\c", "дом &lt;1&gt;", "Ёж"}) {
        at = html.find(line, at);
        EXPECT_NE(at, std::string::npos) << line << " in " << html;
    }
    size_t paragraphs = 0;
    // Each "<p " opening starts one paragraph; p + 1 moves the search past the current match.
    for (size_t p = html.find("<p "); p != std::string::npos; p = html.find("<p ", p + 1)) ++paragraphs;
    EXPECT_EQ(paragraphs, 3u) << html;
    EXPECT_NE(html.find("font-family:'Tahoma'; font-size:10pt"), std::string::npos);

    const std::string dir = qxtest::MakeTempDir("rtf");
    // A description that already starts with {\rtf1 is stored unchanged. The source has no title,
    // so the name loads empty.
    WriteText(dir + "r.json", R"({"category": "R", "description": "{\\rtf1 kept}", "parameters": {"iBallsCount": 1}})");
    qx::TQuorixScenario sc;
    ASSERT_TRUE(sc.LoadFromFile(qx::FromFsPath(BuiltPath(Qxtool({"build", dir + "r.json", "-o", dir}))), true, {}));
    EXPECT_EQ(sc.Description, "{\\rtf1 kept}");
    EXPECT_EQ(sc.Category, "R");
    EXPECT_EQ(sc.Name, "");
}

// A minimal source that builds cleanly: one ball table with one ball, referenced by the main
// group. Most build tests patch a copy of it.
const char* GoodSource = R"({
  "category": "Проба",
  "title": "Ошибки",
  "main_balls": {"group_kind": "ball_tables", "tables": ["Шары"]},
  "parameters": {"iBallsCount": 1},
  "ball_tables": [{"name": "Шары", "balls": [{"color": "#FF0000", "text_color": "#FFFFFF", "text": "1"}]}]
})";

// Only the first occurrence is replaced. A missing pattern is reported by the EXPECT, and replace
// at npos then throws std::out_of_range.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

// Errors stop the source with exit code 1 and write nothing; the stage warnings (what the
// training would meet as a session error) still build, with that one warning.
TEST(QxtoolBuild, EachMessageNamesFilePathAndExpectation) {
    struct Case {
        const char* what;
        std::string source;
        std::string message;
        int code;
    };
    // The malformed-JSON case gives line and column instead of a JSON path; the warning cases exit
    // with ExitOk.
    const Case cases[] = {
        {"malformed JSON", Replace(GoodSource, "\"iBallsCount\": 1}", "\"iBallsCount\": 1,}"),
         "строка 5, позиция 35: error: неверная запись JSON: лишний или неуместный знак '}'", ExitBadInput},
        {"number beyond every number type", Replace(GoodSource, "\"iBallsCount\": 1", "\"iBallsCount\": 1e999999"),
         "$: error: неверная запись JSON: число вне всех пределов '1e999999'", ExitBadInput},
        {"wrong type", Replace(GoodSource, "\"iBallsCount\": 1", "\"iBallsCount\": \"1\""),
         "$.parameters.iBallsCount: error: ожидается целое число от -2147483648 до 2147483647, а здесь текст \"1\"", ExitBadInput},
        {"wrong colour", Replace(GoodSource, "#FF0000", "red"),
         "$.ball_tables[0].balls[0].color: error: ожидается цвет \"#RRGGBB\" или 32-битное число, а здесь текст \"red\"",
         ExitBadInput},
        {"unknown table", Replace(GoodSource, "\"tables\": [\"Шары\"]", "\"tables\": [\"Шар\"]"),
         "$.main_balls.tables[0]: error: нет таблицы шаров «Шар»; есть: «Шары»", ExitBadInput},
        {"unknown field", Replace(GoodSource, "\"group_kind\"", "\"kind_of_group\""),
         "$.main_balls.kind_of_group: error: неизвестное поле; возможны: group_kind", ExitBadInput},
        {"text outside the code page", Replace(GoodSource, "Ошибки", "Ошибки ☺"),
         "$.title: error: знак вне латинских и русских букв", ExitBadInput},
        {"@ in a name", Replace(GoodSource, "Ошибки", "Ош@ибки"), "$.title: error: ожидается имя без \"@\" и \"/\"",
         ExitBadInput},
        {"no main tables", Replace(GoodSource, "\"tables\": [\"Шары\"]", "\"tables\": []"),
         "$.main_balls.tables: warning: основная группа из таблиц шаров без таблиц", ExitOk},
        {"texts group without colours",
         Replace(GoodSource, "\"group_kind\": \"ball_tables\", \"tables\": [\"Шары\"]", "\"group_kind\": \"texts\""),
         "$.main_balls: warning: основной группе из текстов нужны text_table и color_table", ExitOk},
        {"no balls", Replace(GoodSource, "\"iBallsCount\": 1", "\"iBallsCount\": 0"),
         "$.parameters.iBallsCount: warning: «Число шаров»: нет шаров (0 или не задано)", ExitOk},
        {"no parameters", Replace(GoodSource, "\"iBallsCount\": 1", ""),
         "$.parameters: warning: нет параметров: программа запуска не запускает пустой сценарий", ExitOk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dir = qxtest::MakeTempDir("messages");
        WriteText(dir + "s.json", c.source);
        // The output goes to a subfolder, so the existence check below sees only this build's
        // file.
        const TRun r = Qxtool({"build", dir + "s.json", "-o", dir + "out"});
        EXPECT_EQ(r.Code, c.code);
        // Each message starts with the source path, then ": ", then the JSON path and the
        // severity.
        EXPECT_NE(r.Err.find(dir + "s.json: " + c.message), std::string::npos) << r.Err;
        // Exactly one newline means the case produced exactly one message.
        EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1) << r.Err;
        EXPECT_EQ(std::filesystem::exists(dir + "out/Проба@Ошибки.qxs"), c.code == ExitOk);
        // stdout holds the built path only on success.
        EXPECT_EQ(r.Out.empty(), c.code != ExitOk);
    }
}

TEST(QxtoolBuild, UnknownNameWarnsWithNearestAndStillBuilds) {
    const std::string dir = qxtest::MakeTempDir("warn");
    WriteText(dir + "w.json", Replace(GoodSource, "\"iBallsCount\": 1", "\"iBallsCount\": 1, \"iBalsSped\": 5"));
    const TRun r = Qxtool({"build", dir + "w.json", "-o", dir});
    EXPECT_EQ(r.Code, ExitOk);
    EXPECT_NE(r.Err.find("$.parameters.iBalsSped: warning: неизвестное имя параметра; ближайшее имя каталога: \"iBallsSpeed\""),
              std::string::npos)
        << r.Err;
    qx::TQuorixScenario sc;
    ASSERT_TRUE(sc.LoadFromFile(qx::FromFsPath(BuiltPath(r)), true, {}));
    // The unknown name is still written to the scenario with its value.
    EXPECT_EQ(sc.Parameters.GetValue("iBalsSped"), "5");

    // A phrase setting among the scenario parameters has no effect: said so.
    WriteText(dir + "p.json", Replace(GoodSource, "\"iBallsCount\": 1", "\"iBallsCount\": 1, \"iShowTime\": 5"));
    const TRun p = Qxtool({"build", dir + "p.json", "-o", dir});
    EXPECT_EQ(p.Code, ExitOk);
    // iShowTime belongs to the phrase settings, so putting it among the parameters gives a warning
    // and not an error.
    EXPECT_NE(p.Err.find("$.parameters.iShowTime: warning: это настройка фраз"), std::string::npos) << p.Err;
}

TEST(QxtoolBuild, BadSourcesDoNotStopTheOthers) {
    const std::string dir = qxtest::MakeTempDir("batch");
    WriteText(dir + "good.json", GoodSource);
    WriteText(dir + "same.json", GoodSource);
    // missing.json does not exist, and same.json builds to the same output name as good.json.
    const TRun r = Qxtool({"build", dir + "missing.json", dir + "good.json", dir + "same.json", "-o", dir + "out"});
    // One failed source makes the whole run exit with ExitBadInput.
    EXPECT_EQ(r.Code, ExitBadInput);
    EXPECT_NE(r.Err.find("missing.json: $: error: cannot read the file"), std::string::npos) << r.Err;
    EXPECT_NE(r.Err.find("same.json: $: error: gives the file name"), std::string::npos) << r.Err;
    // good.json is still built even though another source in the run failed.
    EXPECT_TRUE(std::filesystem::exists(dir + "out/Проба@Ошибки.qxs"));
}

TEST(QxtoolUsage, ExitCodesAndHelp) {
    struct Case {
        std::vector<std::string> args;
        int code;
    };
    // Missing operands, an unknown command, a dangling -o, an unknown option, an extra dump
    // argument, csv without -o and an out-of-range tone option are all usage errors; --help exits
    // with ExitOk.
    const Case cases[] = {
        {{}, ExitUsage},
        {{"frobnicate"}, ExitUsage},
        {{"build"}, ExitUsage},
        {{"build", "a.json", "-o"}, ExitUsage},
        {{"build", "a.json", "--fast"}, ExitUsage},
        {{"dump"}, ExitUsage},
        {{"dump", "a", "b"}, ExitUsage},
        {{"csv", "a.qxp"}, ExitUsage},
        {{"tone", "a.wav", "--hz", "5"}, ExitUsage},
        {{"--help"}, ExitOk},
        {{"dump", "--help"}, ExitOk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        EXPECT_EQ(Qxtool(c.args).Code, c.code);
    }
    const std::string main = Qxtool({"--help"}).Out;
    for (const char* command : {"build", "dump", "csv", "tone"}) {
        // The main help lists each command indented by two spaces and followed by a space.
        EXPECT_NE(main.find(std::string("  ") + command + " "), std::string::npos) << command;
        const std::string help = Qxtool({command, "--help"}).Out;
        EXPECT_NE(help.find("Example:\n  qxtool " + std::string(command)), std::string::npos) << help;
    }
    // -h must print the same option list as --help.
    for (const char* option : {"-o, --output DIR"}) EXPECT_NE(Qxtool({"build", "-h"}).Out.find(option), std::string::npos);
    for (const char* option : {"--hz N", "--ms N", "--volume X"}) EXPECT_NE(Qxtool({"tone", "-h"}).Out.find(option), std::string::npos);
}

qx::TQuorixProtocol SampleProtocol() {
    qx::TQuorixProtocol p;
    p.ScenarioCategory = W("Слежение");
    p.ScenarioName = W("Цели");
    // The "/" in this user name is what the CSV test relies on.
    p.UserName = W("Иван/Петров");
    p.GroupName = W("Группа 1");
    // The time is a fraction of a day, so .5 is noon. Adding 65 / 86400 of a day puts the finish
    // 65 seconds later, at 12:01:05.
    p.StartTime = 46000.5;
    p.FinishTime = 46000.5 + 65.0 / 86400;
    p.Parameters.SetBool("bPrimingMode", false);
    p.BeginStage(0.5f);
    p.AddEvent("Click_1,25_Correct_-1_0", 1.75f);
    p.EndStage(2.0f, 2.5f);
    return p;
}

TEST(QxtoolDump, EveryKindOfFile) {
    const std::string dir = qxtest::MakeTempDir("kinds");
    // Tables
    qx::TQXTableBall balls;
    // The ball colour uses the low-byte-red layout, so 0x0000FF dumps as "#FF0000".
    balls.Add({0x0000FF, 0xFFFFFF, u"Ж", 253});
    balls.SaveToFile(dir + "b.tdb");
    qx::TQXTableColor colors;
    colors.SetRandomOrder(true);
    colors.Add(0x00FF00);
    colors.SaveToFile(dir + "c.tdc");
    qx::TQXTableText texts;
    texts.Add(u"Слово");
    texts.SaveToFile(dir + "t.tdt");
    // Settings, hand-back, playlist, protocol
    qx::TItemData settings;
    settings.SetValue("UserName", W("Гость"));
    settings.SetValue("Foreign", "1");
    qx::TByteStream cfg;
    settings.SaveToStream(cfg, qx::SettingsKeyText());
    qxtest::WriteBytes(dir + "qx.cfg", cfg.Bytes());
    qx::TByteStream ct;
    // This string is dumped as the outcome "+" followed by the protocol file name.
    qx::WriteStreamString(ct, "+abc.qxp");
    qxtest::WriteBytes(dir + "ct.dat", ct.Bytes());
    qx::TPlaylistFile list;
    list.Entries = {W("А@Б"), W("А@В")};
    list.State = {false, true, false, 1};
    list.SaveToFile(dir + "list.qxl");
    qx::TQuorixProtocol protocol = SampleProtocol();
    ASSERT_TRUE(protocol.SaveToFile(dir + "p.qxp").Ok);

    struct Case {
        const char* file;
        const char* pointer;
        const char* want;
    };
    const Case cases[] = {
        {"b.tdb", "/balls/0", R"({"color": "#FF0000", "text_color": "#FFFFFF", "text": "Ж", "key": 253})"},
        {"b.tdb", "/version", "2"},
        {"c.tdc", "/random_order", "true"},
        {"c.tdc", "/colors", R"(["#00FF00"])"},
        {"t.tdt", "/texts", R"(["Слово"])"},
        {"qx.cfg", "/entries", R"([["UserName", "Гость"], ["Foreign", "1"]])"},
        {"ct.dat", "/outcome", R"("+")"},
        {"ct.dat", "/protocol_file", R"("abc.qxp")"},
        {"list.qxl", "/entries", R"(["А@Б", "А@В"])"},
        {"list.qxl", "/selected", "1"},
        {"list.qxl", "/random_order", "true"},
        {"p.qxp", "/user_name", R"("Иван/Петров")"},
        {"p.qxp", "/finish_time_text", R"("09.12.2025, 12:01:05")"},
        {"p.qxp", "/parameters", R"([["bPrimingMode", "false"]])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + c.pointer);
        const TRun r = Qxtool({"dump", dir + c.file});
        ASSERT_EQ(r.Code, 0) << r.Err;
        const TJson j = ParseJsonText(r.Out);
        // Each case checks one JSON pointer into the dump and not the whole output.
        EXPECT_EQ(j.at(TJson::json_pointer(c.pointer)), TJson::parse(c.want));
    }
    const TJson events = ParseJsonText(Qxtool({"dump", dir + "p.qxp"}).Out)["results"];
    // The results of the protocol's one stage come out as at least three entries.
    EXPECT_GE(events.size(), 3u);

    // Files that do not load.
    qxtest::WriteBytes(dir + "bad.qxs", {1, 2, 3, 4, 5, 6, 7, 8, 9});
    qxtest::WriteBytes(dir + "bad.tdc", {2, 0, 0, 0, 0, 0, 0, 0, 0});
    qxtest::WriteBytes(dir + "bad.qxp", {1, 0, 0, 0, 9});
    qxtest::WriteBytes(dir + "bad.tdt", {1, 0, 0, 0, 0, 5, 0, 0, 0});
    qxtest::WriteBytes(dir + "x.bin", {1});
    // Each of these files, including the absent none.qxs, must fail with ExitBadInput, an empty
    // stdout and an error that starts with its path.
    for (const char* bad : {"bad.qxs", "bad.tdc", "bad.qxp", "bad.tdt", "x.bin", "none.qxs"}) {
        SCOPED_TRACE(bad);
        const TRun r = Qxtool({"dump", dir + bad});
        EXPECT_EQ(r.Code, ExitBadInput);
        EXPECT_EQ(r.Out, "");
        EXPECT_TRUE(r.Err.starts_with(dir + bad + ": error: ")) << r.Err;
    }
    // Dumping must not create the Tables folder under the data folder as a side effect.
    EXPECT_FALSE(qx::DirectoryExists(qx::DataFolder() + "Tables/")) << "a dump must not make the tables folder";
}

TEST(QxtoolCsv, ReportNamedAsTheViewerExportsIt) {
    const std::string dir = qxtest::MakeTempDir("csv");
    qx::TQuorixProtocol p = SampleProtocol();
    ASSERT_TRUE(p.SaveToFile(dir + "p.qxp").Ok);
    qxtest::WriteBytes(dir + "bad.qxp", {7});
    const TRun r = Qxtool({"csv", dir + "p.qxp", dir + "bad.qxp", "-o", dir + "out"});
    EXPECT_EQ(r.Code, ExitBadInput);
    // The bad protocol is reported, but the good one is still exported, as the stdout check shows.
    EXPECT_NE(r.Err.find("bad.qxp: error: the protocol does not load"), std::string::npos);
    // The "/" of the user name must not open a folder.
    const std::string name = "Группа 1_Иван_Петров_Слежение - Цели@09-12-2025_12-01-05.csv";
    EXPECT_EQ(r.Out, dir + "out/" + name + "\n");
    // The tool's file name must match the viewer's export name function once converted to CP1251.
    EXPECT_EQ(qx::ProtocolExportFileName(p.GroupName, p.UserName, p.ScenarioCategory + " - " + p.ScenarioName,
                                         p.FinishTime, ".csv"),
              qx::Utf8ToCp1251(name));
    const std::vector<uint8_t> bytes = qxtest::ReadBytes(qx::FromFsPath(dir + "out/" + name));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), p.CsvReport());
}

TEST(QxtoolTone, ShortWavWithinTheSoundLimit) {
    const std::string dir = qxtest::MakeTempDir("tone");
    // The "s/" subfolder does not exist yet, so the tool has to create it.
    ASSERT_EQ(Qxtool({"tone", dir + "s/a.wav", "--hz", "440", "--ms", "1400", "--volume", "1"}).Code, 0);
    const std::vector<uint8_t> wav = qxtest::ReadBytes(dir + "s/a.wav");
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
    // A 44-byte header plus two bytes per frame at 22050 Hz: 22050 × 1400 / 1000 = 30870 frames,
    // so 61740 + 44 = 61784 bytes.
    EXPECT_EQ(wav.size(), 44u + 2u * 22050u * 1400u / 1000u);
    EXPECT_LE(wav.size(), 65535u);
    // Fades keep the ends silent; the middle reaches near full scale.
    EXPECT_EQ(wav[44], 0);
    EXPECT_EQ(wav[45], 0);
    int peak = 0;
    for (size_t i = 44; i + 1 < wav.size(); i += 2)
        peak = std::max(peak, std::abs(static_cast<int16_t>(wav[i] | (wav[i + 1] << 8))));
    // With volume 1 the peak must come near the int16 maximum of 32767.
    EXPECT_GT(peak, 32000);
}

} // namespace

namespace {

// The phrase store a source builds into: a file's phrases replace every default, so what
// the source says is what the training reads.
TEST(QxtoolBuildPhrases, DefaultsWithoutMinimumAndEmptySettingsEmpty) {
    struct Case {
        const char* name;
        const char* phrases; // the source's phrases section, or "" for none
        std::vector<std::pair<std::string, std::string>> expected;
    };
    // The defaults in the exact order the store holds them.
    const std::vector<std::pair<std::string, std::string>> defaults = {
        {"bTablesRandomOrder", "false"}, {"iShowTime", "0"},       {"iShowTimeDecreaseStep", "0"},
        {"iShowTimeMin", "0"},           {"sFontName", "Tahoma"},  {"fFontSize", "24"},
        {"bFontBold", "false"},          {"dwFontColor", "4278190335"}, {"bDrawBackground", "true"},
        {"dwBackgroundColor", "4294967295"}};
    auto withShowTime = defaults;
    // Index 1 is iShowTime, the only value the settings case overrides.
    withShowTime[1].second = "500";
    const Case cases[] = {
        {"no phrases section", "", defaults},
        {"phrases without settings", R"(, "phrases": {"tables": []})", defaults},
        {"settings over the defaults", R"(, "phrases": {"settings": {"iShowTime": 500}})", withShowTime},
        {"empty settings object", R"(, "phrases": {"settings": {}})", {}},
        {"empty settings list", R"(, "phrases": {"settings": []})", {}},
    };
    for (const Case& c : cases) {
        std::string source = GoodSource;
        // The snippet is inserted before the source's final brace, and its leading comma makes it
        // one more top-level member.
        source.insert(source.rfind('}'), c.phrases);
        // BuildScenario is called directly, without qxtool, and the resulting phrase store is
        // read.
        const qx::TItemData& store = qx::authoring::BuildScenario(qx::authoring::ParseJsonText(source)).Scenario.StagePhrases.PhraseSettings;
        std::vector<std::pair<std::string, std::string>> got;
        for (const qx::TItemDataField& f : store.Entries()) got.emplace_back(f.Name, f.Value);
        // An empty settings object or list gives an empty store, not the defaults; a missing
        // section or missing settings keeps the defaults.
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

} // namespace
