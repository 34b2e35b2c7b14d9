// The main window, the results dialog and the program's start-up, offscreen.
#include "launcher/FormLauncherMain.h"
#include "launcher/FormTrainingResults.h"
#include "shared/FormatSettings.h"
#include "launcher/LauncherApp.h"
#include "launcher/SingleInstance.h"
#include "ui/FormMessage.h"
#include "ui/UiText.h"
#include "shared/FileUtil.h"
#include "shared/QXSettings.h"
#include "shared/QuorixScenario.h"
#include "tests/launcher/ModalAnswerer.h"
#include "tests/launcher/StandInProgram.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

using qx::FromSystemText;
using qx::Settings;
using qx::ToSystemText;
using qxtest::W;

namespace {

// The test literals are UTF-8, and fromUtf8 keeps the Cyrillic intact for comparison with widget
// texts.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Writes a minimal scenario whose set values are the priming font, the phrase font and the
// description, so each test can steer the missing-fonts list and the shown text.
void WriteScenario(const std::string& path, const char* primingFont, const std::string& description = {}) {
    qx::TQuorixScenario s;
    s.Parameters.SetValue("sPrimingFontName", primingFont);
    s.StagePhrases.PhraseSettings.SetValue("sFontName", "DejaVu Sans");
    s.Description = description;
    s.SaveToFile(path);
}

// Answers the next modal dialog: gives its visible texts to look and closes it.
void AnswerNextModal(std::function<void(QWidget*)> look) {
    // The timer lives on the heap and removes itself through deleteLater once it finds the modal;
    // it polls every 20 ms because the modal opens inside the blocking call that follows.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, look] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            poll->stop();
            poll->deleteLater();
            // look runs before close, so the dialog's labels are read while it is still on screen.
            look(modal);
            modal->close();
        }
    });
    poll->start(20);
}

// Collects the texts of labels that are not explicitly hidden, in findChildren order, so a joined
// string depends on the dialog's child order.
QStringList VisibleLabels(QWidget* w) {
    QStringList texts;
    for (QLabel* l : w->findChildren<QLabel*>())
        if (!l->isHidden()) texts << l->text();
    return texts;
}

class FormMainTest : public testing::Test {
  protected:
    // Every test starts from fresh settings and its own scenario folder named in ScenariosPath, so
    // remembered choices from one test cannot leak into the next.
    void SetUp() override {
        qx::RecomputeDataFolder();
        qx::FreeSettings(false);
        folder_ = qxtest::MakeTempDir("scenarios");
        Settings().SetValue("ScenariosPath", folder_);
    }
    void Add(const char* utf8Name, const char* font = "DejaVu Sans", const std::string& description = {}) {
        // The file name is the converted name plus .qxs, and the part before '@' becomes the
        // category.
        WriteScenario(folder_ + W(utf8Name) + ".qxs", font, description);
    }
    std::string folder_;
};

TEST_F(FormMainTest, FillingKeepsTheRememberedCategoryAndScenario) {
    // Case is ignored when grouping, and the first spelling is kept: A@1, A@2 and a@4 share one
    // category, b has another, and the all-categories entry makes 3.
    Add("A@1");
    Add("A@2");
    Add("b@3");
    Add("a@4");
    // ' a ', with spaces and in lower case, still picks 'A', and the setting is rewritten to the
    // spelling shown.
    Settings().SetValue("PlayerLastScenarioCategoryName", " a ");
    Settings().SetValue("PlayerLastScenarioName", "A@2");
    qx::TFormLauncherMain form;
    form.RunShowBehaviour();
    form.RunShowBehaviour(); // filled again over a filled list, as after the settings dialog
    EXPECT_EQ(form.ComboBoxScenarioCategory->count(), 3);
    EXPECT_EQ(form.ComboBoxScenarioCategory->currentText(), U("A"));
    ASSERT_EQ(form.ListBoxScenarios->count(), 2); // "a@4" is another spelling
    EXPECT_EQ(form.ListBoxScenarios->currentItem()->text(), U("A@2"));
    // The caption counts all 4 scenario files, not only the two listed.
    EXPECT_EQ(form.GroupBoxScenario->title(), U(" Сценарии (всего 4): "));
    EXPECT_EQ(Settings().GetValue("PlayerLastScenarioCategoryName"), "A");
    EXPECT_EQ(Settings().GetValue("PlayerLastScenarioName"), "A@2");
}

// Neither remembered name exists, so the all-categories entry at index 0 and the first row are
// chosen and written back to the settings.
TEST_F(FormMainTest, VanishedSelectionsFallBackToAllCategoriesAndTheFirstScenario) {
    Add("b@2");
    Add("a@1");
    Settings().SetValue("PlayerLastScenarioCategoryName", "gone");
    Settings().SetValue("PlayerLastScenarioName", "gone@x");
    qx::TFormLauncherMain form;
    form.RunShowBehaviour();
    EXPECT_EQ(form.ComboBoxScenarioCategory->currentIndex(), 0);
    EXPECT_EQ(Settings().GetValue("PlayerLastScenarioCategoryName"), W("<Все категории>"));
    ASSERT_EQ(form.ListBoxScenarios->count(), 2);
    EXPECT_EQ(form.ListBoxScenarios->currentRow(), 0);
    EXPECT_EQ(Settings().GetValue("PlayerLastScenarioName"), ToSystemText(form.ListBoxScenarios->item(0)->text()));

    // The user picks a category: it is remembered and only its scenarios are listed.
    form.ComboBoxScenarioCategory->setCurrentIndex(form.ComboBoxScenarioCategory->findText(U("b")));
    EXPECT_EQ(Settings().GetValue("PlayerLastScenarioCategoryName"), "b");
    ASSERT_EQ(form.ListBoxScenarios->count(), 1);
    // Changing the category picks the first scenario of the new list and remembers it.
    EXPECT_EQ(Settings().GetValue("PlayerLastScenarioName"), "b@2");
}

// A folder that does not exist gives only the all-categories entry, an empty list and an empty
// description.
TEST_F(FormMainTest, EmptyFolderShowsNothingToStart) {
    Settings().SetValue("ScenariosPath", folder_ + "missing/");
    qx::TFormLauncherMain form;
    form.RunShowBehaviour();
    form.LoadScenarioDescription();
    EXPECT_EQ(form.ComboBoxScenarioCategory->count(), 1);
    EXPECT_EQ(form.ListBoxScenarios->count(), 0);
    EXPECT_EQ(form.GroupBoxScenario->title(), U(" Сценарии (всего 0): "));
    EXPECT_TRUE(form.RichEditScenarioDescription->toPlainText().isEmpty());
}

TEST_F(FormMainTest, DescriptionLoadsAfterTheDelayWithTheMissingFonts) {
    Add("a@plain", "DejaVu Sans", "{\\rtf1\\ansi Hello \\b world\\b0}");
    Add("a@fonts", "NoSuchFontQx");
    Add("a@alias", "Arial"); // not installed, but the system gives Liberation Sans for it by name
    // Five bytes that are no scenario file, used to reach the text shown when loading fails.
    qxtest::WriteBytes(folder_ + "a@broken.qxs", {1, 2, 3, 4, 5});
    qx::TFormLauncherMain form;
    form.RunShowBehaviour();

    // Selecting starts the description timer; the loop pumps events until it fires or 2 s pass,
    // and at least 100 ms must elapse first.
    auto select = [&](const char* name) {
        form.ListBoxScenarios->setCurrentItem(form.ListBoxScenarios->findItems(U(name), Qt::MatchExactly).value(0));
        ASSERT_TRUE(form.TimerLoadScenarioDescription.isActive());
        QElapsedTimer clock;
        clock.start();
        while (form.TimerLoadScenarioDescription.isActive() && clock.elapsed() < 2000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_GE(clock.elapsed(), 100); // not at once: the delay lets quick browsing pass
    };

    select("a@plain");
    EXPECT_EQ(form.RichEditScenarioDescription->toPlainText(), U("Hello world"));
    // With no missing fonts the editor is 389 px high; with the missed-fonts label and list shown
    // it shrinks to 281, giving them 108 px.
    EXPECT_EQ(form.RichEditScenarioDescription->height(), 389);
    EXPECT_TRUE(form.LabelMissedFonts->isHidden());
    EXPECT_TRUE(form.ListBoxMissedFonts->isHidden());

    select("a@fonts");
    EXPECT_EQ(form.RichEditScenarioDescription->height(), 281);
    EXPECT_FALSE(form.LabelMissedFonts->isHidden());
    ASSERT_EQ(form.ListBoxMissedFonts->count(), 1);
    EXPECT_EQ(form.ListBoxMissedFonts->item(0)->text(), U("NoSuchFontQx"));

    select("a@alias");
    // Arial resolves to an installed substitute by name, so it is not listed as missing.
    EXPECT_TRUE(form.ListBoxMissedFonts->isHidden());

    select("a@broken");
    // A failed load leaves the form's scenario empty instead of keeping the previous one.
    EXPECT_TRUE(form.Scenario.IsEmpty());
    // The description's place says why the scenario does not read.
    EXPECT_TRUE(form.RichEditScenarioDescription->toPlainText().startsWith(U("Сценарий не читается: ")))
        << form.RichEditScenarioDescription->toPlainText().toStdString();
}

// The slash is dropped without moving the caret, so the text is unchanged and the caret stays at
// 2; a later 'x' goes in at 2, moves the caret to 3, and the name is stored as typed.
TEST_F(FormMainTest, TypedSlashIsRemovedAndTheCaretStaysPut) {
    qx::TFormLauncherMain form;
    form.EditUser->setText(U("Иван"));
    form.EditUser->setCursorPosition(2);
    QTest::keyClick(form.EditUser, Qt::Key_Slash, Qt::NoModifier);
    EXPECT_EQ(form.EditUser->text(), U("Иван"));
    EXPECT_EQ(form.EditUser->cursorPosition(), 2);
    QTest::keyClicks(form.EditUser, U("x"));
    EXPECT_EQ(form.EditUser->text(), U("Ивxан"));
    EXPECT_EQ(form.EditUser->cursorPosition(), 3);
    EXPECT_EQ(Settings().GetValue("UserName"), W("Ивxан"));
}

TEST_F(FormMainTest, ShrinkingSnapsBackAndThePanelStaysCentred) {
    qx::TFormLauncherMain form;
    form.show();
    form.resize(1000, 801);
    QApplication::processEvents();
    // At 1000x801 the panel sits at (100,100), centred in the window.
    EXPECT_EQ(form.PanelMain->pos(), QPoint(100, 100));
    // Shrinking below 800x600 is undone, so the window ends up at least that size.
    form.resize(700, 500);
    QApplication::processEvents();
    EXPECT_GE(form.width(), 800);
    EXPECT_GE(form.height(), 600);
}

// With no scenario loaded, starting runs nothing but still writes the settings file.
TEST_F(FormMainTest, StartWithoutALoadedScenarioOnlySaves) {
    qx::TFormLauncherMain form;
    int runs = 0;
    // The comma expression counts the call and then reports success.
    form.SetTrainingProgram("unused", [&](const std::string&, const std::string&) { return ++runs, true; });
    form.RunShowBehaviour();
    form.StartSingle();
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(qx::FileExists(qx::SettingsFileName()));
}

TEST_F(FormMainTest, StartLoadsAPendingChoiceAndShowsTheOutcome) {
    Add("a@1");
    Add("a@2");
    qx::TFormLauncherMain form;
    qx::TFormMessage message(nullptr, false);
    qx::TFormTrainingResults results(&form);
    form.SetDialogs(&message, nullptr, &results);
    form.RunShowBehaviour();
    form.LoadScenarioDescription(); // a@1 loaded
    form.ListBoxScenarios->setCurrentRow(1); // a@2 chosen, its load still pending

    std::string argument;
    form.SetTrainingProgram("unused", [&](const std::string&, const std::string& arg) {
        argument = arg;
        qx::WriteHandBack("+");
        return true;
    });
    QString shown;
    AnswerNextModal([&](QWidget* w) { shown = VisibleLabels(w).join("|"); });
    form.StartSingle();
    // The argument is the pending a@2 in double quotes, so StartSingle loaded the pending choice
    // before running.
    EXPECT_EQ(argument, "\"a@2\"");
    EXPECT_EQ(shown, U("Тренировка завершена."));
    // After the run the window is not left minimised.
    EXPECT_FALSE(form.windowState() & Qt::WindowMinimized);

    // A protocol named in the hand-back gives the results dialog.
    const std::string protocols = qxtest::MakeTempDir("protocols");
    Settings().SetValue("ProtocolsPath", protocols);
    qxtest::WriteProtocol(protocols + "p.qxp", 6, 10, 6, 6);
    // '-p.qxp' reads as interrupted with protocol p.qxp, so the results dialog opens instead of
    // the plain message.
    form.SetTrainingProgram("unused", [&](const std::string&, const std::string&) {
        qx::WriteHandBack("-p.qxp");
        return true;
    });
    AnswerNextModal([&](QWidget* w) {
        EXPECT_EQ(w, &results);
        shown = VisibleLabels(w).join("|") + "|" + results.BitBtnOK->text();
    });
    form.StartSingle();
    // No status lines are expected, as in the TooFewViewed row below, here under the interrupted
    // heading.
    EXPECT_EQ(shown, U("Тренировка была прервана.|Процент корректного выбора:|0,00 %|Принято!"));
}

// One row of the results table: the outcome and figures passed to Setup, and the expected visible
// texts.
struct TResultsCase {
    const char* label;
    qx::TRunOutcome outcome;
    qx::TTrainingFigures figures;
    const char* texts; // visible labels and the button, "|"-joined
};

// gtest calls this overload to print a failing parameter, so the report shows its label instead of
// raw bytes.
void PrintTo(const TResultsCase& c, std::ostream* os) { *os << c.label; }

class ResultsDialogTable : public testing::TestWithParam<TResultsCase> {};

// LabelViewedBallsCount stays hidden in every row, even where a viewed count is given.
TEST_P(ResultsDialogTable, ShowsShareRankAndButton) {
    const TResultsCase& c = GetParam();
    qx::TFormTrainingResults dialog;
    dialog.Setup(c.outcome, c.figures);
    EXPECT_EQ(VisibleLabels(&dialog).join("|") + "|" + dialog.BitBtnOK->text(), U(c.texts));
    EXPECT_TRUE(dialog.LabelViewedBallsCount->isHidden());
}

// The last two figures follow RankIndex: 1 of 2 gives index 4 (Пятиклашка), 2 of 3 gives 6
// (Курсант), and 4 of 4 and 19 of 20 both give 9 (Аватар); each instance is named after its label.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResultsDialogTable,
    testing::Values(
        TResultsCase{"All", qx::TRunOutcome::Finished, {5, 0, 1.0f, 4, 4},
                     "Тренировка завершена!|Процент корректного выбора:|100,00 %|Ваш статус:|Аватар|Так-то лучше!"},
        TResultsCase{"None", qx::TRunOutcome::Finished, {5, 0, 0.0f, 0, 3},
                     "Тренировка завершена!|Процент корректного выбора:|0,00 %|Ваш статус:|Новорожденный|Няк!"},
        TResultsCase{"Half", qx::TRunOutcome::Finished, {5, 0, 0.5f, 1, 2},
                     "Тренировка завершена!|Процент корректного выбора:|50,00 %|Ваш статус:|Пятиклашка|Буду лучше "
                     "учиться!"},
        TResultsCase{"NinetyFive", qx::TRunOutcome::Finished, {5, 0, 0.95f, 19, 20},
                     "Тренировка завершена!|Процент корректного выбора:|95,00 %|Ваш статус:|Аватар|Так-то лучше!"},
        TResultsCase{"TwoThirds", qx::TRunOutcome::Interrupted, {5, 0, 2.0f / 3.0f, 2, 3},
                     "Тренировка была прервана.|Процент корректного выбора:|66,67 %|Ваш статус:|Курсант|Будет "
                     "лучше!"},
        TResultsCase{"TooFewViewed", qx::TRunOutcome::Finished, {6, 10, 0.0f, 6, 6},
                     "Тренировка не завершена!|Процент корректного выбора:|0,00 %|Принято!"}),
    [](const testing::TestParamInfo<TResultsCase>& p) { return std::string(p.param.label); });

// With a minimum of 10 the label reads '6 из 10'; a minimum of 0 drops the 'из' part.
TEST(ResultsDialog, ViewedCountNamesTheMinimumOnlyWhenThereIsOne) {
    qx::TFormTrainingResults dialog;
    dialog.Setup(qx::TRunOutcome::Finished, {6, 10, 0.0f, 0, 0});
    EXPECT_EQ(dialog.LabelViewedBallsCount->text(), U("Просмотрено элементов: 6 из 10"));
    dialog.Setup(qx::TRunOutcome::Finished, {6, 0, 0.0f, 0, 0});
    EXPECT_EQ(dialog.LabelViewedBallsCount->text(), U("Просмотрено элементов: 6"));
}

// The share is shown, not stored: it takes the locale's decimal separator.
TEST(ResultsDialog, TheShareFollowsTheDecimalSeparator) {
    qx::TFormTrainingResults dialog;
    qx::FormatSettings().DecimalSeparator = '.';
    dialog.Setup(qx::TRunOutcome::Finished, {5, 0, 2.0f / 3.0f, 2, 3});
    // The separator is reset only after Setup, so the label keeps the '.' it was formatted with,
    // and later tests see the default again.
    qx::FormatSettings() = qx::TFormatSettings{};
    EXPECT_EQ(dialog.LabelAccuracyPercent->text(), QStringLiteral("66.67 %"));
}

// ---- The program's start-up ----------------------------------------------------------------

// A user who never ran the program: a home of its own for one test.
class LauncherStart : public testing::Test {
  protected:
    // Held for the whole test, so every RunQuorix call inside it sees the same fresh home.
    qxtest::TOwnHome home_;
};

// The lock is taken first so RunQuorix finds it held: it returns 0, hands the notice to the
// callback, and does not create the data folder.
TEST_F(LauncherStart, SecondStartShowsTheNoticeAndTouchesNothing) {
    qx::TSingleInstanceLock first;
    ASSERT_EQ(first.Acquire(qx::SingleInstanceLockPath("Quorix")), qx::TSingleInstanceLock::TResult::Acquired);
    QString notice;
    const int rc = qx::RunQuorix(*qApp, [&](const QString& text) { notice = text; });
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(notice, U("Данное приложение уже запущено."));
    EXPECT_FALSE(qx::DirectoryExists(qx::DataFolder()));
}

TEST_F(LauncherStart, FirstStartMakesTheCatalogueAndSavesOnExit) {
    // RunQuorix blocks in its event loop; this timer finds the visible main window, types a name
    // and clicks Exit to end the loop.
    auto* poll = new QTimer;
    bool sawWindow = false;
    QObject::connect(poll, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* form = qobject_cast<qx::TFormLauncherMain*>(w);
            if (!form || !form->isVisible()) continue;
            poll->stop();
            sawWindow = true;
            form->EditUser->setText(U("Пётр"));
            form->BitBtnExit->click();
        }
    });
    poll->start(20);
    bool noticed = false;
    EXPECT_EQ(qx::RunQuorix(*qApp, [&](const QString&) { noticed = true; }), 0);
    // The timer has no parent and was only stopped, not scheduled for deletion, so it is freed by
    // hand.
    delete poll;
    EXPECT_FALSE(noticed);
    EXPECT_TRUE(sawWindow);
    EXPECT_TRUE(qx::DirectoryExists(qx::DataFolder() + "Scenarios/"));
    // Reading the settings back from disk shows that the name was saved on exit, not only kept in
    // memory.
    qx::LoadSettings();
    EXPECT_EQ(Settings().GetValue("UserName"), W("Пётр"));
    // The lock went with the program.
    qx::TSingleInstanceLock again;
    EXPECT_EQ(again.Acquire(qx::SingleInstanceLockPath("Quorix")), qx::TSingleInstanceLock::TResult::Acquired);
}

// The settings' troubles reach the user in message windows: a damaged qx.cfg at the start,
// a save that fails at the end (a folder where qx.cfg belongs fails even for root).
TEST_F(LauncherStart, SettingsTroublesAreShownAtTheStartAndTheEnd) {
    ASSERT_TRUE(qx::ForceDirectories(qx::DataFolder()));
    const std::string cfg = qx::ToFsPath(qx::SettingsFileName());
    // A single byte 'x' is a settings file that cannot be read, which produces the start-up
    // message.
    qxtest::WriteBytes(qx::SettingsFileName(), {'x'});
    // The answerer presses OK and then Нет, in the order the two message windows appear.
    qxtest::TModalAnswerer answerer({U("OK"), U("Нет")});
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* form = qobject_cast<qx::TFormLauncherMain*>(w);
            // The timer waits until no modal is up, so the start-up message is answered before the
            // settings path is swapped.
            if (!form || !form->isVisible() || QApplication::activeModalWidget()) continue;
            poll->stop();
            std::filesystem::remove(cfg);
            // A directory at the settings path makes the save on exit fail.
            std::filesystem::create_directory(cfg);
            form->BitBtnExit->click();
        }
    });
    poll->start(20);
    // The save failed and its retry was declined, so the exit code is 1.
    EXPECT_EQ(qx::RunQuorix(*qApp, [](const QString&) {}), 1) << "the settings were not saved";
    delete poll;
    ASSERT_EQ(answerer.Seen().size(), 2);
    const QString path = QString::fromStdString(cfg);
    QString atStart = answerer.Seen()[0], atEnd = answerer.Seen()[1];
    // The shown texts can carry U+200B characters; removing them lets the path be compared whole.
    atStart.remove(QChar(0x200B));
    atEnd.remove(QChar(0x200B));
    EXPECT_TRUE(atStart.startsWith(U("Не удалось прочитать файл настроек \"") + path)) << atStart.toStdString();
    EXPECT_TRUE(atEnd.startsWith(U("Не удалось записать файл \"") + path)) << atEnd.toStdString();
    EXPECT_TRUE(atEnd.endsWith(U("Повторить попытку?")));
}

} // namespace
