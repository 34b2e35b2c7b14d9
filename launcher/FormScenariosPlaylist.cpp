/*
 * Builds the playlist dialog and ties its widgets to a TScenarioPlaylist member. That member holds
 * the entries, the selection and the three options, and the widgets only mirror it through
 * ShowPlaylist. Each non-spontaneous show reloads the catalogue, then the list from the settings,
 * then default.qxl from the data folder if it exists. Each non-spontaneous hide writes default.qxl
 * back, and both closing routes store the list in the settings. "СТАРТ" and "Продолжить" both go
 * through Run, which saves the settings and hands the entries, run order and start position to
 * RunPlaylist with the round given at construction. The file picker can be replaced through
 * SetFilePicker.
 */
#include "launcher/FormScenariosPlaylist.h"

#include "launcher/CatalogueLists.h"
#include "launcher/Controls.h"
#include "launcher/ScenarioCatalogue.h"
#include "shared/SystemErrorText.h"
#include "ui/FormMessage.h"
#include "ui/FormScenarioDescription.h"
#include "ui/ListHelpers.h"
#include "ui/ProgramStart.h"
#include "ui/UiText.h"
#include "shared/FileUtil.h"
#include "shared/QXSettings.h"
#include "shared/QuorixScenario.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStyle>

namespace qx {
namespace {

// Row height passed to the list helpers for the category box, the catalogue list and the playlist
// list.
constexpr int kItemHeight = 24;


// Places a checkbox at a fixed position; parent takes ownership through Qt's parent-child tree.
QCheckBox* MakeCheckBox(QWidget* parent, const QString& text, QRect geometry) {
    auto* c = new QCheckBox(text, parent);
    c->setGeometry(geometry);
    return c;
}

// The playlist file dialogs: "Список 1", playlists preselected, ".qxl" appended to a
// name without extension; opening needs an existing file, saving asks before replacing.
QString PickPlaylistFile(QWidget* owner, bool save) {
    // The dialog lives on the stack with owner as its parent and runs modally through exec.
    QFileDialog dialog(owner);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QString playlists = QStringLiteral("Quorix playlists (*.qxl)");
    dialog.setNameFilters({QStringLiteral("All files (*)"), playlists});
    dialog.selectNameFilter(playlists);
    dialog.setDefaultSuffix(QStringLiteral("qxl"));
    dialog.selectFile(QCoreApplication::translate("TFormScenariosPlaylist", "Список 1"));
    // Cancelling yields an empty QString, which SavePlaylist and LoadPlaylist both treat as
    // nothing to do; value(0) also gives an empty string if no file came back.
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

// The file name is joined to DataFolder with no separator added. The same path serves the load on
// show and the save on hide.
std::string DefaultPlaylistPath() { return DataFolder() + "default.qxl"; }

// The failure messages name the file without its folder.
QString FileFailureMessage(const QString& text, const std::string& path) {
    // For example, the load-failure text and a path ending in "list.qxl" give that text, a CRLF,
    // then list.qxl in double quotes.
    return text + QStringLiteral("\r\n\"") + FromSystemText(ExtractFileName(path)) + QStringLiteral("\"");
}

} // namespace

// message and round are kept for every later run. The file picker starts as the real file dialog.
// description_ is parented to this dialog, so Qt deletes it along with the dialog.
TFormScenariosPlaylist::TFormScenariosPlaylist(QWidget* mainWindow, TFormMessage* message, TScenarioRound round)
    : TCentredDialog(mainWindow, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), message_(message),
      round_(std::move(round)), filePicker_(PickPlaylistFile), description_(new TFormScenarioDescription(this)) {
    setWindowTitle(tr("Список сценариев для проигрывания"));
    setFixedSize(760, 506);

    GroupBoxAllScenarios = new QGroupBox(tr(" Все сценарии: "), this);
    GroupBoxAllScenarios->setGeometry(8, 8, 362, 440);
    ComboBoxScenarioCategory = new QComboBox(GroupBoxAllScenarios);
    ComboBoxScenarioCategory->setGeometry(12, 26, 338, 28);
    SetupCategoryBox(ComboBoxScenarioCategory, kItemHeight);
    ListBoxAllScenarios = new QListWidget(GroupBoxAllScenarios);
    ListBoxAllScenarios->setGeometry(12, 62, 338, 324);
    ListBoxAllScenarios->setSelectionMode(QAbstractItemView::SingleSelection);
    SetupScenarioList(ListBoxAllScenarios, kItemHeight);
    BitBtnAddScenario = MakeButton(GroupBoxAllScenarios, tr("Добавить сценарий"), QStyle::SP_ArrowRight, {12, 396, 338, 32});

    GroupBoxScenariosPlaylist = new QGroupBox(tr(" Сценарии для проигрывания: "), this);
    GroupBoxScenariosPlaylist->setGeometry(378, 8, 374, 440);
    ListBoxScenariosPlaylist = new QListWidget(GroupBoxScenariosPlaylist);
    ListBoxScenariosPlaylist->setGeometry(12, 26, 350, 246);
    ListBoxScenariosPlaylist->setSelectionMode(QAbstractItemView::SingleSelection);
    SetupPlainList(ListBoxScenariosPlaylist, kItemHeight);
    CheckBoxShowScenarioDescription =
        MakeCheckBox(GroupBoxScenariosPlaylist, tr("Отображать описание сценария"), {12, 280, 350, 22});
    CheckBoxPlaylistRandomOrder =
        MakeCheckBox(GroupBoxScenariosPlaylist, tr("Запускать в случайном порядке"), {12, 304, 350, 22});
    CheckBoxPlaylistStopOnError =
        MakeCheckBox(GroupBoxScenariosPlaylist, tr("Останавливаться при ошибке"), {12, 328, 350, 22});
    BitBtnRemoveScenario =
        MakeButton(GroupBoxScenariosPlaylist, tr("Убрать сценарий"), QStyle::SP_ArrowLeft, {12, 358, 350, 32});
    BitBtnSavePlaylist = MakeButton(GroupBoxScenariosPlaylist, tr("Сохранить"), QStyle::SP_DialogSaveButton,
                                    {12, 396, 171, 32},
                                    tr("Сохранить список проигрываемых сценариев в файл (вместе с параметрами списка)."));
    BitBtnLoadPlaylist = MakeButton(GroupBoxScenariosPlaylist, tr("Загрузить"), QStyle::SP_DialogOpenButton,
                                    {191, 396, 171, 32},
                                    tr("Загрузить список проигрываемых сценариев из файла (вместе с параметрами списка)."));

    BitBtnClose = MakeButton(this, tr("Закрыть"), QStyle::SP_DialogCloseButton, {8, 458, 150, 40});
    BitBtnContinueTraining = MakeButton(this, tr("Продолжить"), QStyle::SP_MediaSeekForward, {440, 458, 150, 40});
    BitBtnStart = MakeButton(this, tr("СТАРТ"), QStyle::SP_MediaPlay, {598, 458, 154, 40});

    connect(ComboBoxScenarioCategory, &QComboBox::currentIndexChanged, this, &TFormScenariosPlaylist::CategoryChanged);
    // Adding works by the button or by a double-click in the catalogue; both read the current
    // selection of ListBoxAllScenarios.
    connect(BitBtnAddScenario, &QPushButton::clicked, this, &TFormScenariosPlaylist::AddScenario);
    connect(ListBoxAllScenarios, &QListWidget::itemDoubleClicked, this, &TFormScenariosPlaylist::AddScenario);
    // The playlist's own selection follows the list's current row. ShowPlaylist blocks this list's
    // signals while it rebuilds, so its clear and setCurrentRow do not feed back into Select.
    connect(ListBoxScenariosPlaylist, &QListWidget::currentRowChanged, this,
            [this](int row) { playlist_.Select(row); });
    // clicked is used rather than toggled, so only user clicks change the options; the setChecked
    // calls in ShowPlaylist do not emit clicked and so do not echo back.
    connect(CheckBoxShowScenarioDescription, &QCheckBox::clicked, this,
            [this](bool on) { playlist_.SetShowScenarioDescription(on); });
    connect(CheckBoxPlaylistRandomOrder, &QCheckBox::clicked, this, [this](bool on) { playlist_.SetRandomOrder(on); });
    connect(CheckBoxPlaylistStopOnError, &QCheckBox::clicked, this, [this](bool on) { playlist_.SetStopOnError(on); });
    connect(BitBtnRemoveScenario, &QPushButton::clicked, this, &TFormScenariosPlaylist::RemoveScenario);
    connect(BitBtnSavePlaylist, &QPushButton::clicked, this, &TFormScenariosPlaylist::SavePlaylist);
    connect(BitBtnLoadPlaylist, &QPushButton::clicked, this, &TFormScenariosPlaylist::LoadPlaylist);
    // Closing goes through accept, which stores the list in the settings before the dialog closes.
    connect(BitBtnClose, &QPushButton::clicked, this, &TFormScenariosPlaylist::accept);
    connect(BitBtnContinueTraining, &QPushButton::clicked, this, &TFormScenariosPlaylist::ContinueTraining);
    connect(BitBtnStart, &QPushButton::clicked, this, &TFormScenariosPlaylist::Start);
}

// Only a show the application asks for reloads everything. A spontaneous one, such as a restore
// from the window system, keeps the list as it stands in memory.
void TFormScenariosPlaylist::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) RunShowBehaviour();
    TCentredDialog::showEvent(event);
}

// The base handler runs first; default.qxl is written only on a non-spontaneous hide.
void TFormScenariosPlaylist::hideEvent(QHideEvent* event) {
    TCentredDialog::hideEvent(event);
    if (!event->spontaneous()) RunHideBehaviour();
}

// The category box is filled before CategoryChanged reads its current text. The entries from the
// settings are loaded before default.qxl, so that file, when present, is read last.
void TFormScenariosPlaylist::RunShowBehaviour() {
    const std::string scenarios = Settings().GetValue("ScenariosPath");
    TScenarioCatalogue catalogue;
    catalogue.LoadFolder(scenarios);
    FillCategoryBox(ComboBoxScenarioCategory, catalogue);
    CategoryChanged(); // a vanished category falls back to all of them, as in the main window

    playlist_.LoadEntriesFromSettings(Settings(), scenarios);
    playlist_.LoadOptionsFromSettings(Settings());
    if (FileExists(DefaultPlaylistPath())) playlist_.LoadFromFile(DefaultPlaylistPath());
    ShowPlaylist();
}

void TFormScenariosPlaylist::RunHideBehaviour() {
    // The list survives in the data folder; a failed write only loses this copy of it.
    try {
        ForceDirectories(DataFolder());
        playlist_.SaveToFile(DefaultPlaylistPath());
    } catch (const FileWriteError&) {
    }
}

// Both "Закрыть" and Esc end here: the list goes into the settings before the dialog closes.
void TFormScenariosPlaylist::accept() {
    playlist_.StoreInSettings(Settings());
    TCentredDialog::accept();
}

void TFormScenariosPlaylist::reject() { accept(); }

// Rebuilds the whole widget from playlist_ each time. Entries become display text, the playlist's
// selection becomes the current row (no current row when it is -1), and the three checkboxes copy
// its options.
void TFormScenariosPlaylist::ShowPlaylist() {
    const QSignalBlocker block(ListBoxScenariosPlaylist);
    ListBoxScenariosPlaylist->clear();
    for (const std::string& entry : playlist_.Entries())
        ListBoxScenariosPlaylist->addItem(FromSystemText(TScenarioCatalogue::DisplayText(entry)));
    ListBoxScenariosPlaylist->setCurrentRow(playlist_.Selected());
    CheckBoxShowScenarioDescription->setChecked(playlist_.ShowScenarioDescription());
    CheckBoxPlaylistRandomOrder->setChecked(playlist_.RandomOrder());
    CheckBoxPlaylistStopOnError->setChecked(playlist_.StopOnError());
}

// Stores the chosen category name under PlayerLastScenarioCategoryName, then reloads the catalogue
// from ScenariosPath. Scenario files changed since the dialog opened therefore show on each
// category change.
void TFormScenariosPlaylist::CategoryChanged() {
    Settings().SetValue("PlayerLastScenarioCategoryName", ToSystemText(ComboBoxScenarioCategory->currentText()));
    TScenarioCatalogue catalogue;
    catalogue.LoadFolder(Settings().GetValue("ScenariosPath"));
    FillCatalogueList(ListBoxAllScenarios, GroupBoxAllScenarios, catalogue);
}

// With nothing selected in the catalogue the name is empty and nothing is added.
void TFormScenariosPlaylist::AddScenario() {
    const std::string name = ListBoxSelectedText(ListBoxAllScenarios);
    if (name.empty()) return;
    playlist_.Add(name);
    ShowPlaylist();
}

// A Selected() value below zero means no entry is chosen, so nothing is removed.
void TFormScenariosPlaylist::RemoveScenario() {
    if (playlist_.Selected() < 0) return;
    playlist_.RemoveSelected();
    ShowPlaylist();
}

// -1 asks for the first position; StartPosition turns it, or a selected index from
// ContinueTraining, into where RunPlaylist begins.
void TFormScenariosPlaylist::Start() { Run(-1); }

void TFormScenariosPlaylist::ContinueTraining() { Run(playlist_.Selected()); }

// The list is stored and its run order rebuilt from the current entries before the settings are
// saved. The training program therefore reads the list as it stands now.
void TFormScenariosPlaylist::Run(int entry) {
    playlist_.StoreInSettings(Settings());
    playlist_.RebuildRunOrder();
    try {
        SaveSettings(); // the training program reads the current user, folders and options
    } catch (const FileWriteError& e) {
        // A failed settings write shows the write error and starts nothing.
        message_->ShowOk(FileWriteFailureText(e));
        return;
    }
    TScenarioGate gate;
    // The gate stays empty unless descriptions are on; then every scenario passes through
    // ShowDescription first.
    if (playlist_.ShowScenarioDescription()) gate = [this](const std::string& name) { return ShowDescription(name); };
    const TPlaylistRunReport report = RunPlaylist(playlist_.Entries(), playlist_.RunOrder(),
                                                  playlist_.StartPosition(entry), playlist_.StopOnError(), round_, gate);
    // The closing message appears only when the report says the list was completed.
    if (report.Completed) message_->ShowOk(tr("Список сценариев завершён."));
}

// Returns true, letting the scenario start without a dialog, when the file fails to load, throws,
// or has no description. Otherwise the description is shown modally, and the result is true only
// if it is accepted. The path joins ScenariosPath, the name and .qxs with no separator added.
bool TFormScenariosPlaylist::ShowDescription(const std::string& scenarioName) {
    // A scenario that does not load fails in the training program, which says so.
    TQuorixScenario scenario;
    bool loaded = false;
    try {
        loaded = scenario.LoadFromFile(Settings().GetValue("ScenariosPath") + scenarioName + ".qxs", false, {});
    } catch (const std::exception&) {
    }
    if (!loaded || scenario.Description.empty()) return true;
    description_->SetDescription(scenario.Description);
    return description_->exec() == QDialog::Accepted;
}

// A cancelled picker writes nothing. A write failure shows the file name followed by the system
// error text and a full stop.
void TFormScenariosPlaylist::SavePlaylist() {
    const QString chosen = filePicker_(this, true);
    if (chosen.isEmpty()) return;
    const std::string path = ToSystemText(chosen);
    try {
        playlist_.SaveToFile(path);
    } catch (const FileWriteError& e) {
        message_->ShowOk(FileFailureMessage(tr("Ошибка сохранения списка сценариев в файл:"), path) + QStringLiteral("\r\n") +
                         FromSystemText(SystemErrorText(e.Error())) + QStringLiteral("."));
    }
}

// Failure here is reported by LoadFromFile's return value, not an exception. Only a successful
// load redraws the list.
void TFormScenariosPlaylist::LoadPlaylist() {
    const QString chosen = filePicker_(this, false);
    if (chosen.isEmpty()) return;
    const std::string path = ToSystemText(chosen);
    if (!playlist_.LoadFromFile(path)) {
        message_->ShowOk(FileFailureMessage(tr("Ошибка загрузки списка сценариев из файла:"), path));
        return;
    }
    ShowPlaylist();
}

} // namespace qx
