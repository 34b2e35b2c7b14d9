/*
 * The launcher's main window: a fixed-size panel centred over a stretched background picture. The
 * categories and scenarios come from the ScenariosPath folder, and the chosen ones are remembered
 * in the settings. A description loads 150 ms after a selection, and a folder watcher refills the
 * lists 200 ms after the files stop changing. The message, about, results, settings and playlist
 * dialogs and the training runner are handed in from outside. Starting a scenario saves the
 * settings, minimises the windows, runs the training program, restores the windows and shows the
 * outcome.
 */
#include "launcher/FormLauncherMain.h"

#include "launcher/CatalogueLists.h"
#include "launcher/Controls.h"
#include "launcher/FormTrainingResults.h"
#include "launcher/ScenarioCatalogue.h"
#include "launcher/UserNameFilter.h"
#include "launcher/ProgramWaiter.h"
#include "ui/FormAbout.h"
#include "ui/FormMessage.h"
#include "ui/ListHelpers.h"
#include "ui/ProgramStart.h"
#include "ui/RichTextView.h"
#include "ui/UiText.h"
#include "ui/WindowHelpers.h"
#include "shared/FileUtil.h"
#include "shared/FontCheck.h"
#include "shared/QXSettings.h"
#include "shared/TextCodec.h"
#include "shared/Translate.h"
#include "shared/Version.h"

#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QTextBrowser>

#include <algorithm>

namespace qx {
namespace {

// One row height, in pixels, shared by the category drop-down and the scenario list.
constexpr int kItemHeight = 24;

// The window's picture, stretched over the whole client area.
class TBackgroundImage : public QWidget {
  public:
    // The picture comes from the Qt resources. The opaque attribute spares Qt clearing the
    // background, since every paint covers the whole rectangle.
    explicit TBackgroundImage(QWidget* parent) : QWidget(parent), image_(QStringLiteral(":/quorix/background.jpg")) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // Without the picture, the window colour fills the area.
        if (image_.isNull()) p.fillRect(rect(), palette().window());
        else p.drawImage(rect(), image_);
    }

  private:
    QImage image_;
};

// Only a position is given, so adjustSize sizes the label to its text.
QLabel* MakeLabel(QWidget* parent, const QString& text, QPoint at) {
    auto* l = new QLabel(text, parent);
    l->move(at);
    l->adjustSize();
    return l;
}

} // namespace

TFormLauncherMain::TFormLauncherMain(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Quorix (version %1)").arg(QLatin1String(ProgramVersion())));
    // The window is never smaller than the panel; resizeEvent enforces the same rule.
    setMinimumSize(PanelWidth, PanelHeight);

    ImageBackground = new TBackgroundImage(this);
    PanelMain = new QWidget(this);
    PanelMain->setObjectName(QStringLiteral("PanelMain"));
    PanelMain->setFixedSize(PanelWidth, PanelHeight);

    LabelUser = MakeLabel(PanelMain, tr("Пользователь:"), {16, 20});
    EditUser = new QLineEdit(FromSystemText(DefaultUserName()), PanelMain);
    EditUser->setGeometry(120, 14, 250, 26);
    BitBtnAbout = MakeButton(PanelMain, tr("О программе"), QStyle::SP_MessageBoxInformation, {634, 12, 150, 30});

    // The caption counts zero until the first fill sets the real count.
    GroupBoxScenario = new QGroupBox(FromSystemText(TScenarioCatalogue::CountCaption(0)), PanelMain);
    GroupBoxScenario->setGeometry(8, 56, 362, 470);
    GroupBoxScenario->setAutoFillBackground(true);
    LabelCategory = MakeLabel(GroupBoxScenario, tr("Категория:"), {12, 26});
    ComboBoxScenarioCategory = new QComboBox(GroupBoxScenario);
    ComboBoxScenarioCategory->setGeometry(12, 46, 338, 28);
    SetupCategoryBox(ComboBoxScenarioCategory, kItemHeight);
    ListBoxScenarios = new QListWidget(GroupBoxScenario);
    ListBoxScenarios->setGeometry(12, 84, 338, 374);
    ListBoxScenarios->setSelectionMode(QAbstractItemView::SingleSelection);
    SetupScenarioList(ListBoxScenarios, kItemHeight);

    GroupBoxScenarioDescription = new QGroupBox(tr(" Описание: "), PanelMain);
    GroupBoxScenarioDescription->setGeometry(376, 56, 417, 470);
    GroupBoxScenarioDescription->setAutoFillBackground(true);
    RichEditScenarioDescription = new QTextBrowser(GroupBoxScenarioDescription);
    // The description is shown at either of two heights. The fonts label sits below the shorter
    // height, and the fonts list is bottom-aligned with the taller one; both stay hidden until
    // ShowMissingFonts finds missing fonts.
    RichEditScenarioDescription->setGeometry(10, 26, 397, DescriptionHeight);
    RichEditScenarioDescription->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEditScenarioDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEditScenarioDescription->setOpenLinks(false);
    LabelMissedFonts = MakeLabel(GroupBoxScenarioDescription, tr("Используемые шрифты, которых нет в системе:"),
                                 {10, 26 + DescriptionHeightWithFonts + 6});
    ListBoxMissedFonts = new QListWidget(GroupBoxScenarioDescription);
    ListBoxMissedFonts->setGeometry(10, 26 + DescriptionHeight - 81, 397, 81);
    ListBoxMissedFonts->setSelectionMode(QAbstractItemView::NoSelection);
    LabelMissedFonts->hide();
    ListBoxMissedFonts->hide();

    BitBtnExit = MakeButton(PanelMain, tr("Выход"), QStyle::SP_DialogCloseButton, {8, 544, 150, 40});
    BitBtnSettings = MakeButton(PanelMain, tr("Настройки"), QStyle::SP_FileDialogDetailedView, {166, 544, 150, 40});
    BitBtnScenariosPlaylist =
        MakeButton(PanelMain, tr("Список сценариев"), QStyle::SP_FileDialogListView, {429, 544, 175, 40});
    BitBtnStartSingle = MakeButton(PanelMain, tr("Одиночный сценарий"), QStyle::SP_MediaPlay, {612, 544, 181, 40});
    // These two buttons stay disabled until SetSettingsDialog or SetPlaylistDialog hands in a
    // dialog.
    BitBtnSettings->setEnabled(false);
    BitBtnScenariosPlaylist->setEnabled(false);

    // ScenarioClicked starts this only when it is idle. A burst of selection changes therefore
    // loads once, 150 ms after the first, reading the selection as it is then.
    TimerLoadScenarioDescription.setInterval(150);
    TimerLoadScenarioDescription.setSingleShot(true);
    TimerScenariosChanged.setInterval(200);
    TimerScenariosChanged.setSingleShot(true);
    // Each watcher signal restarts the 200 ms timer, so a burst of file changes gives one refill.
    // The watch is then renewed, because files picked up earlier may have been removed.
    const auto changed = [this](const QString&) { TimerScenariosChanged.start(); };
    connect(&ScenariosWatcher, &QFileSystemWatcher::directoryChanged, this, changed);
    connect(&ScenariosWatcher, &QFileSystemWatcher::fileChanged, this, changed);
    connect(&TimerScenariosChanged, &QTimer::timeout, this, [this] {
        FillCategories();
        WatchScenariosFolder();
    });

    // Defaults that SetTrainingProgram can replace.
    trainingProgram_ = TrainingProgramPath();
    runner_ = RunProgramKeepingWindowsPainted;

    connect(&TimerLoadScenarioDescription, &QTimer::timeout, this, &TFormLauncherMain::LoadScenarioDescription);
    connect(ComboBoxScenarioCategory, &QComboBox::currentIndexChanged, this, &TFormLauncherMain::CategoryChanged);
    connect(ListBoxScenarios, &QListWidget::currentRowChanged, this, &TFormLauncherMain::ScenarioClicked);
    // A click on the row that is already current changes no row, so it is handled as well to
    // reload the description.
    connect(ListBoxScenarios, &QListWidget::itemClicked, this, &TFormLauncherMain::ScenarioClicked);
    connect(EditUser, &QLineEdit::textChanged, this, &TFormLauncherMain::UserNameEdited);
    connect(BitBtnExit, &QPushButton::clicked, this, &QWidget::close);
    connect(BitBtnStartSingle, &QPushButton::clicked, this, &TFormLauncherMain::StartSingle);
    connect(BitBtnAbout, &QPushButton::clicked, this, [this] {
        if (formAbout_) formAbout_->exec();
    });
    connect(BitBtnSettings, &QPushButton::clicked, this, [this] {
        if (!formSettings_) return;
        formSettings_->exec();
        RunShowBehaviour(); // changed folders and the full-screen choice take effect
    });
    connect(BitBtnScenariosPlaylist, &QPushButton::clicked, this, [this] {
        if (!formPlaylist_) return;
        formPlaylist_->exec();
        LoadScenarioDescription();
    });
    // Coming back to the application reloads the description, since the file may have changed
    // meanwhile.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive) ScenarioClicked();
    });

    ApplyFullScreen();
}

TFormLauncherMain::~TFormLauncherMain() = default;

void TFormLauncherMain::SetDialogs(TFormMessage* message, TFormAbout* about, TFormTrainingResults* results) {
    formMessage_ = message;
    formAbout_ = about;
    formResults_ = results;
}

// Passing null disables the settings button again.
void TFormLauncherMain::SetSettingsDialog(QDialog* dialog) {
    formSettings_ = dialog;
    BitBtnSettings->setEnabled(dialog != nullptr);
}

void TFormLauncherMain::SetPlaylistDialog(QDialog* dialog) {
    formPlaylist_ = dialog;
    BitBtnScenariosPlaylist->setEnabled(dialog != nullptr);
}

void TFormLauncherMain::SetTrainingProgram(std::string program, TProgramRunner runner) {
    trainingProgram_ = std::move(program);
    runner_ = std::move(runner);
}

std::string TFormLauncherMain::ScenariosFolder() const { return Settings().GetValue("ScenariosPath"); }

void TFormLauncherMain::ApplyFullScreen() { SetFormFullScreen(this, PanelMain, Settings().GetBool("FullScreen", false)); }

void TFormLauncherMain::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A window coming back from the task bar is not shown anew.
    if (!event->spontaneous()) RunShowBehaviour();
}

// Drops every watched path first, so that only the current folder and the shown scenario's file
// are watched. Nothing is watched when the folder setting is empty or the folder is missing.
void TFormLauncherMain::WatchScenariosFolder() {
    const QStringList dirs = ScenariosWatcher.directories(), files = ScenariosWatcher.files();
    if (!dirs.isEmpty()) ScenariosWatcher.removePaths(dirs);
    if (!files.isEmpty()) ScenariosWatcher.removePaths(files);
    const std::string folder = ToFsPath(WithTrailingSlash(ScenariosFolder()));
    if (folder.empty() || !DirectoryExists(ScenariosFolder())) return;
    ScenariosWatcher.addPath(QFile::decodeName(folder.c_str()));
    // A file written over in place changes no folder entry, so the shown one is watched too.
    const std::string name = ListBoxSelectedText(ListBoxScenarios);
    if (!name.empty()) {
        const QString file = QFile::decodeName(ToFsPath(WithTrailingSlash(ScenariosFolder()) + name + ".qxs").c_str());
        if (QFile::exists(file)) ScenariosWatcher.addPath(file);
    }
}

// The order matters. Filling the categories also fills the scenarios and selects one, so watching
// comes after it and can add that file. The user name is taken from the settings, falling back to
// the field's current text.
void TFormLauncherMain::RunShowBehaviour() {
    ApplyFullScreen();
    FillCategories();
    WatchScenariosFolder();
    EditUser->setText(FromSystemText(Settings().GetValue("UserName", ToSystemText(EditUser->text()))));
    BitBtnStartSingle->setFocus();
}

void TFormLauncherMain::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Below the panel size, the window is only grown here. Placing the background and the panel is
    // left to the resize that follows.
    if (width() < PanelWidth || height() < PanelHeight) {
        resize(std::max(width(), PanelWidth), std::max(height(), PanelHeight));
        return;
    }
    ImageBackground->setGeometry(rect());
    // The panel is centred with half the spare room on each side: a window 200 pixels wider than
    // the panel puts it at x 100.
    PanelMain->move(std::max(0, (width() - PanelWidth) / 2), std::max(0, (height() - PanelHeight) / 2));
}

// The box's signals are blocked while it is filled, so the category change is run by hand.
void TFormLauncherMain::FillCategories() {
    TScenarioCatalogue catalogue;
    catalogue.LoadFolder(ScenariosFolder());
    FillCategoryBox(ComboBoxScenarioCategory, catalogue);
    CategoryChanged();
}

// The chosen category is stored before filling, because FillCatalogueList reads it back from the
// settings.
void TFormLauncherMain::CategoryChanged() {
    Settings().SetValue("PlayerLastScenarioCategoryName", ToSystemText(ComboBoxScenarioCategory->currentText()));
    FillScenarios();
}

void TFormLauncherMain::FillScenarios() {
    TScenarioCatalogue catalogue;
    catalogue.LoadFolder(ScenariosFolder());
    FillCatalogueList(ListBoxScenarios, GroupBoxScenario, catalogue);
    // The list's signals were blocked while it was filled, so the selection handler is run
    // explicitly.
    ScenarioClicked();
}

void TFormLauncherMain::ScenarioClicked() {
    if (!TimerLoadScenarioDescription.isActive()) TimerLoadScenarioDescription.start();
    Settings().SetValue("PlayerLastScenarioName", ListBoxSelectedText(ListBoxScenarios));
}

void TFormLauncherMain::LoadScenarioDescription() {
    // The timer is stopped because StartSingle and the playlist button also call this directly.
    TimerLoadScenarioDescription.stop();
    const std::string name = ListBoxSelectedText(ListBoxScenarios);
    // With nothing selected, everything is cleared and the watch is left as it was.
    if (name.empty()) {
        // Nothing selected (an emptied folder): nothing stays shown that cannot be started.
        Scenario.Clear();
        ShowStoredDescription(RichEditScenarioDescription, {});
        ShowMissingFonts({});
        return;
    }
    TLoadError why;
    try {
        why = Scenario.Load(ScenariosFolder() + name + ".qxs", true, {});
    } catch (const std::exception&) {
        // Any exception during loading is reported as an unreadable scenario.
        why = {TLoadCause::NotReadable};
    }
    if (why) {
        Scenario.Clear();
        // In place of the description, so the trainer knows why it stays empty.
        ShowStoredDescription(RichEditScenarioDescription,
                              Win1251(FormatText(Translate("TFormLauncherMain", "Сценарий не читается: %1."), {LoadErrorText(why)})));
    } else {
        ShowStoredDescription(RichEditScenarioDescription, Scenario.Description);
    }
    std::vector<std::string> missing;
    Scenario.ListMissingFonts(missing, IsFontAvailable);
    // The fonts list is filled in both the success and the failure case, and then the watch is
    // renewed so that the newly shown file is watched.
    ShowMissingFonts(missing);
    WatchScenariosFolder();
}

void TFormLauncherMain::ShowMissingFonts(const std::vector<std::string>& fonts) {
    ListBoxMissedFonts->clear();
    for (const std::string& font : fonts) ListBoxMissedFonts->addItem(FromSystemText(font));
    const bool any = !fonts.empty();
    // Missing fonts shorten the description to make room for the label and the list below it.
    RichEditScenarioDescription->resize(RichEditScenarioDescription->width(),
                                        any ? DescriptionHeightWithFonts : DescriptionHeight);
    LabelMissedFonts->setVisible(any);
    ListBoxMissedFonts->setVisible(any);
}

void TFormLauncherMain::UserNameEdited() {
    // setText below fires textChanged again, and this flag ignores that nested call.
    if (filteringName_) return;
    const TFilteredName filtered = FilterUserName(EditUser->text(), EditUser->cursorPosition());
    if (filtered.Text != EditUser->text()) {
        filteringName_ = true;
        EditUser->setText(filtered.Text);
        filteringName_ = false;
    }
    // The caret comes from the filter, since setText would leave it at the end. The filtered name
    // is saved on every edit.
    EditUser->setCursorPosition(filtered.Caret);
    Settings().SetValue("UserName", ToSystemText(filtered.Text));
}

void TFormLauncherMain::StartSingle() {
    // A description still waiting on its timer belongs to the selected scenario: load it.
    if (TimerLoadScenarioDescription.isActive()) LoadScenarioDescription();
    try {
        SaveSettings();
    } catch (const FileWriteError& e) {
        // When the settings cannot be written, the message is shown and the round does not start.
        if (formMessage_) formMessage_->ShowOk(FileWriteFailureText(e));
        return;
    }
    const std::string name = ListBoxSelectedText(ListBoxScenarios);
    // A scenario that failed to load was cleared, so it cannot start even while a name is
    // selected.
    if (Scenario.IsEmpty() || name.empty()) return;
    RunScenarioRound(name);
}

TRoundResult TFormLauncherMain::RunScenarioRound(const std::string& scenarioName) {
    const std::string protocols = Settings().GetValue("ProtocolsPath");

    // The whole application goes down while the training has the screen: this window
    // and any dialog open over it (the playlist). Not on Wayland: a client there cannot
    // bring itself back from minimised, and the training window covers the screen anyway.
    const bool minimise = !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    // The current states of this window and of every visible top-level window or dialog are
    // recorded, this one first. Weak pointers let windows closed during the round be skipped on
    // the way back.
    std::vector<std::pair<QPointer<QWidget>, Qt::WindowStates>> windows{{this, windowState()}};
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible() && (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog))
            windows.emplace_back(w, w->windowState());
    if (minimise)
        for (auto& [w, before] : windows) w->setWindowState(before | Qt::WindowMinimized);

    TRoundResult result = RunTrainingRound(trainingProgram_, scenarioName, protocols, runner_);

    // Back in the order they were stacked, so a dialog comes up over this window, and
    // before the outcome shows: its dialog belongs to this window.
    for (auto& [w, before] : windows) {
        if (!w) continue;
        // Only the minimised bit is cleared, so maximised or full-screen states return as they
        // were.
        if (minimise) w->setWindowState(before & ~Qt::WindowMinimized);
        // Full screen is applied again for this window when it was full screen before.
        if (w == this && (before & Qt::WindowFullScreen)) ApplyFullScreen();
        w->activateWindow();
        w->raise();
    }
    ShowRoundResult(result);
    return result;
}

void TFormLauncherMain::ShowRoundResult(const TRoundResult& result) {
    // A non-empty outcome message is shown alone. Otherwise the results dialog gets the outcome
    // and the figures, provided one was handed in.
    const std::string message = OutcomeMessage(result.HandBack, result.End);
    if (!message.empty()) {
        if (formMessage_) formMessage_->ShowOk(QString::fromUtf8(message));
        return;
    }
    if (!formResults_) return;
    formResults_->Setup(result.HandBack.Outcome, result.Figures());
    formResults_->exec();
}

} // namespace qx
