/*
 * Drives the main protocol-viewer window through its list, filters and actions against protocol
 * files saved into a fresh temporary folder. A scripted prompt object stands in for every dialog:
 * it hands back preset files, folders, save names, group names and yes/no answers, and records
 * each message, question and modal. The tests judge the window by what it said and asked. Each
 * fixture test resets the format settings, points the protocols folder setting at the temp folder,
 * builds a new window and gives it the prompts. A test then saves protocols, calls
 * FillProtocolList to build the list, selects rows and calls an action. One test checks the
 * group-name dialog on its own.
 */
#include "ui/UiText.h"
#include "shared/FileUtil.h"
#include "shared/TimeUtil.h"
#include "shared/FormatSettings.h"
#include "shared/QXSettings.h"
#include "shared/QuorixScenario.h"
#include "tests/support/TestSupport.h"
#include "tests/viewer/ViewerTestSupport.h"
#include "ui/FormProgress.h"
#include "viewer/FormGroupName.h"
#include "viewer/FormProgressChart.h"
#include "viewer/FormProtocolView.h"
#include "viewer/FormViewerMain.h"
#include "viewer/FormSummaryProtocolInfo.h"
#include "viewer/OutputNames.h"
#include "viewer/ProtocolList.h"
#include "viewer/ViewerPrompts.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QLabel>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextDocument>
#include <QApplication>

#include <gtest/gtest.h>

#include <deque>

using namespace qx;
using qxtest::SaveProtocol;
using qxtest::W;

namespace {

// Answers from a script and remembers what was said.
class TScriptedPrompts : public TViewerPrompts {
public:
    // Returned as is by OpenProtocolFiles: the files an import would take, in this order.
    QStringList files;
    QString folder;
    // What AskGroupName returns; false plays a cancelled dialog, and the import test expects
    // nothing to be imported then.
    bool groupOk = true;
    std::string groupName = "Imported";
    // The name the window proposed, kept so a test can check the default it offers.
    std::string offeredGroupName;
    std::deque<bool> answers; // No once they run out
    // Every ShowMessage and Ask text in call order; tests compare the vectors whole, so any extra
    // or missing message fails them.
    std::vector<std::string> messages, questions;
    // ShowModal only counts, so no dialog blocks the test; its contents stay readable afterwards
    // through the window's members.
    int modals = 0;

    // Returns the scripted list whatever filter the window asks for; the window must sort out
    // extensions and unreadable files itself.
    QStringList OpenProtocolFiles() override { return files; }
    QString PickFolder(const QString&) override { return folder; }
    // Returns saveFile whatever title, folder and filter are passed; saveFile is declared just
    // below, which is fine inside a class.
    QString PickSaveFile(const QString&, const QString&, const QString&) override { return saveFile; }
    QString saveFile;
    // Keeps the proposed name, then overwrites it through the reference with the scripted one; the
    // window reads the answer from the same variable it passed in.
    bool AskGroupName(std::string& name) override {
        offeredGroupName = name;
        name = groupName;
        return groupOk;
    }
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    // Records the question even when no answer is left; with an empty queue every question gets
    // "no", so a test that scripts too few answers declines the rest.
    bool Ask(const std::string& text) override {
        questions.push_back(text);
        if (answers.empty()) return false;
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
    void ShowModal(QDialog*) override { ++modals; }
};

// Converts a system-encoded string, as built by W, to a QString so it can be found among combo
// items.
QString Utf(const std::string& cp1251) {
    return FromSystemText(cp1251);
}

// Reads the items back into system text so they compare directly with W literals and with
// AllGroupsText and its kin.
std::vector<std::string> ComboItems(const QComboBox* c) {
    std::vector<std::string> items;
    for (int i = 0; i < c->count(); ++i) items.push_back(ToSystemText(c->itemText(i)));
    return items;
}

// Users of the listed rows in list order; tests use it to check both the filter and the order,
// where the larger time number comes first.
std::vector<std::string> ListedUsers(const TFormViewerMain& f) {
    std::vector<std::string> users;
    for (const auto& r : f.ListedRows()) users.push_back(r.User);
    return users;
}

// Counts the times a window is shown: one progress dialog per rebuild.
class TShowCounter : public QObject {
public:
    int shows = 0;
    // Returns false so the Show event still reaches the progress window; the filter only counts.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Show) ++shows;
        return false;
    }
};

// An ASSERT inside a void helper leaves only the helper, not the test; the streamed text names the
// item that was not found.
void Choose(QComboBox* c, const std::string& text) {
    const int i = c->findText(Utf(text));
    ASSERT_GE(i, 0) << text;
    // setCurrentIndex sends the same change signal a user's pick does, so the window rebuilds its
    // list before Choose returns.
    c->setCurrentIndex(i); // as the user does: the list is rebuilt at once
}

class FormMainTest : public testing::Test {
protected:
    // Resets the shared format settings so one test's changes do not carry into the next, and sets
    // the protocols folder before the window is built; SetPrompts routes every dialog of the
    // window through the scripted prompts.
    void SetUp() override {
        FormatSettings() = TFormatSettings{};
        folder = qxtest::MakeTempDir("protocols");
        Settings().SetValue("ProtocolsPath", folder);
        form = std::make_unique<TFormViewerMain>();
        form->SetPrompts(&prompts);
    }

    // Returns the full path of the saved protocol, which tests compare with the Path of listed
    // rows; folder ends with a separator, since tests append file names to it directly.
    std::string Save(const std::string& name, const qxtest::TProtocolRecipe& recipe) {
        return SaveProtocol(folder, name, recipe);
    }

    std::string folder;
    TScriptedPrompts prompts;
    // Declared after prompts, so members are destroyed in reverse and the window goes before the
    // prompts it points to.
    std::unique_ptr<TFormViewerMain> form;
};

} // namespace

TEST_F(FormMainTest, EmptyFolderGivesTheAllItemsAndOneEmptyRow) {
    form->FillProtocolList();
    // With no protocols each combo holds only its all-items entry.
    EXPECT_EQ(ComboItems(form->ComboBoxGroup), std::vector<std::string>{AllGroupsText()});
    EXPECT_EQ(ComboItems(form->ComboBoxUser), std::vector<std::string>{AllUsersText()});
    EXPECT_EQ(ComboItems(form->ComboBoxScenario), std::vector<std::string>{AllScenariosText()});
    QTableWidget* grid = form->StringGridProtocols;
    ASSERT_EQ(grid->rowCount(), 1);
    ASSERT_EQ(grid->columnCount(), 10); // the six of old, then result, status, duration, stages
    // The one row has no items in any column: the grid is blank, not filled with empty strings.
    for (int c = 0; c < 10; ++c) EXPECT_EQ(grid->item(0, c), nullptr);
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), QStringLiteral("Группа:"));
    EXPECT_EQ(grid->horizontalHeaderItem(3)->text(), QStringLiteral("Дата и время:"));
    // Columns 4 and 5 are hidden; a later test reads column 4 as the protocol's path.
    EXPECT_TRUE(grid->isColumnHidden(4));
    EXPECT_TRUE(grid->isColumnHidden(5));
    // Actions on the empty row do nothing and ask nothing.
    prompts.folder = QString::fromStdString(qxtest::MakeTempDir("out"));
    // A folder is scripted so CopyOut could go on if it asked for one; no question or message
    // afterwards shows the blank row is skipped by every action.
    form->CopyOut();
    form->Export();
    form->Delete();
    form->View();
    EXPECT_TRUE(prompts.questions.empty());
    EXPECT_TRUE(prompts.messages.empty());
    // The summary of nothing still shows, with its zeroes.
    form->Summary();
    EXPECT_EQ(prompts.modals, 1);
    EXPECT_EQ(form->FormSummaryProtocolInfo->StringGridSummaryInfo->item(0, 1)->text(), QStringLiteral("0"));
    // The window is left enabled after the actions.
    EXPECT_TRUE(form->isEnabled());
}

TEST_F(FormMainTest, UserChoiceListsEverySpellingAndSurvivesRebuilds) {
    // Recipe fields as used throughout: group, user, category, scenario, then a date-time number;
    // the larger number lists first.
    Save("1.qxp", {"", W("Ёжиков"), "Cat", "Sc", 45003});
    Save("2.qxp", {"", W("ёжиков"), "Cat", "Sc", 45002});
    Save("3.qxp", {"", W("Ежиков"), "Cat", "Sc", 45001});
    Save("4.qxp", {"", "ivanov", "Cat", "Sc", 45004});
    Save("5.qxp", {"", "IVANOV", "Cat", "Sc", 45005});
    // Saved, then cut to four bytes that no longer load; only five of the six files become rows.
    Save("bad.qxp", {}); // replaced below by a cut file
    qxtest::WriteBytes(folder + "bad.qxp", {1, 0, 0, 0});
    form->FillProtocolList();
    EXPECT_EQ(ComboItems(form->ComboBoxUser).size(), 4u); // all, two Yo-less/with-Yo names, one ivanov
    // Five rows: the cut file is left out and nothing else is.
    EXPECT_EQ(form->ListedRows().size(), 5u);

    // The list keeps the first spelling it met; the item lists every spelling. A choice
    // rebuilds once: refilling the lists does not set off further rebuilds.
    TShowCounter rebuilds;
    // Each rebuild shows FormProgress once, so Show events count rebuilds.
    form->FormProgress->installEventFilter(&rebuilds);
    Choose(form->ComboBoxUser, W("Ёжиков"));
    // Exactly one: refilling the combos inside the rebuild does not set off a second rebuild
    // through their change signals.
    EXPECT_EQ(rebuilds.shows, 1);
    // Matching ignores case but keeps Ё apart from Е, so the third spelling is left out; the rows
    // come 45003 first, then 45002.
    EXPECT_EQ(ListedUsers(*form), (std::vector<std::string>{W("Ёжиков"), W("ёжиков")}));
    Choose(form->ComboBoxUser, "ivanov");
    // Newest first: IVANOV (45005) above ivanov (45004).
    EXPECT_EQ(ListedUsers(*form), (std::vector<std::string>{"IVANOV", "ivanov"}));

    // F5 keeps the choice while the user still exists.
    form->FillProtocolList();
    EXPECT_EQ(ToSystemText(form->ComboBoxUser->currentText()), "ivanov");
    EXPECT_EQ(form->ListedRows().size(), 2u);
    // Once the user's protocols are gone, everyone is listed again.
    ASSERT_EQ(std::remove((folder + "4.qxp").c_str()), 0);
    ASSERT_EQ(std::remove((folder + "5.qxp").c_str()), 0);
    form->FillProtocolList();
    // The chosen user has no protocols left, so the combo falls back to index 0, the all-users
    // item, and the three remaining rows are listed.
    EXPECT_EQ(form->ComboBoxUser->currentIndex(), 0);
    EXPECT_EQ(form->ListedRows().size(), 3u);
}

TEST_F(FormMainTest, DeletingEveryProtocolOfTheChosenNameListsWhatTheListsShow) {
    Save("1.qxp", {"G1", "a", "Cat", "S1", 45001});
    Save("2.qxp", {"G2", "b", "Cat", "S2", 45002});
    Save("3.qxp", {"G3", "c", "Cat", "S3", 45003});
    Save("4.qxp", {"G3", "c", "Cat", "S3", 45004});
    // The cases run in order on one folder, so each starts from what the previous one left: G1
    // removes one of four, leaving 3; b removes one, leaving 2; the scenario removes both G3
    // files, leaving 0.
    struct Case {
        QComboBox* combo;
        std::string choice;
        size_t left; // protocols left once the chosen one's are deleted
    };
    for (const Case& c : {Case{form->ComboBoxGroup, "G1", 3}, Case{form->ComboBoxUser, "b", 2},
                          Case{form->ComboBoxScenario, "Cat - S3", 0}}) {
        SCOPED_TRACE(c.choice);
        // Rebuilt before each choice so the combos hold only names still present.
        form->FillProtocolList();
        Choose(c.combo, c.choice);
        form->StringGridProtocols->selectAll();
        // One "yes" for the single confirmation that covers every selected row.
        prompts.answers = {true};
        form->Delete();
        // After the deletion the chosen name has no protocols, so its combo falls back to the all
        // item.
        EXPECT_EQ(c.combo->currentIndex(), 0);
        EXPECT_EQ(form->ListedRows().size(), c.left);
    }
}

TEST_F(FormMainTest, ViewWithoutACurrentRowTakesTheSelectionOrSaysNoneIsChosen) {
    Save("1.qxp", {"", "a", "Cat", "Sc", 45001});
    Save("2.qxp", {"", "b", "Cat", "Sc", 45002});
    form->FillProtocolList();
    // No current cell and no selection: View shows the "no protocol chosen" message and opens
    // nothing.
    form->StringGridProtocols->setCurrentCell(-1, -1);
    form->StringGridProtocols->clearSelection();
    form->View();
    EXPECT_EQ(prompts.modals, 0);
    EXPECT_EQ(prompts.messages, std::vector<std::string>{W("Протокол не выбран.")});
    // A selection without a current row: the first selected protocol is shown.
    form->StringGridProtocols->setRangeSelected(QTableWidgetSelectionRange(1, 0, 1, 3), true);
    // Clears the current index without touching the selection, so View has to fall back on the
    // selection.
    form->StringGridProtocols->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    ASSERT_LT(form->StringGridProtocols->currentRow(), 0);
    form->View();
    EXPECT_EQ(prompts.modals, 1);
    EXPECT_EQ(form->FormProtocolView->Protocol().UserName, "a");
    // Still only the one earlier message: the fallback view added none.
    EXPECT_EQ(prompts.messages.size(), 1u);
}

TEST_F(FormMainTest, GroupsEmptyAndDifferentlySpelled) {
    Save("1.qxp", {"", "a", "Cat", "Sc", 45001});
    Save("2.qxp", {"Alpha", "b", "Cat", "Sc", 45002});
    Save("3.qxp", {"ALPHA", "c", "Cat", "Sc", 45003});
    form->FillProtocolList();
    // An empty group gets an item of its own, and each spelling of Alpha gets its own item too.
    EXPECT_EQ(ComboItems(form->ComboBoxGroup), (std::vector<std::string>{AllGroupsText(), "", "ALPHA", "Alpha"}));
    EXPECT_EQ(form->ComboBoxGroup->currentIndex(), 0);
    // All groups, newest first: c (45003), b, a.
    EXPECT_EQ(ListedUsers(*form), (std::vector<std::string>{"c", "b", "a"}));

    // Picked by index, since the empty group's item has no text to search for.
    form->ComboBoxGroup->setCurrentIndex(1); // the empty group
    EXPECT_EQ(ListedUsers(*form), (std::vector<std::string>{"a"}));
    EXPECT_EQ(form->ComboBoxGroup->currentIndex(), 1);
    Choose(form->ComboBoxGroup, "Alpha");
    // The Alpha filter ignores case, so both spellings' protocols are listed.
    EXPECT_EQ(ListedUsers(*form), (std::vector<std::string>{"c", "b"}));
    // Selected again by a match that ignores case: the first of the two spellings.
    EXPECT_EQ(ToSystemText(form->ComboBoxGroup->currentText()), "ALPHA");
    Choose(form->ComboBoxGroup, "ALPHA");
    // Choosing the other spelling lists the same two rows.
    EXPECT_EQ(ListedUsers(*form), (std::vector<std::string>{"c", "b"}));
}

TEST_F(FormMainTest, CurrentProtocolStaysCurrentAfterF5) {
    Save("1.qxp", {"", "a", "Cat", "Sc", 45001});
    const std::string second = Save("2.qxp", {"", "b", "Cat", "Sc", 45002});
    form->FillProtocolList();
    // Row 0 is 2.qxp, the newer of the two, as the next check confirms.
    form->StringGridProtocols->setCurrentCell(0, 0);
    ASSERT_EQ(form->ListedRows()[0].Path, second);
    Save("3.qxp", {"", "c", "Cat", "Sc", 45003}); // newer: takes the first row
    form->show();
    QTest::qWait(20); // the rebuild of the first show keeps the current protocol too
    ASSERT_EQ(form->ListedRows().size(), 3u);
    // The newer 3.qxp took row 0, so the same protocol moved down to row 1 and stayed current.
    ASSERT_EQ(form->StringGridProtocols->currentRow(), 1);
    ASSERT_EQ(form->ListedRows()[1].Path, second);
    Save("4.qxp", {"", "d", "Cat", "Sc", 45004});
    // Offscreen windows are not activated by the platform; shortcuts need an active window.
    QApplication::setActiveWindow(form.get());
    QTest::keyClick(form->StringGridProtocols, Qt::Key_F5);
    const int row = form->StringGridProtocols->currentRow();
    ASSERT_GE(row, 0);
    EXPECT_EQ(form->ListedRows()[static_cast<size_t>(row)].Path, second);
    // Both 3.qxp and 4.qxp are newer, so the kept protocol now sits in row 2.
    EXPECT_EQ(row, 2);
    EXPECT_EQ(form->ListedRows().size(), 4u);
    // Hidden column 4 holds the protocol's full path.
    EXPECT_EQ(form->StringGridProtocols->item(row, 4)->text(), Utf(second));
}

TEST_F(FormMainTest, ImportSkipsOtherExtensionsAndAsksBeforeOverwriting) {
    const std::string source = qxtest::MakeTempDir("source");
    // An upper-case extension: the import skips it without a message, as the file check and the
    // message list below show.
    const std::string upper = SaveProtocol(source, "caps.QXP", {"", "u1"});
    const std::string fresh = SaveProtocol(source, "fresh.qxp", {"", "u2"});
    const std::string again = SaveProtocol(source, "again.qxp", {"", "u3"});
    // Two bytes that do not load; the report says the data ends at byte 0, and the import goes on.
    qxtest::WriteBytes(source + "broken.qxp", {9, 9});
    // A protocol of the same name already in the folder; the scripted "no" must leave its bytes
    // untouched.
    const std::string existing = Save("again.qxp", {"Old", "old"});
    const std::vector<uint8_t> before = qxtest::ReadBytes(existing);
    prompts.files = {QString::fromStdString(upper), QString::fromStdString(fresh), QString::fromStdString(again),
                     QString::fromStdString(source + "broken.qxp")};
    prompts.groupName = W("Класс 5");
    prompts.answers = {false};
    form->Import();

    // The proposed group name is a fixed prefix plus today's date as day.month.year.
    EXPECT_EQ(prompts.offeredGroupName, W("Загружено ") + FormatDateTime(NowDateTime(), "%d.%m.%Y"));
    ASSERT_EQ(prompts.questions.size(), 1u);
    // One question only: the fresh file had no clash, and the skipped and broken files were never
    // copied.
    EXPECT_EQ(prompts.questions[0], OverwriteQuestion("again.qxp"));
    EXPECT_EQ(qxtest::ReadBytes(existing), before);
    EXPECT_FALSE(FileExists(folder + "caps.QXP"));
    // The reason follows on its own line.
    EXPECT_EQ(prompts.messages,
              (std::vector<std::string>{W("Ошибка загрузки протокола \"broken.qxp\".\r\nПротокол повреждён: данные обрываются на байте 0."),
                                        W("Загружено протоколов: 1")}));
    TQuorixProtocol imported;
    ASSERT_TRUE(imported.LoadFromFile(folder + "fresh.qxp"));
    // The chosen group replaces the file's own; the user name is kept.
    EXPECT_EQ(imported.GroupName, W("Класс 5"));
    EXPECT_EQ(imported.UserName, "u2");
    // The list was rebuilt with the new protocol.
    EXPECT_EQ(ComboItems(form->ComboBoxGroup), (std::vector<std::string>{AllGroupsText(), "Old", W("Класс 5")}));

    // Cancelling the group name imports nothing.
    prompts.groupOk = false;
    prompts.messages.clear();
    // Removed so that a second import, were it to happen, would show up as the file coming back.
    ASSERT_EQ(std::remove((folder + "fresh.qxp").c_str()), 0);
    form->Import();
    EXPECT_FALSE(FileExists(folder + "fresh.qxp"));
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(FormMainTest, CopyOutNamesTheCopiesAndKeepsThemInTheFolder) {
    Save("1.qxp", {"G", W("Иванов"), W("Память"), W("Числа"), 45000.5});
    // Names with ".." and "/" check that a copy's name cannot point outside the chosen folder.
    Save("2.qxp", {"..", "../../x", "a/b", "c", 45000.5});
    Save("3.qxp", {"G", W("Иванов"), W("Память"), W("Числа"), 45000.5}); // same name as 1
    const std::string dest = qxtest::MakeTempDir("out");
    // Trailing separator cut off; the copies must still land inside dest.
    prompts.folder = QString::fromStdString(dest.substr(0, dest.size() - 1)); // pickers give no trailing "/"
    form->FillProtocolList();
    form->StringGridProtocols->selectAll();
    form->CopyOut();

    // Two protocols of one copy-out never share a name; the later one is numbered.
    const std::string plain = dest + W("G_Иванов_Память - Числа@15-03-2023_12-00-00.qxp");
    const std::string second = dest + W("G_Иванов_Память - Числа@15-03-2023_12-00-00 (2).qxp");
    // Every slash became an underscore, so the whole name stays one file inside dest.
    const std::string neutral = dest + "___.._.._x_a_b - c@15-03-2023_12-00-00.qxp";
    EXPECT_TRUE(FileExists(plain));
    EXPECT_TRUE(FileExists(second));
    EXPECT_TRUE(FileExists(neutral));
    QDir out(QString::fromStdString(dest));
    // Exactly three files: nothing else was written beside the copies.
    EXPECT_EQ(out.entryList(QDir::Files | QDir::NoDotAndDotDot).size(), 3);
    EXPECT_TRUE(prompts.questions.empty());
    // Says how many went where, as the import says how many came in.
    EXPECT_EQ(prompts.messages, std::vector<std::string>{W("Выгружено протоколов: 3\r\nПапка: ") + dest});
    // A later copy-out of the same rows asks before each file it would replace.
    prompts.answers = {false, false, false};
    form->CopyOut();
    EXPECT_EQ(prompts.questions.size(), 3u);
    // The count is reported even when it is zero.
    EXPECT_EQ(prompts.messages.back(), W("Выгружено протоколов: 0\r\nПапка: ") + dest);
    EXPECT_EQ(out.entryList(QDir::Files | QDir::NoDotAndDotDot).size(), 3);
    // Nothing left the chosen folder.
    EXPECT_FALSE(FileExists(ExtractFileDir(dest.substr(0, dest.size() - 1)) + "x_a_b - c@15-03-2023_12-00-00.qxp"));
    TQuorixProtocol copy;
    ASSERT_TRUE(copy.LoadFromFile(neutral));
    // The copy's contents keep the user name as it was; only the file name was changed.
    EXPECT_EQ(copy.UserName, "../../x");
}

TEST_F(FormMainTest, CopyOutReportsAMissingSourceAndGoesOn) {
    const std::string gone = Save("1.qxp", {"G", "u1", "c", "s", 45001});
    Save("2.qxp", {"G", "u2", "c", "s", 45000});
    const std::string dest = qxtest::MakeTempDir("out");
    prompts.folder = QString::fromStdString(dest);
    form->FillProtocolList();
    form->StringGridProtocols->selectAll();
    // Removed after the list was built, so CopyOut meets a row whose file is gone.
    ASSERT_EQ(std::remove(gone.c_str()), 0);
    form->CopyOut();
    // The error names only the file name, and the second protocol is still copied and counted.
    EXPECT_EQ(prompts.messages,
              (std::vector<std::string>{W("Ошибка при копировании файла \"1.qxp\".\r\nФайл или папка не найдены."),
                                        W("Выгружено протоколов: 1\r\nПапка: ") + dest}));
    EXPECT_TRUE(FileExists(dest + "G_u2_c - s@" + DateTimeToFileText(45000) + ".qxp"));
}

TEST_F(FormMainTest, DeleteMovesTheSelectionToTheTrash) {
    Save("1.qxp", {"", "a", "Cat", "Sc", 45001});
    Save("2.qxp", {"", "b", "Cat", "Sc", 45002});
    Save("3.qxp", {"", "c", "Cat", "Sc", 45003});
    form->FillProtocolList();
    // Rows 0 and 1 are c and b, newest first.
    form->StringGridProtocols->setRangeSelected(QTableWidgetSelectionRange(0, 0, 1, 3), true); // c and b
    // Declined: the list keeps all three rows.
    prompts.answers = {false};
    form->Delete();
    EXPECT_EQ(form->ListedRows().size(), 3u);
    ASSERT_EQ(prompts.questions.size(), 1u);
    EXPECT_EQ(prompts.questions[0], W("Вы уверены, что хотите удалить выделенные протоколы?"));

    prompts.answers = {true};
    form->Delete();
    EXPECT_EQ(ListedUsers(*form), std::vector<std::string>{"a"});
    EXPECT_FALSE(FileExists(folder + "2.qxp"));
    EXPECT_FALSE(FileExists(folder + "3.qxp"));
    // Restorable: the files lie in the user's trash.
    const QString trash = QDir::homePath() + QStringLiteral("/.local/share/Trash/files/");
    EXPECT_TRUE(QFileInfo::exists(trash + QStringLiteral("2.qxp")));
    EXPECT_TRUE(QFileInfo::exists(trash + QStringLiteral("3.qxp")));
}

TEST_F(FormMainTest, SummaryOfTheSelectionFillsTwelveRows) {
    Save("1.qxp", {"", "a", "Cat", "Sc", 45001});
    const std::string broken = folder + "2.qxp";
    Save("2.qxp", {"", "b", "Cat", "Sc", 45002});
    form->FillProtocolList();
    form->StringGridProtocols->selectAll();
    // A protocol damaged after the list was built is left out of every figure.
    qxtest::WriteBytes(broken, {1, 0, 0, 0});
    form->Summary();
    EXPECT_EQ(prompts.modals, 1);
    QTableWidget* grid = form->FormSummaryProtocolInfo->StringGridSummaryInfo;
    ASSERT_EQ(grid->rowCount(), 12);
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("Количество тренировок:"));
    // One training: the damaged file counts nowhere.
    EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("1"));
    EXPECT_EQ(grid->item(1, 1)->text(), QStringLiteral("18:00:00")); // 0.75 day
    EXPECT_EQ(grid->item(6, 1)->text(), QStringLiteral("50 %"));
    // Shown again, it holds the new selection only.
    form->Summary();
    EXPECT_EQ(grid->rowCount(), 12);
}

TEST_F(FormMainTest, ExportAsksOncePerExistingReport) {
    Save("1.qxp", {"G", "u1", "c", "s", 45001});
    Save("2.qxp", {"G", "u2", "c", "s", 45002});
    const std::string dest = qxtest::MakeTempDir("csv");
    prompts.folder = QString::fromStdString(dest);
    form->FillProtocolList();
    form->StringGridProtocols->selectAll();
    form->Export();
    // A report takes the copy-out file name with a .csv extension.
    const std::string first = dest + "G_u1_c - s@" + DateTimeToFileText(45001) + ".csv";
    const std::string second = dest + "G_u2_c - s@" + DateTimeToFileText(45002) + ".csv";
    ASSERT_TRUE(FileExists(first));
    ASSERT_TRUE(FileExists(second));
    EXPECT_TRUE(prompts.questions.empty());
    TQuorixProtocol p;
    ASSERT_TRUE(p.LoadFromFile(folder + "1.qxp"));
    const std::string report = p.CsvReport();
    // The report is byte for byte what CsvReport gives for the same protocol.
    EXPECT_EQ(qxtest::ReadBytes(first), std::vector<uint8_t>(report.begin(), report.end()));

    // A stale report under the first name, so the second run has clashes to ask about.
    qxtest::WriteBytes(first, {'o', 'l', 'd'});
    // Questions follow list order, newest first: "no" keeps the second report, "yes" rewrites the
    // first.
    prompts.answers = {false, true};
    form->Export();
    EXPECT_EQ(prompts.questions, (std::vector<std::string>{OverwriteQuestion(ExtractFileName(second)),
                                                           OverwriteQuestion(ExtractFileName(first))}));
    EXPECT_EQ(qxtest::ReadBytes(first), std::vector<uint8_t>(report.begin(), report.end()));
    // The first run exports two; the second counts only the report it wrote.
    EXPECT_EQ(prompts.messages, (std::vector<std::string>{W("Экспортировано протоколов: 2\r\nПапка: ") + dest,
                                                          W("Экспортировано протоколов: 1\r\nПапка: ") + dest}));
}

TEST_F(FormMainTest, ViewReportsAProtocolThatNoLongerLoads) {
    const std::string path = Save("1.qxp", {"", "a", "Cat", "Sc", 45001});
    form->FillProtocolList();
    form->StringGridProtocols->setCurrentCell(0, 0);
    form->View();
    EXPECT_TRUE(prompts.messages.empty());
    // Emptied after the first view succeeded; the second view reports the load error instead of
    // opening.
    qxtest::WriteBytes(path, {});
    form->View();
    EXPECT_EQ(prompts.messages, std::vector<std::string>{W("Ошибка загрузки протокола.")});
}

TEST_F(FormMainTest, ProgressOfTheCurrentUsersListedTrainingsSavedAsPictureAndTable) {
    // The sixth field repeats the time; this test needs only one value per training.
    Save("1.qxp", {"G", "Anna", "Cat", "S1", 45001, 45001});
    Save("2.qxp", {"G", "ANNA", "Cat", "S2", 45003, 45003});
    Save("3.qxp", {"G", "Boris", "Cat", "S1", 45002, 45002});
    Save("4.qxp", {"H", "anna", "Cat", "S1", 45004, 45004}); // filtered out by the group
    form->FillProtocolList();
    Choose(form->ComboBoxGroup, "G");
    // In group G the rows run newest first: ANNA (45003), Boris, Anna (45001), so row 2 is Anna's.
    form->StringGridProtocols->setCurrentCell(2, 0); // Anna's first training
    ASSERT_EQ(form->ListedRows()[2].User, "Anna");
    form->ShowProgress();
    EXPECT_EQ(prompts.modals, 1);
    TFormProgressChart* chart = form->FormProgressChart;
    EXPECT_EQ(chart->GridFigures->rowCount(), 2); // both spellings, the listed ones only
    EXPECT_EQ(chart->ComboBoxScenario->count(), 3);
    // The chart table runs oldest first, so row 0 is the S1 training at 45001.
    EXPECT_EQ(chart->GridFigures->item(0, 1)->text(), QStringLiteral("Cat - S1"));

    // Double click on a row opens that training's time line.
    emit chart->GridFigures->cellDoubleClicked(1, 0);
    EXPECT_EQ(prompts.modals, 2);
    EXPECT_EQ(form->FormProtocolView->Protocol().ScenarioName, "S2");

    const std::string out = qxtest::MakeTempDir("progress");
    prompts.saveFile = QString::fromStdString(out + "anna.png");
    // One save writes the picture under the chosen name and a CSV table beside it with the same
    // base name.
    chart->BitBtnSave->click();
    QImage picture(QString::fromStdString(out + "anna.png"));
    EXPECT_FALSE(picture.isNull());
    const std::vector<uint8_t> csv = qxtest::ReadBytes(out + "anna.csv");
    const std::string table(csv.begin(), csv.end());
    // Three line ends: a heading line and one line per training.
    EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 3);
    // Fields are separated by ";", and lines end with "\r\n".
    EXPECT_NE(table.find("\r\n" + DateTimeToText(45001) + ";Cat - S1;"), std::string::npos);
    EXPECT_EQ(prompts.messages.back(), W("Сохранено: рисунок и таблица (CSV, Windows-1251, \";\"), тренировок: 2\r\n") +
                                           out + "anna.png\r\n" + out + "anna.csv");
    // The legend names every series whole; the title names the trainee and the figure.
    QTextDocument legend;
    legend.setHtml(chart->LabelLegend->text());
    for (const QString& series : {QStringLiteral("Cat - S1"), QStringLiteral("Cat - S2")})
        EXPECT_TRUE(legend.toPlainText().contains(series)) << legend.toPlainText().toStdString();
    EXPECT_EQ(chart->ChartView->chart()->title(), QStringLiteral("Верных ответов, % — Anna"));
    // The table's time is the list's: the finishing time, and its heading says so.
    EXPECT_EQ(chart->GridFigures->horizontalHeaderItem(0)->text(), QStringLiteral("Окончание"));
    // The chart's time text equals the list's column 3 for the same training.
    EXPECT_EQ(chart->GridFigures->item(0, 0)->text(), form->StringGridProtocols->item(2, 3)->text());
}

TEST_F(FormMainTest, FiguresColumnsCountAndSortingOfTheList) {
    // 1 right click of 2, one stage ended, broken off, 0.25 day long (see MakeProtocol).
    TQuorixProtocol broken = qxtest::MakeProtocol({"G", "u1", "c", "s", 45001, 45000.75});
    // The cancelled flag is what sets the "broken off" status.
    broken.Results.SetBool("Cancelled", true);
    ASSERT_TRUE(broken.SaveToFile(folder + "1.qxp").Ok);
    TQuorixProtocol perfect = qxtest::MakeProtocol({"G", "u2", "c", "s", 45002, 45001.9});
    // Two more right clicks take 1 of 2 to 3 of 4, hence 75; 45002 minus 45001.9 is 0.1 day, shown
    // as 2:24:00.
    perfect.AddEvent("Click_0,4_Correct_1_0", 1.3f);
    perfect.AddEvent("Click_0,4_Correct_2_0", 1.4f);
    ASSERT_TRUE(perfect.SaveToFile(folder + "2.qxp").Ok);
    // Group H, so the G filter shows 2 of 3 protocols.
    Save("3.qxp", {"H", "u3", "c", "s", 45003});
    form->FillProtocolList();
    Choose(form->ComboBoxGroup, "G");
    // The figures come after the rows, read aside.
    form->WaitForListFigures();
    QTableWidget* grid = form->StringGridProtocols;
    const auto cells = [&](int row) {
        std::vector<QString> out;
        // Columns user, result, status, duration and stages.
        for (int c : {1, 6, 7, 8, 9}) out.push_back(grid->item(row, c)->text());
        return out;
    };
    EXPECT_EQ(cells(0), (std::vector<QString>{"u2", "75", QStringLiteral("пройдена"), "2:24:00", "1"}));
    EXPECT_EQ(cells(1), (std::vector<QString>{"u1", "50", QStringLiteral("прервана"), "6:00:00", "1"}));
    EXPECT_EQ(form->LabelShown->text(), QStringLiteral("Показано 2 из 3 протоколов"));
    // The scenario cell's tooltip joins category and scenario.
    EXPECT_EQ(grid->item(0, 2)->toolTip(), QStringLiteral("c - s"));

    // A click on a heading orders by it, a second click turns the order round; the rows the
    // actions work on follow the grid.
    grid->setCurrentCell(0, 0);
    // Column 8 is the duration: the first click puts the shorter u2 (2:24:00) first, the second
    // click puts u1 (6:00:00) first.
    form->SortByColumn(8);
    EXPECT_EQ(cells(0)[0], "u2");
    form->SortByColumn(8);
    EXPECT_EQ(cells(0)[0], "u1");
    EXPECT_EQ(form->ListedRows()[0].User, "u1");
    // The current cell moved with u2's row instead of staying on row 0.
    EXPECT_EQ(grid->currentRow(), 1); // still u2's row
    form->FillProtocolList(); // the order chosen outlives a rebuild
    EXPECT_EQ(form->ListedRows()[0].User, "u1");
}

TEST_F(FormMainTest, WindowsGrowAndRememberTheirPlace) {
    form->show();
    QCoreApplication::processEvents();
    // The usual size, wider only where the fonts at hand would cut a button's text.
    EXPECT_GE(form->width(), 773);
    EXPECT_EQ(form->height(), 568);
    for (QPushButton* b : {form->BitBtnLoad, form->BitBtnUnload, form->BitBtnExport, form->BitBtnSummary,
                           form->BitBtnView})
        EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text()) + 8) << b->text().toStdString();
    // Can shrink below the usual width and grow far past it.
    EXPECT_LT(form->minimumWidth(), 773);
    EXPECT_GT(form->maximumWidth(), 5000);
    form->resize(1300, 900);
    QCoreApplication::processEvents();
    // The list takes the room added; the filters stay whole.
    EXPECT_GT(form->StringGridProtocols->width(), 1200);
    EXPECT_GE(form->ComboBoxUser->width(),
              form->ComboBoxUser->fontMetrics().horizontalAdvance(QStringLiteral("<Все пользователи>")));
    // Remembered.
    form->resize(1000, 560);
    form->close();
    TFormViewerMain again;
    // A new window takes the size the closed one left behind.
    EXPECT_EQ(again.size(), QSize(1000, 560));

    TFormSummaryProtocolInfo* summary = again.FormSummaryProtocolInfo;
    summary->show();
    // The summary window's usual size on its first show.
    EXPECT_EQ(summary->size(), QSize(645, 411));
    summary->resize(900, 600);
    QCoreApplication::processEvents();
    EXPECT_GT(summary->StringGridSummaryInfo->width(), 800);
    summary->resize(700, 500);
    summary->hide();
    // A new summary window with a parent opens at the size the hidden one had.
    TFormSummaryProtocolInfo later(&again);
    later.show();
    EXPECT_EQ(later.size(), QSize(700, 500));
}

TEST_F(FormMainTest, DatasetOfTheSelectionAsCsvTablesOrSqlite) {
    Save("1.qxp", {"G", "u1", "c", "s", 45001});
    Save("2.qxp", {"G", "u2", "c", "s", 45002});
    Save("3.qxp", {"G", "u3", "c", "s", 45003});
    form->FillProtocolList();
    // Rows 0 and 1 are u3 and u2; u1 stays unselected.
    form->StringGridProtocols->setRangeSelected(QTableWidgetSelectionRange(0, 0, 1, 3), true); // u3 and u2
    const std::string out = qxtest::MakeTempDir("dataset");
    // A .csv name gives set.csv plus set-trainings.csv; a .sqlite name gives one file.
    for (const char* name : {"set.csv", "set.sqlite"}) {
        prompts.saveFile = QString::fromStdString(out + name);
        form->ExportDataset();
    }
    const std::vector<uint8_t> trainings = qxtest::ReadBytes(out + "set-trainings.csv");
    const std::string text(trainings.begin(), trainings.end());
    // A heading line plus one line per selected training.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);
    EXPECT_NE(text.find("3.qxp,G,u3,"), std::string::npos);
    EXPECT_EQ(text.find("1.qxp"), std::string::npos);
    EXPECT_GT(qxtest::ReadBytes(out + "set.sqlite").size(), 0u);
    EXPECT_EQ(prompts.messages,
              (std::vector<std::string>{W("Экспортировано протоколов: 2\r\n") + out + "set.csv\r\n" + out +
                                            "set-trainings.csv",
                                        W("Экспортировано протоколов: 2\r\n") + out + "set.sqlite"}));
    prompts.messages.clear();
    // The folder does not exist, so writing fails and the error names only the file.
    prompts.saveFile = QString::fromStdString(out + "missing/set.csv");
    form->ExportDataset();
    EXPECT_EQ(prompts.messages, std::vector<std::string>{W("Ошибка при экспорте в файл \"set.csv\".")});
}

TEST_F(FormMainTest, ExportsNameADamagedParameterStore) {
    // Kept from a hostile run: a parameter store whose checksum fails, once exported with
    // empty parameters and no word about it.
    const std::string tests = ExtractFileDir(std::getenv("QUORIX_TEST_DATA"));
    qxtest::WriteBytes(folder + "damaged.qxp", qxtest::ReadBytes(tests + "fuzz/corpus/protocol/damaged-parameters"));
    form->FillProtocolList();
    ASSERT_EQ(form->ListedRows().size(), 1u);
    form->StringGridProtocols->setCurrentCell(0, 0);
    const std::string out = qxtest::MakeTempDir("damaged");
    const std::string warning = W("\r\nПротокол \"damaged.qxp\": хранилище параметров повреждено, параметры пусты.");
    prompts.saveFile = QString::fromStdString(out + "set.csv");
    form->ExportDataset();
    prompts.folder = QString::fromStdString(out);
    form->Export();
    // Both exports succeed and count the protocol, and each adds the warning about its empty
    // parameters.
    EXPECT_EQ(prompts.messages, (std::vector<std::string>{W("Экспортировано протоколов: 1\r\n") + out + "set.csv\r\n" +
                                                              out + "set-trainings.csv" + warning,
                                                          W("Экспортировано протоколов: 1\r\nПапка: ") + out + warning}));
}

TEST_F(FormMainTest, WindowTextsAndHints) {
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Quorix Protocols Viewer (version 0.3.7)"));
    EXPECT_EQ(form->BitBtnUnload->toolTip(),
              QStringLiteral("Выгрузить протоколы для передачи в другое место,\nнапример, для отправки по электронной почте."));
    // The View button is the default one, so Enter opens the current protocol.
    EXPECT_TRUE(form->BitBtnView->isDefault());
    EXPECT_TRUE(form->BitBtnDelete->text().isEmpty());
    EXPECT_FALSE(form->BitBtnDelete->icon().isNull());
    // Usual widths of the first four list columns in pixels.
    const int widths[] = {162, 189, 166, 168};
    for (int c = 0; c < 4; ++c) EXPECT_EQ(form->StringGridProtocols->columnWidth(c), widths[c]);
}

TEST(FormGroupName, EmptyNameKeepsTheDialogOpen) {
    TFormGroupName dialog;
    // Only spaces: OK keeps the dialog open and selects the text for the user to replace.
    dialog.SetGroupNameText("   ");
    dialog.show();
    dialog.BitBtnOK->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.EditGroupName->selectedText(), QStringLiteral("   "));
    dialog.SetGroupNameText(W("  Группа 7 "));
    dialog.BitBtnOK->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The name comes back trimmed of the spaces around it.
    EXPECT_EQ(dialog.GetGroupNameText(), W("Группа 7"));
}

// The exports never write over a selected protocol or another file of the system, asked
// or not: the forgotten name of a save dialog must not cost a protocol.
TEST_F(FormMainTest, ExportsRefuseASelectedProtocolOrAFileOfTheSystem) {
    const std::string first = Save("1.qxp", {"G", "u1", "c", "s", 45001});
    Save("2.qxp", {"G", "u2", "c", "s", 45002});
    const std::string other = qxtest::MakeTempDir("other");
    TQuorixScenario scenario;
    // A scenario file's bytes, so the export can tell a scenario from other files.
    qxtest::WriteBytes(other + "scenario.dat", scenario.SaveToBytes(TQuorixScenario::Version));
    const std::string report = "G_u1_c - s@" + DateTimeToFileText(45001) + ".csv";
    // A protocol copied under the name the first report would take; exporting must refuse to
    // replace it.
    qxtest::WriteBytes(other + report, qxtest::ReadBytes(first)); // a protocol under its report's name
    form->FillProtocolList();
    form->StringGridProtocols->selectAll();
    struct Case {
        std::string output;
        std::string kept;
        std::string message;
    } cases[] = {
        {first, first, W("Ошибка при экспорте в файл \"1.qxp\".\r\nФайл не заменён: это один из выбранных протоколов.")},
        {other + "scenario.dat", other + "scenario.dat",
         W("Ошибка при экспорте в файл \"scenario.dat\".\r\nФайл не заменён: это файл сценария.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        const std::vector<uint8_t> before = qxtest::ReadBytes(c.kept);
        prompts.messages.clear();
        prompts.saveFile = QString::fromStdString(c.output);
        form->ExportDataset();
        EXPECT_EQ(prompts.messages, std::vector<std::string>{c.message});
        EXPECT_EQ(qxtest::ReadBytes(c.kept), before);
    }
    prompts.messages.clear();
    prompts.folder = QString::fromStdString(other);
    // Two "yes" answers, yet no question is asked: a refusal comes before any overwrite question.
    prompts.answers = {true, true};
    form->Export();
    // The refused report is told, the others are written and counted.
    EXPECT_EQ(prompts.messages, (std::vector<std::string>{W("Ошибка при экспорте протокола \"") + report +
                                                              W("\".\r\nФайл не заменён: это файл протокола."),
                                                          W("Экспортировано протоколов: 1\r\nПапка: ") + other}));
    EXPECT_TRUE(prompts.questions.empty());
    // The protocol under the report's name is left untouched.
    EXPECT_EQ(qxtest::ReadBytes(other + report), qxtest::ReadBytes(first));
    EXPECT_TRUE(FileExists(other + "G_u2_c - s@" + DateTimeToFileText(45002) + ".csv")) << "the free name is written";
}
