/*
 * Exercises saving and loading a scenario. A scenario built in memory is written to a file or byte
 * buffer, loaded into a fresh object and compared field by field. Further cases cover older file
 * versions, damaged or cut envelopes, table records of unknown version, table lookup that ignores
 * case, export of table files, deep copying and font checks. MakeScenario supplies the shared
 * sample scenario and ExpectSameContent is the comparison most tests use. Each test gets its own
 * temporary folder, and the settings are freed after every test.
 */
#include "shared/QuorixScenario.h"
#include "shared/TextUtil.h"
#include "shared/StreamIO.h"
#include "shared/Scrambler.h"
#include "shared/FileUtil.h"
#include "shared/QXSettings.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

using namespace qx;
using qxtest::W;

namespace {

// The names the collections refer to mostly exist in the table vectors, but "Balls2" and "second"
// have no table, so the round trips also show that a load accepts names with no table behind them.
// The DummyBalls flags are set opposite to what Clear gives (ExcludeMainTexts false,
// ExcludeMainTextColors true), so a field the loader skipped would show up.
TQuorixScenario MakeScenario() {
    TQuorixScenario s;
    s.Description = "{\\rtf1\\ansi " + W("Описание") + "\\par}";
    s.MainBalls.GroupKind = 1;
    s.MainBalls.TableList = {W("Шары"), "Balls2"};
    s.MainBalls.RandomOrder = true;
    s.DummyBalls.GroupKind = 0;
    s.DummyBalls.TextTable = W("Слова");
    s.DummyBalls.ColorTable = W("Цвета");
    s.DummyBalls.ExcludeMainTexts = false;
    s.DummyBalls.ExcludeMainTextColors = true;
    s.DummyBalls.TextColorDiffers = true;
    s.DummyBalls.SecondColorTable = "second";
    s.DummyBalls.ExcludeMainBallColors = true;
    s.DummyBalls.SpareFlag = true;
    s.StagePhrases.PhraseTableNames = {W("Фразы"), W("Слова")};
    s.StagePhrases.PhraseColorTableNames = {W("Цвета")};
    s.StagePhrases.PhraseSettings.Clear();
    s.StagePhrases.PhraseSettings.SetValue("sFontName", "Arial");
    s.StagePhrases.PhraseSettings.SetValue("iShowTime", "1500");
    // Saved as 30. Files of version 5 or lower read it back as 30000 (seconds times 1000), while
    // version 6 keeps 30, as FileVersions checks.
    s.Parameters.SetInt("iStageMaxTime", 30);
    s.Parameters.SetValue("sPrimingFontName", "Tahoma");

    TNamedTable<TQXTableBall> balls{W("Шары"), {}};
    balls.Table.Add({0x0000FF, 0xFFFFFF, u"Да", 89});
    balls.Table.SetRandomOrder(true);
    s.BallTables.push_back(balls);
    TNamedTable<TQXTableColor> colors{W("Цвета"), {}};
    colors.Table.Add(0x00FF00);
    colors.Table.Add(0x0000FF);
    s.ColorTables.push_back(colors);
    TNamedTable<TQXTableText> words{W("Слова"), {}};
    words.Table.Add(u"кот");
    words.Table.Add(u"дом");
    s.TextTables.push_back(words);
    TNamedTable<TQXTableText> phrases{W("Фразы"), {}};
    phrases.Table.Add(u"Внимание!");
    s.TextTables.push_back(phrases);
    return s;
}

// Flattens the entries into name and value pairs in their stored order, so EXPECT_EQ checks both
// contents and order and prints a readable difference.
std::vector<std::pair<std::string, std::string>> Entries(const TItemData& d) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& e : d.Entries())
        out.emplace_back(e.Name, e.Value);
    return out;
}

void ExpectSameBalls(const TBallsCollection& a, const TBallsCollection& b) {
    EXPECT_EQ(a.GroupKind, b.GroupKind);
    EXPECT_EQ(a.TableList, b.TableList);
    EXPECT_EQ(a.RandomOrder, b.RandomOrder);
    EXPECT_EQ(a.TextTable, b.TextTable);
    EXPECT_EQ(a.ExcludeMainTexts, b.ExcludeMainTexts);
    EXPECT_EQ(a.ColorTable, b.ColorTable);
    EXPECT_EQ(a.ExcludeMainTextColors, b.ExcludeMainTextColors);
    EXPECT_EQ(a.TextColorDiffers, b.TextColorDiffers);
    EXPECT_EQ(a.SecondColorTable, b.SecondColorTable);
    EXPECT_EQ(a.ExcludeMainBallColors, b.ExcludeMainBallColors);
    EXPECT_EQ(a.SpareFlag, b.SpareFlag);
}

// Covers what a file carries in its body. Category, Name and FileName come from the file name and
// PhraseOrder is built on load, so the tests check those separately.
void ExpectSameContent(const TQuorixScenario& a, const TQuorixScenario& b) {
    EXPECT_EQ(a.Description, b.Description);
    ExpectSameBalls(a.MainBalls, b.MainBalls);
    ExpectSameBalls(a.DummyBalls, b.DummyBalls);
    EXPECT_EQ(a.StagePhrases.PhraseTableNames, b.StagePhrases.PhraseTableNames);
    EXPECT_EQ(a.StagePhrases.PhraseColorTableNames, b.StagePhrases.PhraseColorTableNames);
    EXPECT_EQ(Entries(a.StagePhrases.PhraseSettings), Entries(b.StagePhrases.PhraseSettings));
    EXPECT_EQ(Entries(a.Parameters), Entries(b.Parameters));
    // On a size mismatch, ASSERT returns from this helper only, so the loop never indexes past the
    // shorter vector. The calling test keeps running.
    ASSERT_EQ(a.BallTables.size(), b.BallTables.size());
    for (size_t i = 0; i < a.BallTables.size(); ++i) {
        EXPECT_EQ(a.BallTables[i].Name, b.BallTables[i].Name);
        ASSERT_EQ(a.BallTables[i].Table.Count(), b.BallTables[i].Table.Count());
        EXPECT_EQ(a.BallTables[i].Table.RandomOrder(), b.BallTables[i].Table.RandomOrder());
        for (int k = 0; k < a.BallTables[i].Table.Count(); ++k)
            EXPECT_EQ(a.BallTables[i].Table.Entry(k), b.BallTables[i].Table.Entry(k));
    }
    ASSERT_EQ(a.ColorTables.size(), b.ColorTables.size());
    for (size_t i = 0; i < a.ColorTables.size(); ++i) {
        EXPECT_EQ(a.ColorTables[i].Name, b.ColorTables[i].Name);
        EXPECT_EQ(a.ColorTables[i].Table.Values(), b.ColorTables[i].Table.Values());
    }
    ASSERT_EQ(a.TextTables.size(), b.TextTables.size());
    for (size_t i = 0; i < a.TextTables.size(); ++i) {
        EXPECT_EQ(a.TextTables[i].Name, b.TextTables[i].Name);
        EXPECT_EQ(a.TextTables[i].Table.Lines(), b.TextTables[i].Table.Lines());
    }
}

// Points the tables folder of the settings at a fresh folder for one test.
class ScenarioTest : public testing::Test {
  protected:
    // tables_ is only a path and is not created here. ExportWritesMissingTableFilesOnce relies on
    // it being absent at first.
    void SetUp() override {
        dir_ = qxtest::MakeTempDir("scenarios");
        tables_ = dir_ + "Tables/";
    }
    // ExportWritesMissingTableFilesOnce changes TablesPath through Settings(), so the settings are
    // freed after every test.
    void TearDown() override { FreeSettings(false); }

    std::string dir_;
    std::string tables_;
};

} // namespace

// The category is the text before the first '@' and the name the part after it. Empty parts from
// extra '@' are skipped, and anything past the second part is dropped: "@@Память@@Числа@x" gives
// Память and Числа. Without '@' the name is empty.
TEST_F(ScenarioTest, FileNameGivesCategoryAndName) {
    TQuorixScenario source = MakeScenario();
    const struct {
        const char* file;
        const char* category;
        const char* name;
    } cases[] = {
        {"Память@Числа.qxs", "Память", "Числа"},
        {"@@Память@@Числа@x.qxs", "Память", "Числа"},
        {"Разминка.qxs", "Разминка", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = dir_ + W(c.file);
        // One source is saved under each name with version 6. FileName must come back as the bare
        // file name, without the folder.
        source.SaveToFile(path, 6);
        TQuorixScenario s;
        ASSERT_TRUE(s.LoadFromFile(path, true, {}));
        EXPECT_EQ(s.Category, W(c.category));
        EXPECT_EQ(s.Name, W(c.name));
        EXPECT_EQ(s.FileName, W(c.file));
    }
    // This object starts with full content, so the checks show that a failed load clears what was
    // there instead of leaving it.
    TQuorixScenario missing = MakeScenario();
    EXPECT_FALSE(missing.LoadFromFile(dir_ + W("Нет@Такого.qxs"), true, {}));
    EXPECT_TRUE(missing.IsEmpty());
    EXPECT_EQ(missing.Category, "");
    EXPECT_TRUE(missing.BallTables.empty());
}

TEST_F(ScenarioTest, SavedFileLoadsBackWhole) {
    TQuorixScenario source = MakeScenario();
    const std::string path = dir_ + W("Тест@Всё.qxs");
    source.SaveToFile(path);
    TQuorixScenario s;
    ASSERT_TRUE(s.LoadFromFile(path, true, {}));
    ExpectSameContent(s, source);
    // The loader builds PhraseOrder, which holds one index per phrase table: {0, 1} for the two
    // tables here.
    EXPECT_EQ(s.StagePhrases.PhraseOrder, (std::vector<int>{0, 1}));
    EXPECT_FALSE(s.IsEmpty());

    // Because the target starts as "old", the check shows that LoadDescriptionInto replaces the
    // text rather than appending to it.
    std::string document = "old";
    s.LoadDescriptionInto(document);
    EXPECT_EQ(document, source.Description);

    // Without tables the same file loads everything before the table section.
    TQuorixScenario noTables;
    ASSERT_TRUE(noTables.LoadFromFile(path, false, {}));
    EXPECT_TRUE(noTables.BallTables.empty());
    EXPECT_EQ(noTables.Parameters.GetInt("iStageMaxTime", -1), 30);
}

// Envelope layout: an int32 length, an int32 checksum, then the scrambled body.
TEST_F(ScenarioTest, EnvelopeIsLengthChecksumAndScrambledBody) {
    TQuorixScenario source = MakeScenario();
    const std::vector<uint8_t> bytes = source.SaveToBytes(6);
    TByteStream file(bytes);
    // The length counts every byte after itself, so it equals the total size minus its own 4
    // bytes.
    EXPECT_EQ(static_cast<size_t>(ReadStreamInt32(file)), bytes.size() - 4);
    const uint32_t stored = static_cast<uint32_t>(ReadStreamInt32(file));
    std::vector<uint8_t> body(bytes.begin() + 8, bytes.end());
    // Scrambling the stored body again with the same key gives back the plain body, so the test
    // relies on the scrambling being its own inverse.
    ScrambleBytes(body.data(), body.size(), Md5Hex("Quorix.Scenario.v6.K7"));
    // The checksum is taken over the plain body, not over the scrambled bytes.
    EXPECT_EQ(ContainerChecksum(body.data(), body.size()), stored);
    TByteStream plain(body);
    // The body opens with the version passed to SaveToBytes, then the description.
    EXPECT_EQ(ReadStreamInt32(plain), 6);
    EXPECT_EQ(ReadStreamString(plain), source.Description);
    // Main balls record: group kind, table list, random order, text table, ...
    EXPECT_EQ(ReadStreamByte(plain), 1);
    EXPECT_EQ(ReadStreamInt32(plain), 2);
    EXPECT_EQ(ReadStreamString(plain), W("Шары"));
}

TEST_F(ScenarioTest, FileVersions) {
    TQuorixScenario source = MakeScenario();
    const TStagePhrasesCollection cleared;
    struct Case {
        int32_t version;
        bool withStageMaxTime;
        bool loads;
        size_t phraseTables;
        size_t phraseColorTables;
        int32_t stageMaxTime;
    };
    // Version 1 has no phrase tables, version 3 adds phrase tables and version 4 adds their color
    // tables. Up to version 5 the time limit is read as seconds and multiplied by 1000. A version
    // 5 file without the limit still loads with iStageMaxTime set to 0. Version 6 keeps the value
    // as stored, and version 7 is refused.
    const Case cases[] = {
        {1, true, true, 0, 0, 30000}, {3, true, true, 2, 0, 30000}, {4, true, true, 2, 1, 30000},
        {5, true, true, 2, 1, 30000}, {5, false, true, 2, 1, 0},    {6, true, true, 2, 1, 30},
        {7, true, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "version " << c.version << (c.withStageMaxTime ? "" : " without limit"));
        TQuorixScenario file = MakeScenario();
        // Replacing the parameters with one unrelated entry leaves iStageMaxTime out of the saved
        // file.
        if (!c.withStageMaxTime) {
            file.Parameters.Clear();
            file.Parameters.SetValue("other", "1");
        }
        const std::string path = dir_ + "v.qxs";
        file.SaveToFile(path, c.version);
        TQuorixScenario s;
        ASSERT_EQ(s.LoadFromFile(path, true, {}), c.loads);
        if (!c.loads) continue;
        EXPECT_EQ(s.StagePhrases.PhraseTableNames.size(), c.phraseTables);
        EXPECT_EQ(s.StagePhrases.PhraseColorTableNames.size(), c.phraseColorTables);
        EXPECT_EQ(s.StagePhrases.PhraseOrder.size(), c.phraseTables);
        // Versions below 2 carry no phrase settings, so they must load the same as a
        // default-constructed collection.
        const auto& settings = c.version < 2 ? cleared.PhraseSettings : source.StagePhrases.PhraseSettings;
        EXPECT_EQ(Entries(s.StagePhrases.PhraseSettings), Entries(settings));
        EXPECT_TRUE(s.Parameters.HasName("iStageMaxTime"));
        EXPECT_EQ(s.Parameters.GetInt("iStageMaxTime", -1), c.stageMaxTime);
        EXPECT_EQ(s.TextTables.size(), 2u);
    }
}

TEST_F(ScenarioTest, StageMaxTimeConversionStaysInRange) {
    // Seconds beyond what milliseconds can hold in 32 bits stay at the largest value
    // instead of wrapping to a negative limit; text that is no number fails the load.
    const struct {
        const char* stored;
        bool loads;
        int32_t ms;
    } cases[] = {{"3000000", true, 2147483647},
                 {"-3000000", true, -2147483647 - 1},
                 {"2,5", false, 0},
                 {"", false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        TQuorixScenario file = MakeScenario();
        file.Parameters.SetValue("iStageMaxTime", c.stored);
        // Version 5 is used because its load converts seconds. 3000000 × 1000 = 3,000,000,000,
        // which is above 2,147,483,647, so it is held at that value, and -3000000 is held at the
        // minimum.
        const std::vector<uint8_t> bytes = file.SaveToBytes(5);
        TQuorixScenario s;
        ASSERT_EQ(s.LoadFromBytes(bytes.data(), bytes.size(), true, {}), c.loads);
        if (c.loads) {
            EXPECT_EQ(s.Parameters.GetInt("iStageMaxTime", 0), c.ms);
        }
    }
}

TEST_F(ScenarioTest, DamagedFilesDoNotLoad) {
    const std::vector<uint8_t> good = MakeScenario().SaveToBytes(6);
    TQuorixScenario s;
    // The unchanged bytes load first, so each failure below comes from the edit alone.
    ASSERT_TRUE(s.LoadFromBytes(good.data(), good.size(), true, {}));

    // The checksum only reflects the last 32 bytes it covers (every step doubles the sum),
    // so a flip is certain to be seen there; nearer the start it may go unseen.
    for (size_t pos = good.size() - 32; pos < good.size(); ++pos) {
        std::vector<uint8_t> bad = good;
        bad[pos] ^= 0x01;
        EXPECT_FALSE(s.LoadFromBytes(bad.data(), bad.size(), true, {})) << "flip at " << pos;
    }
    // The first 8 bytes are the length and the checksum. A flip there either misstates the body
    // size or no longer matches the body.
    for (size_t pos = 0; pos < 8; ++pos) {
        std::vector<uint8_t> bad = good;
        bad[pos] ^= 0x01;
        EXPECT_FALSE(s.LoadFromBytes(bad.data(), bad.size(), true, {})) << "flip in the head at " << pos;
    }
    // Cuts of 0, 3 and 7 bytes are shorter than the 8-byte head, 11 leaves 3 body bytes, and the
    // last two cut into or just short of the body.
    for (size_t cut : {size_t{0}, size_t{3}, size_t{7}, size_t{11}, good.size() / 2, good.size() - 1}) {
        EXPECT_FALSE(s.LoadFromBytes(good.data(), cut, true, {})) << "cut to " << cut;
    }
    std::vector<uint8_t> shortLength = good;
    // Sets the stated length to 7, which is refused even though enough bytes follow it.
    shortLength[0] = 7;
    shortLength[1] = shortLength[2] = shortLength[3] = 0;
    EXPECT_FALSE(s.LoadFromBytes(shortLength.data(), shortLength.size(), true, {})) << "length below 8";
    // Bytes after the stated length are not part of the file's body.
    std::vector<uint8_t> trailing = good;
    trailing.insert(trailing.end(), {1, 2, 3});
    EXPECT_TRUE(s.LoadFromBytes(trailing.data(), trailing.size(), true, {}));
}

TEST_F(ScenarioTest, BodySectionsMustFitTheBody) {
    auto body = [](int32_t version, int32_t descriptionLength, size_t descriptionBytes) {
        TByteStream b;
        WriteStreamInt32(b, version);
        WriteStreamInt32(b, descriptionLength);
        b.Write(std::string(descriptionBytes, 'd').data(), descriptionBytes);
        return b;
    };
    // A minimal version 1 body: a 3-byte description, the main and dummy ball records, the
    // parameters, then three zero int32 values ending the body.
    TByteStream complete = body(1, 3, 3);
    TBallsCollection balls;
    balls.SaveToStream(complete);
    balls.SaveToStream(complete);
    TItemData params;
    params.SetValue("a", "1");
    params.SaveToStream(complete, "");
    WriteStreamInt32(complete, 0);
    WriteStreamInt32(complete, 0);
    WriteStreamInt32(complete, 0);

    const struct {
        const char* what;
        TByteStream body;
        bool loads;
    } cases[] = {
        {"complete version 1 body", complete, true},
        {"negative description length", body(1, -1, 0), false},
        {"description past the body", body(1, 1000, 10), false},
        {"ball record missing", body(1, 0, 0), false},
        {"version only",
         [] {
             TByteStream b;
             WriteStreamInt32(b, 1);
             return b;
         }(),
         false},
    };
    // WrapBody adds the envelope around each hand-made body, so only the body's own structure
    // decides the result. The failing cases give a negative description length, a length of 1000
    // over only 10 bytes, a body ending after the description, and a body holding only the
    // version.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<uint8_t> file = TQuorixScenario::WrapBody(c.body.Bytes());
        TQuorixScenario s;
        EXPECT_EQ(s.LoadFromBytes(file.data(), file.size(), true, {}), c.loads);
        if (c.loads) {
            EXPECT_EQ(s.Description, "ddd");
            EXPECT_EQ(s.Parameters.GetValue("a"), "1");
            // A default TBallsCollection is saved with ExcludeMainTexts set, so reading true shows
            // the second record reached DummyBalls.
            EXPECT_TRUE(s.DummyBalls.ExcludeMainTexts);
        }
    }
}

TEST_F(ScenarioTest, UnsupportedTableRecordStopsTheSection) {
    TByteStream s;
    WriteStreamInt32(s, 2); // ball tables
    WriteStreamString(s, "good");
    TQXTableBall good;
    good.Add({1, 2, u"x", 0});
    good.WriteToStream(s);
    WriteStreamString(s, "future");
    WriteStreamInt32(s, 3); // a record version this program does not know
    // Recorded so the test can show that the reader took the unknown version and nothing after it.
    const size_t afterVersion = s.Size();
    for (int i = 0; i < 8; ++i)
        WriteStreamInt32(s, 0x7FFFFFFF); // whatever follows cannot be located
    s.Seek(0);

    TQuorixScenario scenario;
    // The section stops at the unknown record, so the good table is kept and exported, and later
    // kinds such as colors are never read. Exporting "good.tdb" also creates the tables folder.
    EXPECT_FALSE(scenario.LoadTables(s, tables_));
    EXPECT_EQ(s.Position(), afterVersion);
    ASSERT_EQ(scenario.BallTables.size(), 1u);
    EXPECT_EQ(scenario.BallTables[0].Name, "good");
    EXPECT_TRUE(scenario.ColorTables.empty());
    EXPECT_TRUE(FileExists(tables_ + "good.tdb"));
    EXPECT_FALSE(FileExists(tables_ + "future.tdb"));
}

TEST_F(ScenarioTest, TableLookupsIgnoreCase) {
    TQuorixScenario s = MakeScenario();
    TNamedTable<TQXTableText> second{W("слова"), {}};
    second.Table.Add(u"второй");
    s.TextTables.push_back(second);
    TNamedTable<TQXTableColor> latin{W("Colors Ёж"), {}};
    s.ColorTables.push_back(latin);

    // The pointers are compared after all the push_back calls, because push_back may move the
    // tables they point into.
    EXPECT_EQ(s.FindColorTable(W("цвета")), &s.ColorTables[0].Table);
    EXPECT_EQ(s.FindColorTable(W("COLORS ЁЖ")), &s.ColorTables[1].Table);
    EXPECT_EQ(s.FindBallTable(W("ШАРЫ")), &s.BallTables[0].Table);
    EXPECT_EQ(s.FindTextTable(W("СЛОВА")), &s.TextTables[0].Table) << "first in file order";
    EXPECT_EQ(s.FindTextTable(W("Цвета")), nullptr) << "kinds are apart";
    // Matching is on the whole name, so "Шар" does not find "Шары".
    EXPECT_EQ(s.FindBallTable(W("Шар")), nullptr);
}

TEST_F(ScenarioTest, ExportWritesMissingTableFilesOnce) {
    TQuorixScenario source = MakeScenario();
    TNamedTable<TQXTableBall> escaping{"../escape", {}};
    source.BallTables.push_back(escaping);
    TNamedTable<TQXTableColor> dots{"..", {}};
    source.ColorTables.push_back(dots);
    const std::string path = dir_ + W("Экспорт@Таблиц.qxs");
    source.SaveToFile(path);

    // Without a folder to export to, a load writes nothing anywhere.
    {
        TQuorixScenario plain;
        ASSERT_TRUE(plain.LoadFromFile(path, true, {}));
        EXPECT_EQ(plain.BallTables.size(), source.BallTables.size());
        // Even though the ball tables loaded, an empty export folder means the tables folder is
        // never created.
        EXPECT_FALSE(DirectoryExists(tables_));
    }

    // A table file that already exists is never overwritten.
    ASSERT_TRUE(ForceDirectories(tables_));
    // A text table file is made in advance with 3 arbitrary bytes. It must survive the export
    // unchanged.
    qxtest::WriteBytes(tables_ + W("Слова.tdt"), {1, 2, 3});

    TQuorixScenario s;
    ASSERT_TRUE(s.LoadFromFile(path, true, tables_));
    EXPECT_EQ(qxtest::ReadBytes(tables_ + W("Слова.tdt")), (std::vector<uint8_t>{1, 2, 3}));
    auto recordOf = [](const auto& table) {
        TByteStream b;
        table.WriteToStream(b);
        return b.Bytes();
    };
    // Ball, color and text tables get the extensions .tdb, .tdc and .tdt. Each exported file is
    // exactly the table's WriteToStream record.
    EXPECT_EQ(qxtest::ReadBytes(tables_ + W("Шары.tdb")), recordOf(source.BallTables[0].Table));
    EXPECT_EQ(qxtest::ReadBytes(tables_ + W("Цвета.tdc")), recordOf(source.ColorTables[0].Table));
    EXPECT_EQ(qxtest::ReadBytes(tables_ + W("Фразы.tdt")), recordOf(source.TextTables[1].Table));
    EXPECT_EQ(s.BallTables[0].Table.FileName(), tables_ + W("Шары.tdb"));
    // Names from inside the file stay inside the tables folder, and visible.
    EXPECT_TRUE(FileExists(tables_ + "___escape.tdb"));
    EXPECT_TRUE(FileExists(tables_ + "__.tdc"));
    EXPECT_FALSE(FileExists(dir_ + "escape.tdb"));

    // A second load finds every file present and writes nothing.
    qxtest::WriteBytes(tables_ + W("Шары.tdb"), {9});
    ASSERT_TRUE(s.LoadFromFile(path, true, tables_));
    EXPECT_EQ(qxtest::ReadBytes(tables_ + W("Шары.tdb")), (std::vector<uint8_t>{9}));
    std::vector<std::string> files;
    ListFilesToStrings(files, tables_ + "*", true, false, false);
    EXPECT_EQ(files.size(), 6u); // Шары, Цвета, Слова, Фразы and the neutralised "../escape" and ".."

    // Without export nothing is written.
    const std::string other = qxtest::MakeTempDir("noexport");
    // TablesPath is pointed at an empty folder, and a load without an export folder still writes
    // nothing there. ListFilesToStrings refills the list rather than appending, or the six earlier
    // names would remain.
    Settings().SetValue("TablesPath", other);
    ASSERT_TRUE(s.LoadFromFile(path, true, {}));
    ListFilesToStrings(files, other + "*", true, false, false);
    EXPECT_TRUE(files.empty());
}

TEST_F(ScenarioTest, CopyFromIsDeep) {
    TQuorixScenario source = MakeScenario();
    source.Category = W("Память");
    source.Name = W("Числа");
    source.FileName = W("Память@Числа.qxs");
    TQuorixScenario copy;
    // A stale entry in the target shows that CopyFrom replaces the parameters rather than merging
    // them.
    copy.Parameters.SetValue("stale", "x");
    copy.CopyFrom(source);
    ExpectSameContent(copy, source);
    EXPECT_EQ(copy.Category, source.Category);
    EXPECT_EQ(copy.Name, source.Name);
    EXPECT_EQ(copy.FileName, source.FileName);
    EXPECT_FALSE(copy.Parameters.HasName("stale"));

    // Changing the copy's tables, settings and lists must leave the source as it was.
    copy.BallTables[0].Table.Clear();
    copy.StagePhrases.PhraseSettings.SetValue("sFontName", "Other");
    copy.MainBalls.TableList.clear();
    EXPECT_EQ(source.BallTables[0].Table.Count(), 1);
    EXPECT_EQ(source.StagePhrases.PhraseSettings.GetValue("sFontName"), "Arial");
    EXPECT_EQ(source.MainBalls.TableList.size(), 2u);
}

TEST_F(ScenarioTest, MissingFonts) {
    // The predicate tells which fonts exist, and only Tahoma does here. The priming font is listed
    // before the phrase font, and a font missing twice is listed twice. An empty priming name is
    // not reported, and the phrase default of Tahoma counts as present.
    auto onlyTahoma = [](const std::string& font) { return font == "Tahoma"; };
    const struct {
        const char* priming; // nullptr: no parameter
        const char* phrase;  // nullptr: the phrase default
        std::vector<std::string> missing;
    } cases[] = {
        {nullptr, nullptr, {}},
        {"Nope", nullptr, {"Nope"}},
        {"Nope", "Nope", {"Nope", "Nope"}},
        {"", "Gone", {"Gone"}},
    };
    for (const auto& c : cases) {
        TQuorixScenario s;
        if (c.priming) s.Parameters.SetValue("sPrimingFontName", c.priming);
        if (c.phrase) s.StagePhrases.PhraseSettings.SetValue("sFontName", c.phrase);
        // The list starts with "stale" to show that ListMissingFonts clears it first. The return
        // value is true exactly when something was listed.
        std::vector<std::string> list = {"stale"};
        EXPECT_EQ(s.ListMissingFonts(list, onlyTahoma), !c.missing.empty());
        EXPECT_EQ(list, c.missing);
    }
}

TEST(StagePhrases, ClearedSettingsAndShuffle) {
    TStagePhrasesCollection p;
    const std::vector<std::pair<std::string, std::string>> defaults = {
        {"bTablesRandomOrder", "false"}, {"iShowTime", "0"},
        {"iShowTimeDecreaseStep", "0"},  {"iShowTimeMin", "16"},
        {"sFontName", "Tahoma"},         {"fFontSize", "24"},
        {"bFontBold", "false"},          {"dwFontColor", "4278190335"},
        {"bDrawBackground", "true"},     {"dwBackgroundColor", "4294967295"},
    };
    EXPECT_EQ(Entries(p.PhraseSettings), defaults);
    // 4278190335 is 0xFF0000FF, so the value read back fits in 32 bits.
    EXPECT_EQ(static_cast<uint32_t>(p.PhraseSettings.GetInt64("dwFontColor", 0)), 0xFF0000FFu);

    p.PhraseOrder.resize(40);
    std::iota(p.PhraseOrder.begin(), p.PhraseOrder.end(), 0);
    const std::vector<int> before = p.PhraseOrder;
    p.Shuffle();
    // With 40 indices, the chance that a shuffle returns the same order is 1 in 40 factorial.
    EXPECT_NE(p.PhraseOrder, before);
    EXPECT_TRUE(std::is_permutation(p.PhraseOrder.begin(), p.PhraseOrder.end(), before.begin()));
}

// The record is read in this order: kind byte, table count, names, then alternating flag bytes and
// table names. Remaining() being zero shows the whole record was consumed.
TEST(BallsCollection, RecordReadsFieldsInOrder) {
    TByteStream s;
    WriteStreamByte(s, 2); // GroupKind: not ball tables
    WriteStreamInt32(s, 2);
    WriteStreamString(s, "t1");
    WriteStreamString(s, "t2");
    WriteStreamByte(s, 5); // RandomOrder: any non-zero byte
    WriteStreamString(s, "text");
    WriteStreamByte(s, 0); // ExcludeMainTexts
    WriteStreamString(s, "color");
    // ExcludeMainTextColors.
    WriteStreamByte(s, 1);
    // TextColorDiffers.
    WriteStreamByte(s, 0);
    WriteStreamString(s, "second");
    // ExcludeMainBallColors.
    WriteStreamByte(s, 1);
    // SpareFlag.
    WriteStreamByte(s, 0);
    s.Seek(0);
    TBallsCollection c;
    c.LoadFromStream(s);
    EXPECT_EQ(s.Remaining(), 0u);
    EXPECT_FALSE(c.UsesBallTables());
    EXPECT_EQ(c.TableList, (std::vector<std::string>{"t1", "t2"}));
    EXPECT_TRUE(c.RandomOrder);
    EXPECT_EQ(c.TextTable, "text");
    EXPECT_FALSE(c.ExcludeMainTexts);
    EXPECT_EQ(c.ColorTable, "color");
    EXPECT_TRUE(c.ExcludeMainTextColors);
    EXPECT_FALSE(c.TextColorDiffers);
    EXPECT_EQ(c.SecondColorTable, "second");
    EXPECT_TRUE(c.ExcludeMainBallColors);
    EXPECT_FALSE(c.SpareFlag);

    // Clear gives kind 0, an empty list, ExcludeMainTexts set and ExcludeMainTextColors unset.
    c.Clear();
    EXPECT_EQ(c.GroupKind, 0);
    EXPECT_TRUE(c.TableList.empty());
    EXPECT_TRUE(c.ExcludeMainTexts);
    EXPECT_FALSE(c.ExcludeMainTextColors);
}
