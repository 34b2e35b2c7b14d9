// The editor's document: open and save of every sample and every file version, typed
// parameters stored as the catalogue reads them, table references, and the checks.

#include "editor/ScenarioDocument.h"

#include "authoring/ScenarioSource.h"
#include "authoring/TrainingTextMeasuring.h"
#include "shared/FileUtil.h"
#include "shared/QuorixScenario.h"
#include "shared/TextCodec.h"
#include "tests/support/TestSupport.h"
#include "shared/FormatSettings.h"
#include "shared/ParameterCatalogue.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <unistd.h>

namespace {

using qx::TScenarioDocument;
using qx::TTableKind;
using qx::authoring::TJson;
using qx::authoring::TSection;

// The checks with the training program's text measuring, as the editor runs them.
std::vector<qx::TDocumentCheck> Checks(const TScenarioDocument& doc) { return doc.Checks(&qx::authoring::TrainingBallTextLooks()); }

// A Russian word: three Cyrillic letters in a row.
bool HasRussianWord(const std::string& utf8) {
    // Counts consecutive UTF-16 units from А to я, the block holding the basic Russian letters
    // except Ё and ё. Any other unit resets the count. For "Число" the count reaches 3 at с; "Ab
    // Вы" never gets there.
    int run = 0;
    for (const char16_t c : qx::Utf8ToUtf16(utf8)) {
        run = c >= u'А' && c <= u'я' ? run + 1 : 0;
        if (run == 3) return true;
    }
    return false;
}

// Every sample source built as the build builds it, into a fresh folder.
std::vector<std::string> BuildSamples(const std::string& folder) {
    // The scenarios folder two levels above QUORIX_TEST_DATA. Each .json file there is built and
    // saved under the file name the build chooses, and other files are skipped. directory_iterator
    // gives no set order, so front() may be any of the samples.
    const std::filesystem::path sources =
        (std::filesystem::path(std::getenv("QUORIX_TEST_DATA")) / ".." / ".." / "scenarios").lexically_normal();
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(sources)) {
        if (entry.path().extension() != ".json") continue;
        const std::string text = qx::ReadWholeFileAsText(qx::FromFsPath(entry.path().string()));
        qx::authoring::TBuiltScenario built = qx::authoring::BuildScenario(qx::authoring::ParseJsonText(text));
        built.Scenario.SaveToFile(folder + built.FileName);
        files.push_back(folder + built.FileName);
    }
    return files;
}

qx::TQuorixScenario Load(const std::string& path) {
    // A load failure is reported through EXPECT, naming the path, and the scenario is returned as
    // it stands.
    qx::TQuorixScenario sc;
    EXPECT_TRUE(sc.LoadFromFile(path, true, {})) << path;
    return sc;
}

TEST(ScenarioDocument, EverySampleSavesByteIdenticalAndAnEditChangesThatFieldAlone) {
    const std::string in = qxtest::MakeTempDir("in"), out = qxtest::MakeTempDir("out");
    const std::vector<std::string> samples = BuildSamples(in);
    ASSERT_GE(samples.size(), 5u);
    for (const std::string& path : samples) {
        SCOPED_TRACE(path);
        TScenarioDocument doc;
        std::string error;
        // A fresh open must not count as modified.
        ASSERT_TRUE(doc.Open(path, error)) << error;
        EXPECT_FALSE(doc.Modified());
        const std::string saved = doc.SaveInto(out);
        EXPECT_EQ(qx::ExtractFileName(saved), qx::ExtractFileName(path));
        // Saving an unchanged document must reproduce the built file byte for byte.
        EXPECT_EQ(qxtest::ReadBytes(saved), qxtest::ReadBytes(path));

        // Both sides are turned into source form at version 6, so the diff compares values rather
        // than bytes.
        const TJson before = qx::authoring::ScenarioToSource(Load(path), 6);
        // Where the sample leaves iBallsSpeed unset, 100 is taken as the start, and the edit
        // writes 107.
        const int speed = doc.Param(TSection::Parameters, "iBallsSpeed") ? doc.Param(TSection::Parameters, "iBallsSpeed")->get<int>() : 100;
        doc.SetParam(TSection::Parameters, "iBallsSpeed", speed + 7);
        EXPECT_TRUE(doc.Modified());
        const TJson after = qx::authoring::ScenarioToSource(Load(doc.SaveInto(out)), 6);
        // A JSON Patch from before to after. Exactly one operation under /parameters/ means the
        // edit touched that field and nothing else.
        const TJson patch = TJson::diff(before, after);
        ASSERT_EQ(patch.size(), 1u) << patch.dump();
        EXPECT_TRUE(patch[0]["path"].get<std::string>().starts_with("/parameters/")) << patch.dump();
        // The second save kept the same file name, as checked above, so saved now holds the edited
        // file.
        EXPECT_EQ(Load(saved).Parameters.GetInt("iBallsSpeed", 0), speed + 7);
    }
}

// Older files open and save as version 6 holding what the loader read from them.
TEST(ScenarioDocument, EveryFileVersionOpensAndSavesAsVersionSix) {
    const std::string in = qxtest::MakeTempDir("in");
    const std::string sample = BuildSamples(in).front();
    // Every version from 1 to the current one is written from the same sample and then opened. The
    // document must report the version it read.
    for (int32_t version = 1; version <= qx::TQuorixScenario::Version; ++version) {
        SCOPED_TRACE(version);
        const std::string dir = qxtest::MakeTempDir("v"), out = qxtest::MakeTempDir("o");
        const std::string old = dir + qx::ExtractFileName(sample);
        Load(sample).SaveToFile(old, version);
        TScenarioDocument doc;
        std::string error;
        ASSERT_TRUE(doc.Open(old, error)) << error;
        EXPECT_EQ(doc.OpenedVersion(), version);
        const std::string saved = doc.SaveInto(out);
        EXPECT_EQ(qx::authoring::ScenarioFileVersion(qxtest::ReadBytes(saved)), 6);
        // The saved bytes must equal what the loader reads from the old file, written again at
        // version 6.
        EXPECT_EQ(qxtest::ReadBytes(saved), Load(old).SaveToBytes(6));
    }
}

TEST(ScenarioDocument, NotAScenarioDoesNotOpenAndLeavesTheDocument) {
    const std::string dir = qxtest::MakeTempDir();
    // A short run of bytes that is not a scenario.
    qxtest::WriteBytes(dir + "x.qxs", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
    TScenarioDocument doc;
    doc.SetText("title", "Мой");
    // Beyond the scenario limit (sparse: no disk is spent on it).
    {
        // One byte is written, then truncate extends the file to one byte past the scenario limit.
        std::ofstream(dir + "huge.qxs").put('\x01');
        ASSERT_EQ(::truncate((dir + "huge.qxs").c_str(), qx::filelimits::Scenario + 1), 0);
    }
    const struct {
        const char* file;
        const char* says;
    } cases[] = {{"x.qxs", "файл повреждён: записанная длина не совпадает с размером файла"}, {"missing.qxs", "файл не читается"},
                 {"huge.qxs", "файл больше 64 МБ — наибольшего размера сценария"}};
    // Each Open must fail with its own message and leave the title set earlier untouched, which is
    // checked after the loop.
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(doc.Open(dir + c.file, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << c.file << ": " << error;
    }
    EXPECT_EQ(doc.Text("title"), "Мой");
}

// A value given in the editor's JSON form reads back through the catalogue's own typed
// reader, so the stored text is the one the training takes.
TEST(ScenarioDocument, ParametersAreStoredAsTheCatalogueTypeReadsThem) {
    struct Case {
        const qx::TParameterInfo& Info;
        TJson Value;
    };
    const Case cases[] = {
        {qx::prm::bStageUseTimeLimit, true},
        {qx::prm::iBallsSpeed, 55},
        {qx::prm::iBallsSize, 72.5},
        {qx::prm::dwHintBorderColor, "#102030"},
        {qx::prm::dwBackgroundColor, "#A0B0C0"},
    };
    TScenarioDocument doc;
    doc.AddTable(TTableKind::Text, "Т");
    doc.AddTable(TTableKind::Color, "Ц");
    doc.SetGroupField("main_balls", "text_table", "Т");
    doc.SetGroupField("main_balls", "color_table", "Ц");
    // The values go in in the editor's JSON form. After the save, the catalogue's typed readers
    // must read back the same values.
    for (const Case& c : cases) doc.SetParam(TSection::Parameters, std::string(c.Info.Name), c.Value);
    const qx::TQuorixScenario sc = Load(doc.SaveInto(qxtest::MakeTempDir()));
    qx::TItemData settings;
    // The stores are built from the loaded parameters and phrase settings, plus an empty item-data
    // object.
    const qx::TParameterStores st = qx::MakeParameterStores(sc.Parameters, sc.StagePhrases.PhraseSettings, settings);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Info.Name));
        switch (c.Info.Type) {
        case qx::TParamType::Bool: EXPECT_EQ(qx::ReadBool(st, c.Info), c.Value.get<bool>()); break;
        case qx::TParamType::Int: EXPECT_EQ(qx::ReadInt(st, c.Info), c.Value.get<int>()); break;
        case qx::TParamType::Float: EXPECT_DOUBLE_EQ(qx::ReadFloat(st, c.Info), c.Value.get<double>()); break;
        case qx::TParamType::Color:
            // System colours keep red in the low byte.
            EXPECT_EQ(qx::ReadColor(st, c.Info), qx::authoring::ToSystemColor(c.Value, "$"));
            break;
        default: FAIL();
        }
    }
}

TEST(ScenarioDocument, ResetDropsTheNameAndUnknownNamesAreKept) {
    TScenarioDocument doc;
    doc.SetParam(TSection::Parameters, "iBallsCount", 4);
    doc.SetParam(TSection::Parameters, "xMyOwnNote", "keep me");
    doc.SetParam(TSection::Phrases, "zAlsoMine", 3);
    doc.SetParam(TSection::Phrases, "iBallsSpeed", 3);
    // Unknown names are listed in the order they were set. iBallsSpeed counts as unknown in
    // Phrases, where it does not belong.
    EXPECT_EQ(doc.UnknownParams(TSection::Parameters), std::vector<std::string>{"xMyOwnNote"});
    EXPECT_EQ(doc.UnknownParams(TSection::Phrases), (std::vector<std::string>{"zAlsoMine", "iBallsSpeed"}));
    doc.ResetParam(TSection::Parameters, "iBallsCount");
    EXPECT_EQ(doc.Param(TSection::Parameters, "iBallsCount"), nullptr);

    // Tables and groups are set up so the save goes through, and the unknown names must survive
    // that save.
    doc.AddTable(TTableKind::Text, "Т");
    doc.AddTable(TTableKind::Color, "Ц");
    doc.SetGroupField("main_balls", "text_table", "Т");
    doc.SetGroupField("main_balls", "color_table", "Ц");
    doc.SetParam(TSection::Parameters, "iBallsCount", 4);
    const qx::TQuorixScenario sc = Load(doc.SaveInto(qxtest::MakeTempDir()));
    EXPECT_EQ(sc.Parameters.GetValue("xMyOwnNote"), "keep me");
    // A phrase setting comes back as text: the 3 that was set loads as "3".
    EXPECT_EQ(sc.StagePhrases.PhraseSettings.GetValue("zAlsoMine"), "3");
}

// References follow a renamed table and go with a removed one, so the source keeps building.
TEST(ScenarioDocument, TableReferencesFollowRenameAndRemove) {
    TScenarioDocument doc;
    for (const char* name : {"Цели", "Фразы"}) ASSERT_TRUE(doc.AddTable(TTableKind::Text, name));
    ASSERT_TRUE(doc.AddTable(TTableKind::Color, "Синий"));
    // Duplicate names are refused without regard to case. The rename to "ФРАЗЫ" below is refused
    // the same way.
    EXPECT_FALSE(doc.AddTable(TTableKind::Text, "цели")) << "names are told apart ignoring case";
    doc.SetTableEntries(TTableKind::Text, 0, TJson{"1", "2"});
    doc.SetTableEntries(TTableKind::Text, 1, TJson{"Смотрите"});
    doc.SetTableEntries(TTableKind::Color, 0, TJson{"#3060FF"});
    doc.SetGroupField("main_balls", "text_table", "Цели");
    doc.SetGroupField("main_balls", "color_table", "Синий");
    doc.SetGroupField("dummy_balls", "text_table", "Цели");
    doc.SetPhraseList("tables", {"Фразы", "Цели"});
    doc.SetPhraseList("color_tables", {"Синий"});
    doc.SetParam(TSection::Parameters, "sPrimingTextTable", "Фразы");
    doc.SetParam(TSection::Parameters, "iBallsCount", 3);

    // Renaming index 0 updates both groups and the phrase list.
    ASSERT_TRUE(doc.RenameTable(TTableKind::Text, 0, "Числа"));
    EXPECT_FALSE(doc.RenameTable(TTableKind::Text, 0, "ФРАЗЫ"));
    EXPECT_EQ(doc.Group("main_balls")["text_table"], "Числа");
    EXPECT_EQ(doc.Group("dummy_balls")["text_table"], "Числа");
    EXPECT_EQ(doc.PhraseList("tables"), (std::vector<std::string>{"Фразы", "Числа"}));

    // After the move "Фразы" is at index 0, so removing index 0 drops it from the phrase list.
    // sPrimingTextTable stays present but is set to an empty name.
    doc.MoveTable(TTableKind::Text, 1, 0);
    EXPECT_EQ(doc.TableNames(TTableKind::Text), (std::vector<std::string>{"Фразы", "Числа"}));
    doc.RemoveTable(TTableKind::Text, 0);
    EXPECT_EQ(doc.PhraseList("tables"), std::vector<std::string>{"Числа"});
    EXPECT_EQ(*doc.Param(TSection::Parameters, "sPrimingTextTable"), "");
    // Removing the only colour table empties the group's reference and the colour list.
    doc.RemoveTable(TTableKind::Color, 0);
    EXPECT_EQ(doc.Group("main_balls")["color_table"], "");
    EXPECT_TRUE(doc.PhraseList("color_tables").empty());

    // Findings may remain after the removals, but none of them may be an error. Errors block
    // saving, as the checks test below shows.
    for (const qx::TDocumentCheck& c : Checks(doc)) EXPECT_FALSE(c.Error) << c.Path << ": " << c.Message;
    const qx::TQuorixScenario sc = Load(doc.SaveInto(qxtest::MakeTempDir()));
    ASSERT_EQ(sc.TextTables.size(), 1u);
    EXPECT_EQ(sc.MainBalls.TextTable, qxtest::W("Числа"));
}

// Each broken setup is found and named by the field to fix.
TEST(ScenarioDocument, ChecksPointAtTheFieldToFix) {
    struct Case {
        const char* Name;
        void (*Break)(TScenarioDocument&);
        const char* Path;
        bool Error;
        bool Named; // the message starts with the parameter's label, so the list names no place
    };
    // Each case breaks one field of a sound document. Exactly one finding must follow, at the
    // given path, with the given Error and Named flags.
    const Case cases[] = {
        {"no balls", [](TScenarioDocument& d) { d.SetParam(TSection::Parameters, "iBallsCount", 0); },
         "$.parameters.iBallsCount", false, true},
        {"no colour table", [](TScenarioDocument& d) { d.SetGroupField("main_balls", "color_table", ""); }, "$.main_balls", false,
         false},
        {"unknown name", [](TScenarioDocument& d) { d.SetParam(TSection::Parameters, "iBallSpeed", 3); },
         "$.parameters.iBallSpeed", false, false},
        {"phrase setting among parameters", [](TScenarioDocument& d) { d.SetParam(TSection::Parameters, "iShowTime", 3); },
         "$.parameters.iShowTime", false, false},
        {"wrong value type", [](TScenarioDocument& d) { d.SetParam(TSection::Parameters, "iBallsSpeed", "fast"); },
         "$.parameters.iBallsSpeed", true, false},
        {"missing table", [](TScenarioDocument& d) { d.SetGroupField("dummy_balls", "text_table", "Нет такой"); },
         "$.dummy_balls.text_table", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TScenarioDocument doc;
        doc.AddTable(TTableKind::Text, "Т");
        doc.AddTable(TTableKind::Color, "Ц");
        doc.SetTableEntries(TTableKind::Text, 0, TJson{"1"});
        // Light and dark balls, each text in the other colour: readable.
        doc.SetTableEntries(TTableKind::Color, 0, TJson{"#FFFFFF", "#202040"});
        doc.SetGroupField("main_balls", "text_table", "Т");
        doc.SetGroupField("main_balls", "color_table", "Ц");
        doc.SetGroupField("main_balls", "text_color_differs", true);
        doc.SetParam(TSection::Parameters, "iBallsCount", 1);
        const std::vector<qx::TDocumentCheck> before = Checks(doc);
        // The document must give no findings before the break, so the single finding afterwards
        // comes from the break alone.
        ASSERT_TRUE(before.empty()) << before[0].Path << ": " << before[0].Message;
        c.Break(doc);
        const std::vector<qx::TDocumentCheck> checks = Checks(doc);
        ASSERT_EQ(checks.size(), 1u);
        EXPECT_EQ(checks[0].Path, c.Path) << checks[0].Message;
        EXPECT_EQ(checks[0].Error, c.Error);
        EXPECT_EQ(checks[0].Named, c.Named) << checks[0].Message;
        if (c.Named) {
            EXPECT_TRUE(checks[0].Message.starts_with("«Число шаров»: ")) << checks[0].Message;
        }
        // What the trainer reads is Russian, a wrongly typed value's error included.
        EXPECT_TRUE(HasRussianWord(checks[0].Message)) << checks[0].Message;
        // No English words from a type error, such as "expected" or "got", may appear in the
        // message.
        EXPECT_FALSE(std::regex_search(checks[0].Message, std::regex(R"(\b(expected|got)\b)"))) << checks[0].Message;
        if (c.Error) {
            // An error finding blocks saving, so SaveInto throws TSourceError.
            EXPECT_THROW(doc.SaveInto(qxtest::MakeTempDir()), qx::authoring::TSourceError);
        }
    }
}

// The overview writes its numbers with the separator of the user's settings, whatever the
// C library's locale (a Qt program runs with the desktop's): "20 с", not "20,0 с".
TEST(ScenarioDocument, OverviewNumbersFollowTheSettingsNotTheCLocale) {
    // The C library's numeric locale is saved here and restored at the end. The test is skipped
    // where ru_RU.UTF-8 is not installed.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "ru_RU.UTF-8")) GTEST_SKIP() << "no ru_RU.UTF-8 locale";
    // The settings' separator is global state, so it is saved here and put back after the loop.
    const char keptSeparator = qx::FormatSettings().DecimalSeparator;
    TScenarioDocument doc;
    doc.AddTable(TTableKind::Text, "Т");
    doc.AddTable(TTableKind::Color, "Ц");
    doc.SetTableEntries(TTableKind::Text, 0, TJson{"1"});
    doc.SetTableEntries(TTableKind::Color, 0, TJson{"#FFFFFF"});
    doc.SetGroupField("main_balls", "text_table", "Т");
    doc.SetGroupField("main_balls", "color_table", "Ц");
    doc.SetParam(TSection::Parameters, "iBallsCount", 1);
    doc.SetParam(TSection::Parameters, "bStageUseTimeLimit", true);
    doc.SetParam(TSection::Parameters, "iStageMaxTime", 20000);
    doc.SetParam(TSection::Parameters, "iStageBeginShowCorrectBallsDelay", 2500);
    // Joins the answers of the two stage-time items, each followed by "|".
    const auto stageAnswers = [&doc] {
        std::string all;
        for (const qx::authoring::TOverviewItem& i : doc.Overview().Items)
            if (i.Path == "$.parameters.iStageMaxTime" || i.Path == "$.parameters.iStageBeginShowCorrectBallsDelay")
                all += i.Answer + "|";
        return all;
    };
    // Under the Russian locale, whose decimal separator is a comma, each separator must be written
    // as set. 2500 ms becomes "2,5 с" or "2.5 с", and 20000 ms becomes "20 с" with no fraction.
    for (const char separator : {',', '.'}) {
        qx::FormatSettings().DecimalSeparator = separator;
        const std::string half = std::string("2") + separator + "5 с";
        EXPECT_EQ(stageAnswers(), "не дольше 20 с, пока не найдены все цели|в начале этапа цели отмечены " + half + "|");
    }
    qx::FormatSettings().DecimalSeparator = keptSeparator;
    std::setlocale(LC_NUMERIC, before.c_str());
}

} // namespace
