// The settings dialog: options and folders, the scenario library and the protocol library.
#include "launcher/FolderDialog.h"
#include "launcher/FormSettings.h"
#include "launcher/ProtocolLibrary.h"
#include "launcher/ScenarioLibrary.h"
#include "ui/FormMessage.h"
#include "ui/FormProgress.h"
#include "ui/UiText.h"
#include "shared/FileUtil.h"
#include "shared/TimeUtil.h"
#include "shared/QXSettings.h"
#include "shared/QuorixProtocol.h"
#include "tests/launcher/ModalAnswerer.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>

using qx::Settings;
using qxtest::W;

namespace {

// Builds a QString from UTF-8 text, so the Cyrillic expectations compare with what the widgets
// hold.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Copies the characters of text into the byte vector that WriteBytes and ReadBytes use; for
// example, "old" gives {'o','l','d'}.
std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Gives the whole seconds of the last modification, or -1 when stat fails, for example on a
// missing file, so such a file never matches a real date.
int64_t ModificationSeconds(const std::string& path) {
    struct stat st {};
    return ::stat(qx::ToFsPath(path).c_str(), &st) == 0 ? st.st_mtim.tv_sec : -1;
}

// Sets the access time (first entry) and the modification time (second entry) to the same whole
// second. A relative path is taken from the working folder, and the result of the call is ignored.
void SetModificationSeconds(const std::string& path, int64_t seconds) {
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ::utimensat(AT_FDCWD, qx::ToFsPath(path).c_str(), times, 0);
}

// Only FinishTime is set, and the protocol list orders and labels its rows by it. An ASSERT inside
// a helper leaves only the helper, not the calling test.
void WriteFinishedProtocol(const std::string& path, double finishTime) {
    qx::TQuorixProtocol p;
    p.FinishTime = finishTime;
    ASSERT_TRUE(p.SaveToFile(path).Ok);
}

// Prompts that answer every question alike and note what they were given.
struct TRecordedPrompts {
    // Returned for every question, so one object answers all questions with yes or all with no.
    bool answer = false;
    std::vector<std::string> questions, messages;
    // Both callbacks capture this, so the TRecordedPrompts must outlive the prompts it returns.
    // The question callback records the text and then yields answer through the comma operator.
    qx::TLibraryPrompts Prompts() {
        return {[this](const std::string& q) { return questions.push_back(q), answer; },
                [this](const std::string& m) { messages.push_back(m); }};
    }
};

// ---- Scenario library -----------------------------------------------------------------

TEST(ScenarioLibrary, OnlyTheExactLowerCaseExtensionIsCopied) {
    // Four files differ only in the case and kind of their extension. Only the exactly lower-case
    // ".qxs" one may reach the library.
    const std::string source = qxtest::MakeTempDir("source");
    const std::string library = qxtest::MakeTempDir("library");
    for (const char* name : {"a@upper.QXS", "a@mixed.Qxs", "a@other.qxp", "a@right.qxs"})
        qxtest::WriteBytes(source + name, Bytes(name));
    TRecordedPrompts prompts;
    const int copied = qx::AddScenarioFiles({source + "a@upper.QXS", source + "a@mixed.Qxs", source + "a@other.qxp",
                                             source + "a@right.qxs"},
                                            library, prompts.Prompts());
    // The three others are skipped without any question, and the empty library gives no reason to
    // ask about overwriting.
    EXPECT_EQ(copied, 1);
    std::vector<std::string> listed;
    qx::ListFilesToStrings(listed, library + "*", true, false, false);
    EXPECT_EQ(listed, std::vector<std::string>{"a@right"});
    EXPECT_TRUE(prompts.questions.empty());
}

TEST(ScenarioLibrary, ExistingScenarioIsReplacedOnlyOnYesAndKeepsTheSourceDate) {
    const std::string source = qxtest::MakeTempDir("source");
    const std::string library = qxtest::MakeTempDir("library");
    const std::string name = W("Память@Шары.qxs");
    qxtest::WriteBytes(source + name, Bytes("new"));
    // The source gets a fixed past date, so a copy that kept the time of copying would fail the
    // final check.
    SetModificationSeconds(source + name, 1000000000);
    qxtest::WriteBytes(library + name, Bytes("old"));

    TRecordedPrompts no;
    // A no answer returns 0 and leaves the library file as it was.
    EXPECT_EQ(qx::AddScenarioFiles({source + name}, library, no.Prompts()), 0);
    EXPECT_EQ(qxtest::ReadBytes(library + name), Bytes("old"));
    ASSERT_EQ(no.questions.size(), 1u);
    // The question names the scenario without "@" and without the extension, and breaks its line
    // with "\r\n".
    EXPECT_EQ(no.questions[0], W("Сценарий \"ПамятьШары\" уже присутствует в списке.\r\nПерезаписать его?"));

    TRecordedPrompts yes;
    yes.answer = true;
    EXPECT_EQ(qx::AddScenarioFiles({source + name}, library, yes.Prompts()), 1);
    EXPECT_EQ(qxtest::ReadBytes(library + name), Bytes("new"));
    // The replaced file carries the source's modification time, 1000000000 seconds, not the time
    // of the copy.
    EXPECT_EQ(ModificationSeconds(library + name), 1000000000);
}

TEST(ScenarioLibrary, FailedCopyIsToldAndTheNextFileFollows) {
    const std::string source = qxtest::MakeTempDir("source");
    // The library path ends in two folders that do not exist yet, so the copy has to create them.
    const std::string library = qxtest::MakeTempDir("library") + "new/deeper/";
    qxtest::WriteBytes(source + "b@2.qxs", Bytes("b"));
    TRecordedPrompts prompts;
    // The first source file was never written. Its failure must not stop the second file, so the
    // count is 1.
    EXPECT_EQ(qx::AddScenarioFiles({source + "gone@1.qxs", source + "b@2.qxs"}, library, prompts.Prompts()), 1);
    // One message, naming only the file name of the failed source and the reason. No question is
    // asked.
    EXPECT_EQ(prompts.messages, std::vector<std::string>{W("Ошибка при копировании файла \"gone@1.qxs\".\r\nФайл или папка не найдены.")});
    EXPECT_TRUE(qx::FileExists(library + "b@2.qxs")); // missing folders were made
}

// ---- The dialog --------------------------------------------------------------------------

class SettingsDialogTest : public testing::Test {
  protected:
    // The data folder and the settings are reset, then fresh empty folders are stored, so the
    // dialog lists only the files each test writes.
    void SetUp() override {
        qx::RecomputeDataFolder();
        qx::FreeSettings(false);
        scenarios_ = qxtest::MakeTempDir("scenarios");
        protocols_ = qxtest::MakeTempDir("protocols");
        Settings().SetValue("ScenariosPath", scenarios_);
        Settings().SetValue("ProtocolsPath", protocols_);
    }
    // These are declared before form_, so they exist when form_ is built with their addresses, and
    // they are destroyed after it.
    std::string scenarios_, protocols_;
    qx::TFormMessage message_{nullptr, false};
    qx::TFormProgress progress_;
    // Declared last on purpose: it takes the addresses of message_ and progress_, which must
    // already be constructed.
    qx::TFormSettings form_{nullptr, &message_, &progress_};
};

TEST_F(SettingsDialogTest, FoldersAreStoredWithTheirSeparatorAndOptionsTakeTheirDefaults) {
    // This is checked before showing, with no FullScreen value stored yet, to see whether showing
    // overrides the box.
    form_.CheckBoxFullScreen->setChecked(true);
    form_.RunShowBehaviour();
    EXPECT_TRUE(form_.CheckBoxFullScreen->isChecked()); // no stored value: the box keeps its state
    // With nothing stored, AverageFPS starts checked.
    EXPECT_TRUE(form_.CheckBoxAverageFPS->isChecked());
    // The protocols group stays hidden until ShowProtocols is called.
    EXPECT_TRUE(form_.GroupBoxProtocols->isHidden());
    // The scenarios edit shows the folder from SetUp, converted from system text.
    EXPECT_EQ(form_.DirectoryEditScenarios->text(), qx::FromSystemText(scenarios_));

    // A picked folder shows its separator at once; a typed one gets it when stored.
    form_.DirectoryEditProtocols->SetPicker([](QWidget*, const QString&, const QString&) {
        return U("/tmp/Протоколы");
    });
    form_.DirectoryEditProtocols->Pick();
    // The picker returned the folder without a separator, and Pick added the "/".
    EXPECT_EQ(form_.DirectoryEditProtocols->text(), U("/tmp/Протоколы/"));
    // A typed folder has no separator yet. It gets one only when the settings are stored.
    form_.DirectoryEditScenarios->setText(U("/tmp/Мои сценарии"));
    form_.CheckBoxAverageFPS->setChecked(false);
    form_.reject(); // Esc stores as well
    EXPECT_EQ(Settings().GetValue("ScenariosPath"), W("/tmp/Мои сценарии/"));
    EXPECT_EQ(Settings().GetValue("ProtocolsPath"), W("/tmp/Протоколы/"));
    // FullScreen is now stored as true, taken from the box state set before showing.
    EXPECT_TRUE(Settings().GetBool("FullScreen", false));
    EXPECT_FALSE(Settings().GetBool("AverageFPS", true));

    // A cancelled pick leaves the text.
    form_.DirectoryEditProtocols->SetPicker([](QWidget*, const QString&, const QString&) { return QString(); });
    form_.DirectoryEditProtocols->Pick();
    EXPECT_EQ(form_.DirectoryEditProtocols->text(), U("/tmp/Протоколы/"));
}

TEST_F(SettingsDialogTest, ScreenGeometryIsEmptyUntilGivenAndClearedWhenEmptied) {
    form_.RunShowBehaviour();
    // With no geometry stored, both edits start empty rather than showing zeros.
    EXPECT_TRUE(form_.EditScreenWidth->text().isEmpty());
    EXPECT_TRUE(form_.EditViewingDistance->text().isEmpty());
    form_.accept();
    for (const char* name : {"ScreenWidthCm", "ViewingDistanceCm", "ScreenWidthPixels"})
        EXPECT_FALSE(Settings().HasName(name)) << name; // nothing new for older programs to meet

    // A comma is taken as the decimal mark: "34,5" is stored as 34.5.
    form_.EditScreenWidth->setText(U("34,5"));
    form_.EditViewingDistance->setText(U("60"));
    form_.accept();
    const qx::TScreenGeometry screen = qx::ScreenGeometryOf(Settings());
    EXPECT_DOUBLE_EQ(screen.WidthCm, 34.5);
    EXPECT_DOUBLE_EQ(screen.DistanceCm, 60);
    // The pixel width is not typed. It is filled in from the screen on accept.
    EXPECT_GT(screen.WidthPixels, 0); // the screen the dialog is on
    // The edit is cleared without accepting, so showing again reloads "34,5" from the settings,
    // written with a comma.
    form_.EditScreenWidth->clear();
    form_.RunShowBehaviour();
    EXPECT_EQ(form_.EditScreenWidth->text(), U("34,5"));
    EXPECT_EQ(form_.EditViewingDistance->text(), U("60"));

    // Clearing only one of the two values and accepting removes that name. The whole geometry then
    // no longer counts as known.
    form_.EditViewingDistance->clear();
    form_.accept();
    EXPECT_FALSE(qx::ScreenGeometryOf(Settings()).Known());
    EXPECT_FALSE(Settings().HasName("ViewingDistanceCm"));
}

TEST_F(SettingsDialogTest, ScenarioListShowsEveryFileAndRemovesTheSelectedOnes) {
    // Three scenarios named with "@" and one plain name. All four are listed and counted in the
    // title.
    for (const char* name : {"a@1", "a@2", "a@3", "plain"}) qxtest::WriteBytes(scenarios_ + name + ".qxs", Bytes(name));
    form_.RunShowBehaviour();
    ASSERT_EQ(form_.ListBoxScenarios->count(), 4);
    EXPECT_EQ(form_.GroupBoxScenarios->title(), U(" Сценарии (4): "));

    // Rows 1 and 2 hold "a@2" and "a@3", as the file checks below confirm.
    form_.ListBoxScenarios->item(1)->setSelected(true);
    form_.ListBoxScenarios->item(2)->setSelected(true);
    // The next modal question is answered with "Да", and the texts shown are collected.
    qxtest::TModalAnswerer answerer({U("Да")});
    form_.RemoveScenarios();
    EXPECT_EQ(answerer.Seen(), QStringList{U("Вы уверены, что хотите удалить выбранные сценарии?")});
    EXPECT_TRUE(qx::FileExists(scenarios_ + "a@1.qxs"));
    EXPECT_FALSE(qx::FileExists(scenarios_ + "a@2.qxs"));
    EXPECT_FALSE(qx::FileExists(scenarios_ + "a@3.qxs"));
    ASSERT_EQ(form_.ListBoxScenarios->count(), 2);
    // The items show names without ".qxs". After the removal, "plain" moves up to row 1.
    EXPECT_EQ(form_.ListBoxScenarios->item(1)->text(), U("plain"));
    EXPECT_EQ(form_.GroupBoxScenarios->title(), U(" Сценарии (4): ")); // the count is not redone
}

TEST_F(SettingsDialogTest, EditAndNewStartTheEditorOnTheSelectedFileOrANewScenario) {
    // Cyrillic names with "@" check that the editor gets the file-system form of the path.
    for (const char* name : {"Категория@Первый", "Категория@Второй"})
        qxtest::WriteBytes(scenarios_ + W(name) + ".qxs", Bytes(name));
    std::vector<std::vector<std::string>> started;
    bool starts = true;
    // Records each argument list the editor would get. It reports a start only while starts is
    // true.
    form_.SetEditorStarter([&](const std::vector<std::string>& args) { return started.push_back(args), starts; });
    form_.RunShowBehaviour();
    // With no current row, EditScenario neither starts the editor nor asks anything.
    form_.EditScenario(); // nothing selected: nothing starts
    EXPECT_TRUE(started.empty());
    form_.ListBoxScenarios->setCurrentRow(1);
    form_.EditScenario();
    form_.NewScenario();
    ASSERT_EQ(started.size(), 2u);
    // The single argument is the full path, rebuilt from the item text plus ".qxs", and it names
    // an existing file.
    EXPECT_EQ(started[0], std::vector<std::string>{scenarios_ + qx::ToSystemText(form_.ListBoxScenarios->item(1)->text()) + ".qxs"});
    EXPECT_TRUE(qx::FileExists(started[0][0]));
    EXPECT_EQ(started[1], std::vector<std::string>{"--new"});

    // A failed start is reported in a message. The answerer has no buttons to press, so it only
    // collects the text.
    starts = false;
    qxtest::TModalAnswerer answerer;
    form_.NewScenario();
    EXPECT_EQ(answerer.Seen(), QStringList{U("Не удалось запустить редактор сценариев.")});
}

TEST_F(SettingsDialogTest, EmptyProtocolsFolderGivesAnEmptyRow) {
    form_.RunShowBehaviour();
    form_.ShowProtocols();
    EXPECT_FALSE(form_.GroupBoxProtocols->isHidden());
    // With the list shown, the load button is hidden.
    EXPECT_TRUE(form_.BitBtnLoadProtocols->isHidden());
    EXPECT_EQ(form_.GroupBoxProtocols->title(), U(" Протоколы (0): "));
    // An empty folder still gives one row, and the header gives the date column its label.
    ASSERT_EQ(form_.StringGridProtocols->rowCount(), 1);
    EXPECT_EQ(form_.StringGridProtocols->horizontalHeaderItem(0)->text(), U("Дата и время:"));
    // The empty row yields no protocol path.
    EXPECT_TRUE(form_.SelectedProtocolPaths().empty());
    // After listing, the form is enabled again and the progress window is hidden.
    EXPECT_TRUE(form_.isEnabled());
    EXPECT_TRUE(progress_.isHidden());

    // Deleting with only the empty row selected touches nothing and lists again.
    qxtest::TModalAnswerer answerer({U("Да")});
    form_.DeleteSelectedProtocols();
    EXPECT_EQ(form_.GroupBoxProtocols->title(), U(" Протоколы (0): "));
}

TEST_F(SettingsDialogTest, ProtocolsAreListedNewestFirstAndTheCurrentRowIsKept) {
    // The finish times put b after a, and c is not a protocol at all.
    WriteFinishedProtocol(protocols_ + "a.qxp", 46000.25);
    WriteFinishedProtocol(protocols_ + "b.qxp", 46001.5);
    qxtest::WriteBytes(protocols_ + "c.qxp", Bytes("not a protocol"));
    form_.ShowProtocols();
    // The unreadable c.qxp is neither counted nor listed, so 2 rows remain.
    EXPECT_EQ(form_.GroupBoxProtocols->title(), U(" Протоколы (2): "));
    ASSERT_EQ(form_.StringGridProtocols->rowCount(), 2);
    // Row 0 is b, the later finish time, labelled with its date and time.
    EXPECT_EQ(form_.StringGridProtocols->item(0, 0)->text(),
              U("Протокол от ") + qx::FromSystemText(qx::DateTimeToText(46001.5)));
    // Hidden column 1 holds the full path and hidden column 2 the finish time, written with a
    // decimal comma: 46000.25 shows as "46000,25".
    EXPECT_EQ(form_.StringGridProtocols->item(0, 1)->text(), qx::FromSystemText(protocols_ + "b.qxp"));
    EXPECT_EQ(form_.StringGridProtocols->item(1, 2)->text(), U("46000,25"));
    EXPECT_TRUE(form_.StringGridProtocols->isColumnHidden(1));
    EXPECT_TRUE(form_.StringGridProtocols->isColumnHidden(2));

    // A newer protocol comes in above; the row the user was on stays current.
    form_.StringGridProtocols->setCurrentCell(1, 0);
    WriteFinishedProtocol(protocols_ + "d.qxp", 46002.0);
    // d finishes last, so it takes row 0 and pushes a.qxp from row 1 to row 2. The current row
    // follows the file, not the row index.
    form_.FillProtocols();
    ASSERT_EQ(form_.StringGridProtocols->rowCount(), 3);
    EXPECT_EQ(form_.StringGridProtocols->currentRow(), 2);
    // The selected paths come from the hidden column of the current row.
    EXPECT_EQ(form_.SelectedProtocolPaths(), std::vector<std::string>{protocols_ + "a.qxp"});
}

TEST_F(SettingsDialogTest, UnloadAnsweredNoForTheExistingOneReportsOne) {
    WriteFinishedProtocol(protocols_ + "a.qxp", 46000.0);
    WriteFinishedProtocol(protocols_ + "b.qxp", 46001.0);
    const std::string target = qxtest::MakeTempDir("target");
    // a.qxp already exists in the target with other content, so unloading it needs a question.
    qxtest::WriteBytes(target + "a.qxp", Bytes("kept"));
    QString title;
    form_.SetFolderPicker([&](QWidget*, const QString& t, const QString&) {
        title = t;
        // MakeTempDir ends with a separator, and dropping the last character gives the folder as a
        // picker returns it.
        return qx::FromSystemText(target.substr(0, target.size() - 1)); // as pickers give it, no separator
    });
    form_.ShowProtocols();
    // Both rows are selected, so a and b are unloaded.
    form_.StringGridProtocols->selectAll();

    // The first answer refuses to overwrite a.qxp, and the second closes the report.
    qxtest::TModalAnswerer answerer({U("Нет"), U("OK")});
    form_.UnloadSelectedProtocols();
    EXPECT_EQ(title, U("Quorix Protocol Viewer"));
    // The overwrite question breaks its line with "\n", not "\r\n" as the scenario question does,
    // and the report counts only b.
    EXPECT_EQ(answerer.Seen(), (QStringList{U("Протокол \"a.qxp\" уже присутствует в списке.\nПерезаписать его?"),
                                            U("Выгружено протоколов: 1")}));
    EXPECT_EQ(qxtest::ReadBytes(target + "a.qxp"), Bytes("kept"));
    // b is copied byte for byte, while a keeps the target's own content.
    EXPECT_EQ(qxtest::ReadBytes(target + "b.qxp"), qxtest::ReadBytes(protocols_ + "b.qxp"));
}

TEST_F(SettingsDialogTest, DeleteMovesTheSelectedProtocolsToTheTrash) {
    WriteFinishedProtocol(protocols_ + "a.qxp", 46000.0);
    WriteFinishedProtocol(protocols_ + "b.qxp", 46001.0);
    WriteFinishedProtocol(protocols_ + "c.qxp", 46002.0);
    // A new user may have no data home yet; the trash must still be the user's own.
    std::filesystem::remove_all(qxtest::TestHome() + "/.local");
    form_.ShowProtocols();
    // Newest first gives c, b, a, so rows 1 to 2 of column 0 select b and a.
    form_.StringGridProtocols->setRangeSelected(QTableWidgetSelectionRange(1, 0, 2, 0), true);

    {
        qxtest::TModalAnswerer no({U("Нет")});
        form_.DeleteSelectedProtocols();
        // After a no, every row is still listed.
        EXPECT_EQ(form_.StringGridProtocols->rowCount(), 3);
    }

    // The same two rows are selected again before the second try.
    form_.StringGridProtocols->clearSelection();
    form_.StringGridProtocols->setRangeSelected(QTableWidgetSelectionRange(1, 0, 2, 0), true);
    qxtest::TModalAnswerer yes({U("Да")});
    form_.DeleteSelectedProtocols();
    EXPECT_EQ(yes.Seen(), QStringList{U("Вы уверены, что хотите удалить выделенные протоколы?")});
    EXPECT_TRUE(qx::FileExists(protocols_ + "c.qxp"));
    EXPECT_FALSE(qx::FileExists(protocols_ + "b.qxp"));
    EXPECT_FALSE(qx::FileExists(protocols_ + "a.qxp"));
    // The trash follows the freedesktop layout: the files go to files/, and each gets a .trashinfo
    // record in info/.
    const std::string trash = qxtest::TestHome() + "/.local/share/Trash/";
    EXPECT_TRUE(qx::FileExists(trash + "files/a.qxp"));
    EXPECT_TRUE(qx::FileExists(trash + "files/b.qxp"));
    EXPECT_TRUE(qx::FileExists(trash + "info/b.qxp.trashinfo"));
    // Only c.qxp remains, and the title count is redone after deleting.
    EXPECT_EQ(form_.GroupBoxProtocols->title(), U(" Протоколы (1): "));
}

} // namespace

// ---- Folders that cannot be shown or do not exist yet ------------------------------------------

// Stand-in desktop tools on the PATH: xdg-mime names `handler` for folders, xdg-open notes
// what it was asked to open.
class FakeDesktopTools {
  public:
    // Both scripts go into a fresh folder that is put first on PATH, so they are found before the
    // system's xdg-mime and xdg-open.
    explicit FakeDesktopTools(const std::string& handler) : bin_(qxtest::MakeTempDir("bin")) {
        Script("xdg-mime", "echo '" + handler + "'");
        // Written aside and renamed, so the test never reads a half-written note.
        Script("xdg-open", "echo \"$1\" > '" + bin_ + "opened.part' && mv '" + bin_ + "opened.part' '" + bin_ + "opened'");
        // The old PATH is saved so the destructor can restore it.
        savedPath_ = std::getenv("PATH");
        setenv("PATH", (bin_ + ":" + savedPath_).c_str(), 1);
    }
    ~FakeDesktopTools() { setenv("PATH", savedPath_.c_str(), 1); }
    // Polls every 50 ms, up to waitMs / 50 times (5000 gives up to 100), for the note. It returns
    // the note's text, newline included, or an empty string.
    std::string Opened(int waitMs) const {
        for (int i = 0; i < waitMs / 50 && !std::filesystem::exists(bin_ + "opened"); ++i)
            QTest::qWait(50);
        const std::vector<uint8_t> b = std::filesystem::exists(bin_ + "opened") ? qxtest::ReadBytes(bin_ + "opened")
                                                                                : std::vector<uint8_t>{};
        return {b.begin(), b.end()};
    }

  private:
    // Writes a shell script with the body on one line and gives the owner read, write and execute
    // rights.
    void Script(const std::string& name, const std::string& body) {
        qxtest::WriteBytes(bin_ + name, Bytes("#!/bin/sh\n" + body + "\n"));
        std::filesystem::permissions(bin_ + name, std::filesystem::perms::owner_all);
    }
    std::string bin_, savedPath_;
};

TEST_F(SettingsDialogTest, OpenSaysWhenNoProgramShowsFolders) {
    const struct {
        const char* handler;
        bool told;
    } cases[] = {{"", true}, {"files.desktop", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.handler);
        // Scoped to each case, so PATH is restored before the next one.
        FakeDesktopTools tools(c.handler);
        // The folder inside a fresh temp folder does not exist yet, which tests that opening it
        // creates it.
        const std::string folder = qxtest::MakeTempDir("open") + "new/";
        form_.DirectoryEditScenarios->setText(qx::FromSystemText(folder));
        qxtest::TModalAnswerer answerer;
        form_.BitBtnOpenScenariosDirectory->click();
        EXPECT_TRUE(std::filesystem::is_directory(folder)); // made before it is shown
        if (c.told) {
            // The message shows the folder with its trailing separator.
            EXPECT_EQ(answerer.Seen(), QStringList{U("Нет программы, которая может открыть каталог\n") +
                                                   qx::FromSystemText(folder)});
        } else {
            EXPECT_TRUE(answerer.Seen().isEmpty());
            // xdg-open gets the folder without the trailing separator, so the note is searched for
            // that form.
            EXPECT_NE(tools.Opened(5000).find(folder.substr(0, folder.size() - 1)), std::string::npos);
        }
    }
}

TEST_F(SettingsDialogTest, PickerCreatesAMissingFolderOnlyAfterYes) {
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        // "a/b" under a fresh temp folder does not exist, so accepting it leads to the create
        // question.
        const std::string folder = qxtest::MakeTempDir("pick") + "a/b";
        // The edit holds the missing folder: the picker opens with it typed in.
        form_.DirectoryEditScenarios->setText(qx::FromSystemText(folder));
        QString question;
        // A zero timer fires from the event loop that the modal picker runs, so the dialog is
        // already up when this code looks for it.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<qx::TFolderDialog*>(QApplication::activeModalWidget());
            // An ASSERT failing inside this lambda leaves only the lambda. Pick would then wait
            // for the dialog.
            ASSERT_NE(dialog, nullptr);
            qxtest::TModalAnswerer answerer({yes ? U("Да") : U("Нет")});
            dialog->accept();
            question = answerer.Seen().value(0);
            // After a no, the dialog can still be open, and rejecting it lets Pick return.
            if (dialog->isVisible()) dialog->reject();
        });
        form_.DirectoryEditScenarios->Pick();
        EXPECT_EQ(question, U("Каталог \"") + qx::FromSystemText(folder) + U("\" не существует.\nСоздать его?"));
        EXPECT_EQ(std::filesystem::is_directory(folder), yes);
        // Only a created folder gains the separator. After a no, the edit keeps the text as typed.
        EXPECT_EQ(form_.DirectoryEditScenarios->text(), qx::FromSystemText(yes ? folder + "/" : folder));
    }
}
