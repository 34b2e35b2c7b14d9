// The playlist: its file and settings forms, editing, run order, and runs through a
// stand-in training program, with and without the dialog.
#include "launcher/FormLauncherMain.h"
#include "launcher/FormScenariosPlaylist.h"
#include "launcher/FormTrainingResults.h"
#include "launcher/PlaylistRun.h"
#include "launcher/ProgramWaiter.h"
#include "launcher/ScenarioPlaylist.h"
#include "ui/FormMessage.h"
#include "ui/FormScenarioDescription.h"
#include "ui/UiText.h"
#include "shared/FileUtil.h"
#include "shared/NumberUtil.h"
#include "shared/QXSettings.h"
#include "shared/QuorixScenario.h"
#include "tests/launcher/ModalAnswerer.h"
#include "tests/launcher/StandInProgram.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QTextBrowser>
#include <QTimer>
#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include <numeric>

using qx::Settings;
using qxtest::W;

namespace {

// Expected widget texts are written as UTF-8 literals, so they go through this to compare equal
// with the QString the widgets hold.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Turns a std::string into the byte vector that qxtest::ReadBytes returns, so whole files can be
// compared byte for byte, CR and LF included.
std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

using TNames = std::vector<std::string>;

// ---- The playlist file ----------------------------------------------------------------------

TEST(PlaylistFileForm, ListWithTheSecondEntrySelectedIsWrittenAsTheExampleShows) {
    const std::string folder = qxtest::MakeTempDir("lists");
    qx::TScenarioPlaylist list;
    list.Add("A@B");
    list.Add(W("Память@Шары"));
    list.SetRandomOrder(true);
    list.Select(1);
    list.SaveToFile(folder + "x.qxl");
    // One entry per line, each ended by CR LF, then a state line of four fields, each followed by
    // ", ". The fields are show-description, random order, stop-on-error and the selected index:
    // here 0 (never set), 1 (random), 0 (stop never set), 1 (Select(1)).
    EXPECT_EQ(qxtest::ReadBytes(folder + "x.qxl"), Bytes("A@B\r\n" + W("Память@Шары") + "\r\n0, 1, 0, 1, \r\n"));

    qx::TScenarioPlaylist back;
    ASSERT_TRUE(back.LoadFromFile(folder + "x.qxl"));
    EXPECT_EQ(back.Entries(), list.Entries());
    EXPECT_EQ(back.Selected(), 1);
    // The three flags come back from the file exactly as written, not from a default.
    EXPECT_FALSE(back.ShowScenarioDescription());
    EXPECT_TRUE(back.RandomOrder());
    EXPECT_FALSE(back.StopOnError());

    // Nothing selected is written as -1.
    back.Select(-1);
    // The expected line below follows the same field order: description 1, random 0, stop 0,
    // selection -1.
    back.SetRandomOrder(false);
    back.SetShowScenarioDescription(true);
    back.SaveToFile(folder + "x.qxl");
    EXPECT_EQ(qxtest::ReadBytes(folder + "x.qxl"), Bytes("A@B\r\n" + W("Память@Шары") + "\r\n1, 0, 0, -1, \r\n"));
}

// One playlist file to load: its raw contents, the entries it should give, the three flags
// expected afterwards and the expected selection.
struct TLoadCase {
    const char* label;
    const char* file;
    TNames entries;
    bool description, random, stop;
    int selected;
};

// Makes gtest print just the label when a case fails, instead of the struct's raw bytes.
void PrintTo(const TLoadCase& c, std::ostream* os) { *os << c.label; }

class PlaylistLoadTable : public testing::TestWithParam<TLoadCase> {};

TEST_P(PlaylistLoadTable, LinesReplaceTheEntriesAndTheLastOneSetsTheState) {
    const TLoadCase& c = GetParam();
    const std::string path = qxtest::MakeTempDir("lists") + "x.qxl";
    qxtest::WriteBytes(path, Bytes(c.file));
    // A list with every option on and an entry selected, so a line that changes nothing shows.
    qx::TScenarioPlaylist list;
    list.Add("old@1");
    list.SetShowScenarioDescription(true);
    list.SetRandomOrder(true);
    list.SetStopOnError(true);
    ASSERT_TRUE(list.LoadFromFile(path));
    EXPECT_EQ(list.Entries(), c.entries);
    EXPECT_EQ(list.ShowScenarioDescription(), c.description);
    EXPECT_EQ(list.RandomOrder(), c.random);
    EXPECT_EQ(list.StopOnError(), c.stop);
    EXPECT_EQ(list.Selected(), c.selected);
    // Loading rebuilds the run order to one position per entry, so a stale order for "old@1" would
    // fail here.
    EXPECT_EQ(list.RunOrder().size(), c.entries.size());
}

// Traces: with two entries a selection of 99 clamps to 1, and -1 or "x" becomes 0. With no entries
// the selection is -1. An empty file leaves the flags as set before loading, an empty line stays
// as an entry, and bare LF endings split lines the same way as CR LF.
INSTANTIATE_TEST_SUITE_P(
    Files, PlaylistLoadTable,
    testing::Values(
        TLoadCase{"Example", "A@B\r\nA@C\r\n0, 1, 0, 1, \r\n", {"A@B", "A@C"}, false, true, false, 1},
        TLoadCase{"AllOnSelectionClamped", "A@B\r\nA@C\r\n1, 1, 1, 99, ", {"A@B", "A@C"}, true, true, true, 1},
        // The last entry is read as the state line: nothing in it is "1", nor a number.
        TLoadCase{"NoStateLine", "A@B\r\nA@C\r\n", {"A@B"}, false, false, false, 0},
        TLoadCase{"SelectionNotANumber", "A@B\r\nA@C\r\n1, 0, 1, x, \r\n", {"A@B", "A@C"}, true, false, true, 0},
        TLoadCase{"NoneSelectedComesBackAsFirst", "A@B\r\nA@C\r\n0, 0, 0, -1, \r\n", {"A@B", "A@C"}, false, false,
                  false, 0},
        TLoadCase{"OnlyAStateLine", "1, 0, 0, 0, \r\n", {}, true, false, false, -1},
        TLoadCase{"EmptyFileKeepsTheOptions", "", {}, true, true, true, -1},
        TLoadCase{"EmptyLineInside", "A@B\r\n\r\n0, 0, 0, 1, \r\n", {"A@B", ""}, false, false, false, 1},
        TLoadCase{"LineFeedsOnly", "A@B\nA@C\n0, 0, 1, 0, \n", {"A@B", "A@C"}, false, false, true, 0}),
    [](const testing::TestParamInfo<TLoadCase>& p) { return std::string(p.param.label); });

// A missing file makes LoadFromFile return false with the entries and the selection left as they
// were.
TEST(PlaylistFileForm, UnreadableFileChangesNothing) {
    qx::TScenarioPlaylist list;
    list.Add("a@1");
    EXPECT_FALSE(list.LoadFromFile(qxtest::MakeTempDir() + "missing.qxl"));
    EXPECT_EQ(list.Entries(), TNames{"a@1"});
    EXPECT_EQ(list.Selected(), 0);
}

// ---- The settings form ----------------------------------------------------------------------

TEST(PlaylistSettings, VanishedScenariosAreDroppedAndALongerOldListLeavesNoNames) {
    const std::string folder = qxtest::MakeTempDir("scenarios");
    qxtest::WriteBytes(folder + "a@1.qxs", Bytes("x"));
    qxtest::WriteBytes(folder + "a@3.qxs", Bytes("x"));
    qx::TItemData store;
    // Four stored names, one of which ("gone@2") has no .qxs file in the folder; the duplicate
    // "a@1" is stored twice on purpose.
    store.SetInt("PlayerPlaylistScenariosCount", 4);
    const TNames stored{"a@1", "gone@2", "a@3", "a@1"};
    for (size_t i = 0; i < stored.size(); ++i) store.SetValue("PlayerPlaylistScenario_" + std::to_string(i), stored[i]);
    store.SetBool("PlayerPlaylistStopOnError", true);

    qx::TScenarioPlaylist list;
    list.Add("stale@0");
    // The stale entry is replaced rather than appended to; names whose scenario file is missing
    // are skipped and duplicates kept, leaving three of the four.
    list.LoadEntriesFromSettings(store, folder);
    list.LoadOptionsFromSettings(store);
    EXPECT_EQ(list.Entries(), (TNames{"a@1", "a@3", "a@1"}));
    EXPECT_EQ(list.Selected(), -1);
    EXPECT_TRUE(list.StopOnError());
    // Random order was never stored, so it reads as false.
    EXPECT_FALSE(list.RandomOrder());

    list.Select(0);
    // From {a@1, a@3, a@1} with row 0 selected, two removals leave {a@1}, so only index 0 may
    // remain in the store.
    list.RemoveSelected();
    list.RemoveSelected();
    list.StoreInSettings(store);
    EXPECT_EQ(store.GetInt("PlayerPlaylistScenariosCount", -1), 1);
    EXPECT_EQ(store.GetValue("PlayerPlaylistScenario_0"), "a@1");
    for (const char* gone : {"PlayerPlaylistScenario_1", "PlayerPlaylistScenario_2", "PlayerPlaylistScenario_3"})
        EXPECT_FALSE(store.HasName(gone)) << gone;
    EXPECT_TRUE(store.GetBool("PlayerPlaylistStopOnError", false));
    // The default passed is true, so false here proves the option was written out rather than left
    // absent.
    EXPECT_FALSE(store.GetBool("PlayerPlaylistRandomOrder", true));
}

// A stored count far beyond the entries present (a hand-edited or damaged qx.cfg) loads
// the entries that exist, at once, instead of looking for 2^31 of them.
TEST(PlaylistSettings, ACountBeyondTheEntriesLoadsTheEntriesPresent) {
    const std::string folder = qxtest::MakeTempDir("scenarios");
    qxtest::WriteBytes(folder + "a@1.qxs", Bytes("x"));
    // Only indexes 0 and 2 exist. Any count above 2 yields both entries, with the missing index 1
    // skipped. A count of 1 reads only index 0, and zero or a negative count reads nothing.
    const struct {
        int32_t count;
        TNames expected;
    } cases[] = {
        {2147483647, {"a@1", "a@1"}},
        {3, {"a@1", "a@1"}},
        {1, {"a@1"}},
        {0, {}},
        {-5, {}},
    };
    for (const auto& c : cases) {
        qx::TItemData store;
        store.SetInt("PlayerPlaylistScenariosCount", c.count);
        store.SetValue("PlayerPlaylistScenario_0", "a@1");
        store.SetValue("PlayerPlaylistScenario_2", "a@1");
        qx::TScenarioPlaylist list;
        list.LoadEntriesFromSettings(store, folder);
        EXPECT_EQ(list.Entries(), c.expected) << c.count;
    }
}

// ---- Editing and run order -------------------------------------------------------------------

TEST(PlaylistEditing, AddingTwiceSelectsTheFirstAndRemovingClampsTheSelection) {
    qx::TScenarioPlaylist list;
    list.Add("a@1");
    list.Add("b@2");
    list.Add("a@1");
    EXPECT_EQ(list.Entries(), (TNames{"a@1", "b@2", "a@1"}));
    // Later additions append without moving the selection off the first entry.
    EXPECT_EQ(list.Selected(), 0);

    list.Select(2);
    list.RemoveSelected(); // the last one: the selection moves up
    EXPECT_EQ(list.Entries(), (TNames{"a@1", "b@2"}));
    EXPECT_EQ(list.Selected(), 1);
    list.Select(0);
    list.RemoveSelected(); // the selection stays at its index
    EXPECT_EQ(list.Selected(), 0);
    list.RemoveSelected(); // the only entry
    EXPECT_TRUE(list.Entries().empty());
    EXPECT_EQ(list.Selected(), -1);
    EXPECT_TRUE(list.RunOrder().empty());
    list.RemoveSelected(); // nothing to remove
    EXPECT_EQ(list.Selected(), -1);
}

TEST(PlaylistRunOrder, ListOrderUnlessRandomThenTwoShufflingPasses) {
    qx::TScenarioPlaylist list;
    for (int i = 0; i < 6; ++i) list.Add("a@" + std::to_string(i));
    std::vector<int> identity(6);
    std::iota(identity.begin(), identity.end(), 0);
    // With random order off the run order is the list order.
    EXPECT_EQ(list.RunOrder(), identity);

    // Two full Fisher–Yates passes, drawn from the program's generator.
    qx::SeedRandom(777);
    std::vector<int> expected = identity;
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 5; i >= 0; --i) std::swap(expected[i], expected[qx::Random(i + 1)]);
    qx::SeedRandom(777);
    list.SetRandomOrder(true);
    // Turning random order on builds the shuffled order at once, from the generator's current
    // state.
    EXPECT_EQ(list.RunOrder(), expected);

    std::vector<std::vector<int>> orders;
    for (int run = 0; run < 4; ++run) {
        // Each rebuild must be a permutation: sorted, it equals 0..5.
        list.RebuildRunOrder();
        std::vector<int> sorted = list.RunOrder();
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, identity);
        orders.push_back(list.RunOrder());
    }
    EXPECT_NE(orders[0], orders[1]); // consecutive runs differ (fixed seed)

    // "Продолжить" begins where the entry landed.
    for (int entry = 0; entry < 6; ++entry) EXPECT_EQ(list.RunOrder()[list.StartPosition(entry)], entry);
    // An entry outside the list starts the run at position 0.
    EXPECT_EQ(list.StartPosition(-1), 0);
    EXPECT_EQ(list.StartPosition(42), 0);

    list.SetRandomOrder(false);
    // Turning random order off again brings back the list order.
    EXPECT_EQ(list.RunOrder(), identity);
}

// ---- Runs with a stand-in training program -----------------------------------------------------

struct TRunCase {
    const char* label;
    // "+" or "-" per name, optionally followed by a protocol file name; a name left out of the
    // list hands back nothing.
    std::vector<std::pair<std::string, std::string>> handBacks; // hand-back per scenario
    bool stopOnError;
    int start;
    TNames started;
    bool completed;
};

void PrintTo(const TRunCase& c, std::ostream* os) { *os << c.label; }

class PlaylistRunTable : public testing::TestWithParam<TRunCase> {};

TEST_P(PlaylistRunTable, StopsAtTheFirstFailureWhenAsked) {
    const TRunCase& c = GetParam();
    qx::RecomputeDataFolder();
    const std::string protocols = qxtest::MakeTempDir("protocols");
    qxtest::WriteProtocol(protocols + "clean.qxp", 5, 0, 3, 3);
    // The two protocols differ in one argument only; the cases treat a hand-back naming
    // "errors.qxp" as a failure that halts a stop-on-error run, and "clean.qxp" as a success.
    qxtest::WriteProtocol(protocols + "errors.qxp", 5, 0, 2, 3);
    const qxtest::TStandIn standIn = qxtest::MakeStandInByScenario(c.handBacks);

    // Entry 2 is empty: it is passed over without a start, so no case ever records it.
    const TNames entries{"a@1", "a@2", "", "a@3"};
    const std::vector<int> order{0, 1, 2, 3};
    const qx::TPlaylistRunReport report =
        qx::RunPlaylist(entries, order, c.start, c.stopOnError, [&](const std::string& name) {
            return qx::RunTrainingRound(standIn.Program, name, protocols, qx::RunProgramKeepingWindowsPainted);
        });
    TNames expected;
    // The program records each name it was given in double quotes.
    for (const std::string& name : c.started) expected.push_back("\"" + name + "\"");
    EXPECT_EQ(qxtest::ReadRecord(standIn), expected);
    EXPECT_EQ(report.Started, static_cast<int>(c.started.size()));
    EXPECT_EQ(report.Completed, c.completed);
}

// Completed follows the last round started. "ProtocolWithErrorsStops" stops after a@1 yet reports
// true, because a@1 handed back "+". "OnlyEmptyLeft" starts at the empty entry and runs only a@3,
// which hands back nothing, so it reports false. Start 4 is past the end, so nothing starts.
INSTANTIATE_TEST_SUITE_P(
    Runs, PlaylistRunTable,
    testing::Values(
        TRunCase{"SecondInterruptedStops", {{"a@1", "+"}, {"a@2", "-"}, {"a@3", "+"}}, true, 0, {"a@1", "a@2"}, false},
        TRunCase{"SecondInterruptedGoesOn", {{"a@1", "+"}, {"a@2", "-"}, {"a@3", "+"}}, false, 0,
                 {"a@1", "a@2", "a@3"}, true},
        TRunCase{"LastInterruptedIsNotCompleted", {{"a@1", "+"}, {"a@2", "+"}, {"a@3", "-"}}, false, 0,
                 {"a@1", "a@2", "a@3"}, false},
        // The second writes nothing: the first one's hand-back must not stand in for it.
        TRunCase{"SilentSecondStops", {{"a@1", "+"}, {"a@3", "+"}}, true, 0, {"a@1", "a@2"}, false},
        TRunCase{"ProtocolWithErrorsStops", {{"a@1", "+errors.qxp"}, {"a@2", "+"}}, true, 0, {"a@1"}, true},
        TRunCase{"CleanProtocolGoesOn", {{"a@1", "+clean.qxp"}, {"a@2", "+"}, {"a@3", "+"}}, true, 0,
                 {"a@1", "a@2", "a@3"}, true},
        TRunCase{"FromAPosition", {{"a@2", "+"}, {"a@3", "+"}}, true, 1, {"a@2", "a@3"}, true},
        TRunCase{"OnlyEmptyLeft", {}, false, 2, {"a@3"}, false},
        TRunCase{"PastTheEnd", {}, false, 4, {}, false}),
    [](const testing::TestParamInfo<TRunCase>& p) { return std::string(p.param.label); });

// ---- The dialog --------------------------------------------------------------------------------

class PlaylistDialogTest : public testing::Test {
  protected:
    // Each test gets temporary scenario and protocol folders. Three .qxs files hold only their own
    // name as text, not a real scenario.
    void SetUp() override {
        qx::RecomputeDataFolder();
        qx::FreeSettings(false);
        scenarios_ = qxtest::MakeTempDir("scenarios");
        Settings().SetValue("ScenariosPath", scenarios_);
        Settings().SetValue("ProtocolsPath", qxtest::MakeTempDir("protocols"));
        for (const char* name : {"a@1", "a@2", "b@3"}) qxtest::WriteBytes(scenarios_ + name + ".qxs", Bytes(name));
        // The main form's message and results dialogs are this fixture's members.
        main_.SetDialogs(&message_, nullptr, &results_);
    }
    // Catalogue items carry the bare file name ("a@1"), while the playlist shows the formatted "a
    // - 1".
    void SelectInCatalogue(const char* name) {
        form_.ListBoxAllScenarios->setCurrentItem(
            form_.ListBoxAllScenarios->findItems(U(name), Qt::MatchExactly).value(0));
    }
    QStringList Shown() const {
        QStringList texts;
        for (int i = 0; i < form_.ListBoxScenariosPlaylist->count(); ++i)
            texts << form_.ListBoxScenariosPlaylist->item(i)->text();
        return texts;
    }
    std::string scenarios_;
    // Members are built in declaration order, so main_ exists before message_, results_ and form_
    // take its address. form_ runs each scenario through main_.RunScenarioRound.
    qx::TFormLauncherMain main_;
    qx::TFormMessage message_{nullptr, false};
    qx::TFormTrainingResults results_{&main_};
    qx::TFormScenariosPlaylist form_{&main_, &message_,
                                     [this](const std::string& name) { return main_.RunScenarioRound(name); }};
};

TEST_F(PlaylistDialogTest, ShowTakesTheSettingsThenTheDefaultFile) {
    // An unknown last category falls back to index 0, which lists every scenario.
    Settings().SetValue("PlayerLastScenarioCategoryName", "gone");
    Settings().SetInt("PlayerPlaylistScenariosCount", 2);
    Settings().SetValue("PlayerPlaylistScenario_0", "a@2");
    // "gone@9" has no file, so only "a - 2" is shown.
    Settings().SetValue("PlayerPlaylistScenario_1", "gone@9");
    Settings().SetBool("PlayerPlaylistRandomOrder", true);
    form_.RunShowBehaviour();
    EXPECT_EQ(form_.GroupBoxAllScenarios->title(), U(" Сценарии (всего 3): "));
    EXPECT_EQ(form_.ComboBoxScenarioCategory->currentIndex(), 0);
    EXPECT_EQ(form_.ListBoxAllScenarios->count(), 3); // a vanished category shows them all
    EXPECT_EQ(Shown(), QStringList{U("a - 2")});
    EXPECT_TRUE(form_.CheckBoxShowScenarioDescription->isChecked()); // the store's default
    EXPECT_TRUE(form_.CheckBoxPlaylistRandomOrder->isChecked());
    EXPECT_FALSE(form_.CheckBoxPlaylistStopOnError->isChecked());

    // Closing writes "default.qxl"; the next show lets it win over the settings.
    SelectInCatalogue("b@3");
    form_.BitBtnAddScenario->click();
    form_.CheckBoxPlaylistStopOnError->click();
    form_.RunHideBehaviour();
    // Hiding writes default.qxl in the data folder. Its state line reads description on (default),
    // random on (from the settings), stop on (just ticked), and selection 1.
    EXPECT_EQ(qxtest::ReadBytes(qx::DataFolder() + "default.qxl"), Bytes("a@2\r\nb@3\r\n1, 1, 1, 1, \r\n"));
    // The settings now hold no entries, so two rows after the next show can only come from
    // default.qxl.
    Settings().SetInt("PlayerPlaylistScenariosCount", 0);
    form_.RunShowBehaviour();
    EXPECT_EQ(Shown(), (QStringList{U("a - 2"), U("b - 3")}));
    EXPECT_EQ(form_.ListBoxScenariosPlaylist->currentRow(), 1);
    EXPECT_TRUE(form_.CheckBoxPlaylistStopOnError->isChecked());

    // "Закрыть" stores the list in the settings.
    form_.BitBtnClose->click();
    EXPECT_EQ(Settings().GetInt("PlayerPlaylistScenariosCount", 0), 2);
    EXPECT_EQ(Settings().GetValue("PlayerPlaylistScenario_1"), "b@3");
    EXPECT_TRUE(Settings().GetBool("PlayerPlaylistStopOnError", false));
}

TEST_F(PlaylistDialogTest, AddingAndRemovingFollowTheLists) {
    form_.RunShowBehaviour();
    SelectInCatalogue("a@1");
    form_.BitBtnAddScenario->click();
    // Double-clicking a catalogue item adds it the same way as the add button.
    emit form_.ListBoxAllScenarios->itemDoubleClicked(form_.ListBoxAllScenarios->currentItem());
    EXPECT_EQ(Shown(), (QStringList{U("a - 1"), U("a - 1")}));
    EXPECT_EQ(form_.ListBoxScenariosPlaylist->currentRow(), 0);

    form_.ListBoxScenariosPlaylist->setCurrentRow(1);
    // Moving the list widget's current row moves the playlist's selection with it.
    EXPECT_EQ(form_.Playlist().Selected(), 1);
    form_.BitBtnRemoveScenario->click();
    form_.BitBtnRemoveScenario->click();
    EXPECT_TRUE(Shown().isEmpty());
    EXPECT_EQ(form_.ListBoxScenariosPlaylist->currentRow(), -1);

    // Picking a category lists only it and is remembered.
    form_.ComboBoxScenarioCategory->setCurrentIndex(form_.ComboBoxScenarioCategory->findText(U("b")));
    EXPECT_EQ(form_.ListBoxAllScenarios->count(), 1);
    EXPECT_EQ(Settings().GetValue("PlayerLastScenarioCategoryName"), "b");
}

TEST_F(PlaylistDialogTest, SaveAndLoadThroughTheFileDialogs) {
    const std::string folder = qxtest::MakeTempDir("lists");
    form_.RunShowBehaviour();
    SelectInCatalogue("a@2");
    form_.BitBtnAddScenario->click();
    form_.CheckBoxPlaylistRandomOrder->click();

    QString path = qx::FromSystemText(folder + W("Список 1.qxl"));
    // Both file dialogs are replaced by a picker that returns whatever path currently holds.
    form_.SetFilePicker([&](QWidget*, bool) { return path; });
    form_.BitBtnSavePlaylist->click();
    // The folder and file name go through FromSystemText, so a Cyrillic name round-trips. The
    // state line is description (default on), random ticked, stop off, and entry 0 selected.
    EXPECT_EQ(qxtest::ReadBytes(folder + W("Список 1.qxl")), Bytes("a@2\r\n1, 1, 0, 0, \r\n"));

    qxtest::WriteBytes(folder + "other.qxl", Bytes("b@3\r\na@1\r\n0, 0, 1, 99, \r\n"));
    path = qx::FromSystemText(folder + "other.qxl");
    form_.BitBtnLoadPlaylist->click();
    EXPECT_EQ(Shown(), (QStringList{U("b - 3"), U("a - 1")}));
    // The file's selection of 99 clamps to the last row, and its flags replace the ticked ones.
    EXPECT_EQ(form_.ListBoxScenariosPlaylist->currentRow(), 1);
    EXPECT_FALSE(form_.CheckBoxShowScenarioDescription->isChecked());
    EXPECT_FALSE(form_.CheckBoxPlaylistRandomOrder->isChecked());
    EXPECT_TRUE(form_.CheckBoxPlaylistStopOnError->isChecked());

    // Failures name the file and leave the list.
    qxtest::TModalAnswerer answerer;
    path = qx::FromSystemText(folder + "missing.qxl");
    form_.BitBtnLoadPlaylist->click();
    path = qx::FromSystemText(folder + "no/such/folder.qxl");
    form_.BitBtnSavePlaylist->click();
    EXPECT_EQ(answerer.Seen(), (QStringList{U("Ошибка загрузки списка сценариев из файла:\n\"missing.qxl\""),
                                            U("Ошибка сохранения списка сценариев в файл:\n\"folder.qxl\"\n"
                                              "Файл или папка не найдены.")}));
    EXPECT_EQ(Shown(), (QStringList{U("b - 3"), U("a - 1")}));
}

TEST_F(PlaylistDialogTest, StartRunsTheListAndStopsWithoutTheFinalMessage) {
    // A stale hand-back from before: every start must replace it.
    qx::WriteHandBack("+");
    const qxtest::TStandIn standIn = qxtest::MakeStandInByScenario({{"a@1", "+"}, {"a@2", "-"}, {"b@3", "+"}});
    main_.SetTrainingProgram(standIn.Program, qx::RunProgramKeepingWindowsPainted);
    form_.RunShowBehaviour();
    for (const char* name : {"a@1", "a@2", "b@3"}) {
        SelectInCatalogue(name);
        form_.BitBtnAddScenario->click();
    }
    // With stop-on-error ticked, a@2's "-" ends the run after two starts, and the list-end message
    // is never shown.
    form_.CheckBoxPlaylistStopOnError->click();
    {
        qxtest::TModalAnswerer answerer;
        form_.BitBtnStart->click();
        EXPECT_EQ(answerer.Seen(), (QStringList{U("Тренировка завершена."), U("Тренировка была прервана.")}));
    }
    EXPECT_EQ(qxtest::ReadRecord(standIn), (TNames{"\"a@1\"", "\"a@2\""}));
    EXPECT_TRUE(qx::FileExists(qx::SettingsFileName()));
    // Runs do not move the selection, which stays on the last entry added.
    EXPECT_EQ(form_.ListBoxScenariosPlaylist->currentRow(), 2); // the selection did not move

    // "Продолжить" from the last entry: it finishes, and the list's end is announced.
    qxtest::TModalAnswerer answerer;
    // Continuing starts from the selected row 2, so only b@3 runs before the list-end message.
    form_.BitBtnContinueTraining->click();
    EXPECT_EQ(answerer.Seen(), (QStringList{U("Тренировка завершена."), U("Список сценариев завершён.")}));
    EXPECT_EQ(qxtest::ReadRecord(standIn).back(), "\"b@3\"");
}

TEST_F(PlaylistDialogTest, EachItemShowsItsDescriptionBeforeItStartsWhenAsked) {
    // Only a@1 and b@3 become real scenarios with descriptions; a@2 keeps its plain-text file.
    for (const auto& [name, text] : {std::pair{"a@1", "Первое задание"}, std::pair{"b@3", "Третье задание"}}) {
        qx::TQuorixScenario s;
        s.Parameters.SetValue("iBallsCount", "3");
        s.Description = W(text);
        s.SaveToFile(scenarios_ + name + ".qxs");
    }
    const qxtest::TStandIn standIn = qxtest::MakeStandInByScenario({{"a@1", "+"}, {"a@2", "+"}, {"b@3", "+"}});
    main_.SetTrainingProgram(standIn.Program, qx::RunProgramKeepingWindowsPainted);
    form_.RunShowBehaviour();
    for (const char* name : {"a@1", "a@2", "b@3"}) {
        SelectInCatalogue(name);
        form_.BitBtnAddScenario->click();
    }

    // Each modal window as it comes: a description with the starts made before it, or the
    // texts of any other; descriptions are answered by closeDescription, others closed.
    QStringList seen;
    bool closeDescription = false;
    // TModalAnswerer cannot be used here: the description dialog must be answered by its own
    // continue button or by closing it. The number of starts recorded is read at that moment.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        if (modal == form_.DescriptionDialog()) {
            seen << form_.DescriptionDialog()->RichEditScenarioDescription->toPlainText() + U(" / ") +
                        QString::number(qxtest::ReadRecord(standIn).size());
            if (closeDescription) modal->close();
            else form_.DescriptionDialog()->BitBtnContinue->click();
            return;
        }
        QStringList texts;
        for (QLabel* l : modal->findChildren<QLabel*>())
            if (!l->isHidden()) texts << l->text();
        seen << texts.join("|");
        modal->close();
    });
    poll.start(20);

    ASSERT_TRUE(form_.CheckBoxShowScenarioDescription->isChecked()); // the store's default
    form_.BitBtnStart->click();
    // "a@2" has no description to show (its file is not a scenario): it simply starts.
    EXPECT_EQ(seen, (QStringList{U("Первое задание / 0"), U("Тренировка завершена."), U("Тренировка завершена."),
                                 U("Третье задание / 2"), U("Тренировка завершена."), U("Список сценариев завершён.")}));
    EXPECT_EQ(qxtest::ReadRecord(standIn).size(), 3u);

    // Closed without "Продолжить", a description ends the run before its scenario.
    seen.clear();
    closeDescription = true;
    form_.BitBtnStart->click();
    // Closing the first description stops everything: the record still holds the three earlier
    // starts, and no message follows.
    EXPECT_EQ(seen, QStringList{U("Первое задание / 3")});
    EXPECT_EQ(qxtest::ReadRecord(standIn).size(), 3u);

    // Unticked, nothing comes before the trainings.
    seen.clear();
    // Unticking the option leaves only the three training messages and the list-end message.
    form_.CheckBoxShowScenarioDescription->click();
    form_.BitBtnStart->click();
    EXPECT_EQ(seen, (QStringList{U("Тренировка завершена."), U("Тренировка завершена."), U("Тренировка завершена."),
                                 U("Список сценариев завершён.")}));
}

TEST_F(PlaylistDialogTest, EmptyListOnlySavesTheSettings) {
    int runs = 0;
    // The runner only counts its calls and reports success, so no program is launched.
    main_.SetTrainingProgram("unused", [&](const std::string&, const std::string&) { return ++runs, true; });
    form_.RunShowBehaviour();
    qxtest::TModalAnswerer answerer;
    form_.BitBtnStart->click();
    // An empty playlist never calls the runner and shows no message, yet the settings file is
    // still written.
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(answerer.Seen().isEmpty());
    EXPECT_TRUE(qx::FileExists(qx::SettingsFileName()));
}

} // namespace
