/*
 * Builds the settings dialog: general options, the scenario and protocol folders, the scenario
 * library, and a protocol table that is filled only on request. Each non-spontaneous show reads
 * every control from the settings store, and OK, Esc and the close button all write them back
 * through StoreSettings. Library and protocol actions work on the folders already stored in the
 * settings, not on the text typed into the folder edits, and refill their list afterwards.
 * Questions and messages from the library functions reach TFormMessage through Prompts. The
 * scenario-file picker, folder picker and editor starter are held as functions; the folder picker
 * can be replaced through SetFolderPicker.
 */
#include "launcher/FormSettings.h"

#include "launcher/CatalogueLists.h"
#include "launcher/Controls.h"
#include "launcher/ScenarioLibrary.h"
#include "launcher/ShellActions.h"
#include "ui/FormMessage.h"
#include "ui/FormProgress.h"
#include "ui/UiText.h"
#include "shared/FileUtil.h"
#include "shared/ProcessUtil.h"
#include "shared/QXSettings.h"
#include "shared/UiLanguage.h"
#include "shared/TextUtil.h"
#include "shared/Trash.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QTableWidget>

#include <algorithm>

namespace qx {
namespace {


// The scenario editor beside the launcher.
bool StartEditor(const std::vector<std::string>& arguments) { return StartProgram(ProgramFolder() + "Stagewright", arguments); }

// The only filter in the add dialog, so only .qxs files are listed.
QString FileDialogScenarioFilter() { return QStringLiteral("Quorix Scenario (*.qxs)"); }

// The file dialog of adding: several existing scenario files at once.
QStringList PickScenarioFiles(QWidget* owner) {
    // Cancelling returns an empty list, which AddScenarios treats as nothing to do.
    QFileDialog dialog(owner);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setNameFilter(FileDialogScenarioFilter());
    dialog.setDefaultSuffix(QStringLiteral("qxs"));
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
}

// A folder as the store keeps it: every program joins file names to it directly.
std::string StoredFolder(const QString& text) { return WithTrailingSlash(ToSystemText(text)); }

// Row height passed to SetupScenarioList for the library list.
constexpr int kLibraryItemHeight = 16;

} // namespace

// folderPicker_ is assigned in the body and later given to both folder edits. The edits and the
// protocol export thus share one picker, and each asks before creating a typed folder that does
// not exist.
TFormSettings::TFormSettings(QWidget* mainWindow, TFormMessage* message, TFormProgress* progress)
    : TCentredDialog(mainWindow, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), message_(message),
      progress_(progress), filesPicker_(PickScenarioFiles), editorStarter_(StartEditor) {
    // Every folder picker of the dialog offers to create a folder the user typed.
    folderPicker_ = [this](QWidget* owner, const QString& title, const QString& start) {
        return BrowseForFolder(owner, title, start, [this](const QString& folder) {
            return message_->Ask(tr("Каталог \"%1\" не существует.\nСоздать его?").arg(folder));
        });
    };
    setWindowTitle(tr("Настройки"));
    setFixedSize(520, 686);

    GroupBoxParameters = new QGroupBox(tr(" Общее: "), this);
    GroupBoxParameters->setGeometry(8, 8, 504, 140);
    CheckBoxFullScreen = new QCheckBox(tr("На полный экран"), GroupBoxParameters);
    CheckBoxFullScreen->setGeometry(12, 24, 220, 22);
    CheckBoxFullScreen->setToolTip(tr("Разворачивать главное окно на весь экран"));
    CheckBoxAverageFPS = new QCheckBox(tr("Усреднённое FPS"), GroupBoxParameters);
    CheckBoxAverageFPS->setGeometry(250, 24, 240, 22);
    CheckBoxAverageFPS->setToolTip(tr("Делает значение количества кадров в секунду более стабильным,\n"
                                     "так как используется среднее гармоническое за последие 60 значений.\n"
                                     "На быстрых компьютерах это даёт эффект более равномерного движения."));
    const QString geometryTip = tr("Для размеров и скоростей шаров в угловых градусах\n"
                                  "(«Динамика» и экспорт для анализа). Пусто — не задано.");
    // One factory makes both centimetre fields: a label and an edit on the same row, the tooltip
    // on both, and the label as the edit's buddy. The validator accepts up to four digits, then an
    // optional point or comma with up to two decimals, such as 52,5 or 1234.75. It also accepts
    // empty text, meaning not set.
    const auto centimetres = [&](const QString& label, int x, int labelWidth) {
        auto* l = new QLabel(label, GroupBoxParameters);
        l->setGeometry(x, 52, labelWidth, 24);
        l->setToolTip(geometryTip);
        auto* edit = new QLineEdit(GroupBoxParameters);
        edit->setGeometry(x + labelWidth + 4, 52, 56, 24);
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}([.,]\\d{0,2})?")), edit));
        edit->setToolTip(geometryTip);
        l->setBuddy(edit);
        return edit;
    };
    EditScreenWidth = centimetres(tr("Ширина экрана, см:"), 12, 156);
    EditViewingDistance = centimetres(tr("Расстояние до глаз, см:"), 250, 180);
    auto* languageLabel = new QLabel(tr("Язык интерфейса:"), GroupBoxParameters);
    languageLabel->setGeometry(12, 84, 156, 24);
    ComboBoxLanguage = new QComboBox(GroupBoxParameters);
    ComboBoxLanguage->setGeometry(172, 84, 200, 24);
    // In the order of TUiLanguageChoice; "English" is written in its own language.
    ComboBoxLanguage->addItems({tr("как в системе"), tr("русский"), QStringLiteral("English")});
    languageLabel->setBuddy(ComboBoxLanguage);
    auto* languageNote = new QLabel(tr("Для всех программ Quorix; действует со следующего запуска."), GroupBoxParameters);
    languageNote->setGeometry(12, 110, 480, 22);
    languageNote->setEnabled(false);

    GroupBoxDirectories = new QGroupBox(tr(" Каталоги: "), this);
    GroupBoxDirectories->setGeometry(8, 154, 504, 92);
    LabelScenarios = new QLabel(tr("Сценарии:"), GroupBoxDirectories);
    LabelScenarios->setGeometry(12, 26, 80, 26);
    LabelProtocols = new QLabel(tr("Протоколы:"), GroupBoxDirectories);
    LabelProtocols->setGeometry(12, 58, 80, 26);
    DirectoryEditScenarios = new TDirectoryEdit(GroupBoxDirectories);
    DirectoryEditScenarios->setGeometry(92, 26, 300, 26);
    DirectoryEditProtocols = new TDirectoryEdit(GroupBoxDirectories);
    DirectoryEditProtocols->setGeometry(92, 58, 300, 26);
    BitBtnOpenScenariosDirectory =
        MakeButton(GroupBoxDirectories, tr("Открыть"), QStyle::SP_DirOpenIcon, {400, 26, 92, 26});
    BitBtnOpenProtocolsDirectory =
        MakeButton(GroupBoxDirectories, tr("Открыть"), QStyle::SP_DirOpenIcon, {400, 58, 92, 26});

    // The caption is built for a count of zero here; FillScenarios replaces it with the real
    // count.
    GroupBoxScenarios = new QGroupBox(FromSystemText(ScenarioLibraryCaption(0)), this);
    GroupBoxScenarios->setGeometry(8, 252, 504, 190);
    ListBoxScenarios = new QListWidget(GroupBoxScenarios);
    ListBoxScenarios->setGeometry(12, 24, 370, 154);
    ListBoxScenarios->setSelectionMode(QAbstractItemView::ExtendedSelection);
    SetupScenarioList(ListBoxScenarios, kLibraryItemHeight);
    BitBtnAddScenarios = MakeButton(GroupBoxScenarios, tr(" Добавить"), QStyle::SP_FileDialogNewFolder,
                                    {390, 24, 102, 30}, tr("Добавить сценарии в базу программы"));
    BitBtnRemoveScenarios = MakeButton(GroupBoxScenarios, tr(" Удалить"), QStyle::SP_TrashIcon, {390, 62, 102, 30},
                                       tr("Удалить выбранные сценарии из базы программы"));
    BitBtnEditScenario = MakeButton(GroupBoxScenarios, tr(" Изменить"), QStyle::SP_FileDialogDetailedView,
                                    {390, 100, 102, 30}, tr("Открыть выбранный сценарий в редакторе сценариев"));
    BitBtnNewScenario = MakeButton(GroupBoxScenarios, tr(" Новый"), QStyle::SP_FileIcon, {390, 138, 102, 30},
                                   tr("Создать новый сценарий в редакторе сценариев"));

    // The protocol button and group box occupy nearly the same place. The button shows until
    // clicked, and then ShowProtocols swaps it for the group.
    BitBtnLoadProtocols = MakeButton(this, tr("Отобразить протоколы"), QStyle::SP_FileDialogContentsView,
                                     {8, 450, 504, 34});
    GroupBoxProtocols = new QGroupBox(FromSystemText(ProtocolLibraryCaption(0)), this);
    GroupBoxProtocols->setGeometry(8, 448, 504, 190);
    // Column 0 shows the caption. Hidden columns 1 and 2 carry the file path and sort key, written
    // by SetRow and read back by RowCells. The table starts with one empty row.
    StringGridProtocols = new QTableWidget(1, 3, GroupBoxProtocols);
    StringGridProtocols->setGeometry(12, 24, 370, 154);
    StringGridProtocols->setHorizontalHeaderLabels({tr("Дата и время:"), QStringLiteral("FileName"),
                                                    QStringLiteral("DateTime")});
    StringGridProtocols->setColumnHidden(1, true);
    StringGridProtocols->setColumnHidden(2, true);
    StringGridProtocols->horizontalHeader()->setStretchLastSection(true);
    StringGridProtocols->verticalHeader()->hide();
    StringGridProtocols->setSelectionBehavior(QAbstractItemView::SelectRows);
    // With contiguous selection, selectedRanges gives blocks of whole rows, which
    // SelectedProtocolPaths walks row by row.
    StringGridProtocols->setSelectionMode(QAbstractItemView::ContiguousSelection);
    StringGridProtocols->setEditTriggers(QAbstractItemView::NoEditTriggers);
    BitBtnUnloadProtocols = MakeButton(GroupBoxProtocols, tr("Выгрузить"), QStyle::SP_DialogSaveButton,
                                       {390, 24, 102, 30}, tr("Выгрузить выделенные протоколы в указанное место"));
    BitBtn2 = MakeButton(GroupBoxProtocols, tr(" Удалить"), QStyle::SP_TrashIcon, {390, 62, 102, 30},
                         tr("Удалить выделенные протоколы"));
    GroupBoxProtocols->hide();

    // Enter triggers OK as the default button, and InitialFocus also points here.
    BitBtnOK = MakeButton(this, "OK", QStyle::SP_DialogOkButton, {412, 648, 100, 30});
    BitBtnOK->setDefault(true);

    connect(BitBtnOK, &QPushButton::clicked, this, &TFormSettings::accept);
    DirectoryEditScenarios->SetPicker(folderPicker_);
    DirectoryEditProtocols->SetPicker(folderPicker_);
    connect(BitBtnOpenScenariosDirectory, &QPushButton::clicked, this,
            [this] { OpenFolder(DirectoryEditScenarios->text()); });
    connect(BitBtnOpenProtocolsDirectory, &QPushButton::clicked, this,
            [this] { OpenFolder(DirectoryEditProtocols->text()); });
    connect(BitBtnAddScenarios, &QPushButton::clicked, this, &TFormSettings::AddScenarios);
    connect(BitBtnRemoveScenarios, &QPushButton::clicked, this, &TFormSettings::RemoveScenarios);
    connect(BitBtnEditScenario, &QPushButton::clicked, this, &TFormSettings::EditScenario);
    connect(BitBtnNewScenario, &QPushButton::clicked, this, &TFormSettings::NewScenario);
    connect(BitBtnLoadProtocols, &QPushButton::clicked, this, &TFormSettings::ShowProtocols);
    connect(BitBtnUnloadProtocols, &QPushButton::clicked, this, &TFormSettings::UnloadSelectedProtocols);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormSettings::DeleteSelectedProtocols);
}

// If the shell cannot open the folder, the message shows the folder's text on a second line.
void TFormSettings::OpenFolder(const QString& folder) {
    if (!OpenFolderInShell(ToSystemText(folder)))
        message_->ShowOk(tr("Нет программы, которая может открыть каталог") + QStringLiteral("\n") + folder);
}

// Replaces the picker for both folder edits and for the protocol export, which reads folderPicker_
// each time it runs.
void TFormSettings::SetFolderPicker(TFolderPicker picker) {
    folderPicker_ = picker;
    DirectoryEditScenarios->SetPicker(picker);
    DirectoryEditProtocols->SetPicker(std::move(picker));
}

QWidget* TFormSettings::InitialFocus() const { return BitBtnOK; }

// Only a show the application asks for reloads the controls from the settings.
void TFormSettings::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) RunShowBehaviour();
    TCentredDialog::showEvent(event);
}

// FullScreen falls back to the checkbox's own current state when the key is absent, and AverageFPS
// falls back to on. On every show the protocol table folds back behind its button, so it loads
// only on request. A stored size of zero or less shows as an empty edit, which StoreSettings turns
// back into 0 through TextToFloatDef's default.
void TFormSettings::RunShowBehaviour() {
    CheckBoxFullScreen->setChecked(Settings().GetBool("FullScreen", CheckBoxFullScreen->isChecked()));
    CheckBoxAverageFPS->setChecked(Settings().GetBool("AverageFPS", true));
    FillScenarios();
    GroupBoxProtocols->hide();
    BitBtnLoadProtocols->show();
    DirectoryEditScenarios->setText(FromSystemText(Settings().GetValue("ScenariosPath")));
    DirectoryEditProtocols->setText(FromSystemText(Settings().GetValue("ProtocolsPath")));
    const TScreenGeometry screen = ScreenGeometryOf(Settings());
    const auto shown = [](double v) { return v > 0 ? FromSystemText(FloatToText(v)) : QString(); };
    EditScreenWidth->setText(shown(screen.WidthCm));
    EditViewingDistance->setText(shown(screen.DistanceCm));
    ComboBoxLanguage->setCurrentIndex(static_cast<int>(UiLanguageChoiceOf(Settings())));
}

// Folder texts are stored through StoredFolder, with a trailing separator. A text that does not
// parse, including empty text, becomes 0.
void TFormSettings::StoreSettings() {
    Settings().SetBool("FullScreen", CheckBoxFullScreen->isChecked());
    Settings().SetBool("AverageFPS", CheckBoxAverageFPS->isChecked());
    Settings().SetValue("ScenariosPath", StoredFolder(DirectoryEditScenarios->text()));
    Settings().SetValue("ProtocolsPath", StoredFolder(DirectoryEditProtocols->text()));
    const auto centimetres = [](const QLineEdit* edit) {
        return TextToFloatDef(ToSystemText(edit->text()), 0.0);
    };
    // When a width is given, the pixel width is that of the screen this dialog is on, in device
    // pixels: a 1920-wide screen at ratio 1.25 stores 2400. Otherwise WidthPixels stays 0.
    TScreenGeometry screen{centimetres(EditScreenWidth), centimetres(EditViewingDistance), 0};
    // The pixels of the screen the trainings run on: the one this dialog is shown on.
    if (screen.WidthCm > 0)
        if (const QScreen* s = this->screen())
            screen.WidthPixels = qRound(s->size().width() * s->devicePixelRatio());
    SetScreenGeometry(Settings(), screen);
    // The combo index is cast straight back to TUiLanguageChoice, so the combo items must stay in
    // that enum's order.
    SetUiLanguageChoice(Settings(), static_cast<TUiLanguageChoice>(ComboBoxLanguage->currentIndex()));
}

void TFormSettings::accept() {
    StoreSettings();
    TCentredDialog::accept();
}

// Esc and the close button also store the settings and close as accepted, so a caller sees the
// same result as after OK.
void TFormSettings::reject() {
    StoreSettings();
    TCentredDialog::accept();
}

// Adapts the message dialog to the library functions, which pass system-encoded strings. The first
// callback asks a yes/no question and returns the answer; the second shows a message.
TLibraryPrompts TFormSettings::Prompts() {
    return {[this](const std::string& question) { return message_->Ask(FromSystemText(question)); },
            [this](const std::string& text) { message_->ShowOk(FromSystemText(text)); }};
}

// Lists the library from the stored ScenariosPath, not from the edit's text, and puts the
// resulting count into the group title.
void TFormSettings::FillScenarios() {
    ListBoxScenarios->clear();
    for (const std::string& name : ListScenarioLibrary(Settings().GetValue("ScenariosPath")))
        ListBoxScenarios->addItem(FromSystemText(name));
    GroupBoxScenarios->setTitle(FromSystemText(ScenarioLibraryCaption(ListBoxScenarios->count())));
}

// The chosen files go over in system text with the stored scenarios folder. The list is refilled
// whatever happened, so it shows what the folder now holds.
void TFormSettings::AddScenarios() {
    const QStringList chosen = filesPicker_(this);
    if (chosen.isEmpty()) return;
    std::vector<std::string> files;
    for (const QString& file : chosen) files.push_back(ToSystemText(file));
    AddScenarioFiles(files, Settings().GetValue("ScenariosPath"), Prompts());
    FillScenarios();
}

// Nothing happens without a selection or without the user's yes. The loop runs from the last row
// to the first because deleting an item shifts the rows after it. An item leaves the list only
// when its file was deleted, so a file that failed to delete keeps its name, still selected.
void TFormSettings::RemoveScenarios() {
    if (ListBoxScenarios->selectedItems().isEmpty()) return;
    if (!message_->Ask(tr("Вы уверены, что хотите удалить выбранные сценарии?"))) return;
    const std::string folder = Settings().GetValue("ScenariosPath");
    for (int i = ListBoxScenarios->count() - 1; i >= 0; --i) {
        QListWidgetItem* item = ListBoxScenarios->item(i);
        if (item->isSelected() && DeleteScenarioFile(folder, ToSystemText(item->text()))) delete item;
    }
}

// Needs a current item that is also selected. The path joins the stored folder with a trailing
// separator ensured, the item text and .qxs, and goes to the editor as its only argument.
void TFormSettings::EditScenario() {
    QListWidgetItem* item = ListBoxScenarios->currentItem();
    if (!item || !item->isSelected()) return;
    const std::string path = WithTrailingSlash(Settings().GetValue("ScenariosPath")) + ToSystemText(item->text()) + ".qxs";
    if (!editorStarter_({path})) message_->ShowOk(tr("Не удалось запустить редактор сценариев."));
}

// --new is the editor's only argument here.
void TFormSettings::NewScenario() {
    if (!editorStarter_({"--new"})) message_->ShowOk(tr("Не удалось запустить редактор сценариев."));
}

// The group is shown first, and pending events other than user input, such as its repaint, run
// before the load begins. The table is therefore visible while the progress dialog counts.
void TFormSettings::ShowProtocols() {
    BitBtnLoadProtocols->hide();
    GroupBoxProtocols->show();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    FillProtocols();
}

// Writes caption, path and sort key into one row as new items, which the table takes ownership of.
void TFormSettings::SetRow(int row, const TProtocolRow& cells) {
    const QString texts[] = {FromSystemText(cells.Caption), FromSystemText(cells.Path),
                             FromSystemText(cells.SortKey)};
    for (int column = 0; column < 3; ++column)
        StringGridProtocols->setItem(row, column, new QTableWidgetItem(texts[column]));
}

// Reads a row back. A missing item gives an empty string, so the placeholder empty row gives three
// empty cells and an empty path.
TProtocolRow TFormSettings::RowCells(int row) const {
    auto cell = [&](int column) {
        const QTableWidgetItem* item = StringGridProtocols->item(row, column);
        return item ? ToSystemText(item->text()) : std::string();
    };
    return {cell(0), cell(1), cell(2)};
}

// This dialog stays disabled and the progress dialog stays shown for the whole load. The current
// row's cells are remembered before the table is cleared. After refilling, the first row with
// identical cells becomes current, or row 0 if none matches. For example, if row 3 was current and
// one more protocol is now listed before it, row 4 becomes current.
void TFormSettings::FillProtocols() {
    progress_->SetPosition(0);
    progress_->show();
    setEnabled(false);

    const int current = StringGridProtocols->currentRow();
    const bool remember = current >= 0 && current < StringGridProtocols->rowCount();
    const TProtocolRow remembered = remember ? RowCells(current) : TProtocolRow{};

    StringGridProtocols->clearContents();
    StringGridProtocols->setRowCount(1); // the empty row stays while nothing is listed
    // The two callbacks forward the total and the count loaded so far to the progress dialog.
    const std::vector<TProtocolRow> rows = ListProtocolLibrary(
        Settings().GetValue("ProtocolsPath"), [this](int maximum) { progress_->SetMaximum(maximum); },
        [this](int loaded) { progress_->SetPosition(loaded); });
    // At least one row is kept, so an empty folder leaves the empty placeholder row; the caption
    // still gets the real count of zero.
    StringGridProtocols->setRowCount(std::max<int>(1, static_cast<int>(rows.size())));
    for (size_t i = 0; i < rows.size(); ++i) SetRow(static_cast<int>(i), rows[i]);

    int chosen = 0;
    if (remember)
        for (int row = 0; row < StringGridProtocols->rowCount(); ++row)
            if (RowCells(row).SameCells(remembered)) {
                chosen = row;
                break;
            }
    StringGridProtocols->setCurrentCell(chosen, 0);
    GroupBoxProtocols->setTitle(FromSystemText(ProtocolLibraryCaption(static_cast<int>(rows.size()))));

    setEnabled(true);
    progress_->hide();
}

// Gathers paths from every selected range row by row and skips rows without a path, such as the
// placeholder row.
std::vector<std::string> TFormSettings::SelectedProtocolPaths() const {
    std::vector<std::string> paths;
    for (const QTableWidgetSelectionRange& range : StringGridProtocols->selectedRanges())
        for (int row = range.topRow(); row <= range.bottomRow(); ++row) {
            std::string path = RowCells(row).Path;
            if (!path.empty()) paths.push_back(std::move(path));
        }
    return paths;
}

// The target folder comes from the same picker as the folder edits, and cancelling stops here.
// Afterwards the number of files copied is reported.
void TFormSettings::UnloadSelectedProtocols() {
    if (StringGridProtocols->selectedRanges().isEmpty()) return;
    const QString folder = folderPicker_(this, QStringLiteral("Quorix Protocol Viewer"), QString());
    if (folder.isEmpty()) return;
    const int copied = UnloadProtocols(SelectedProtocolPaths(), ToSystemText(folder), Prompts());
    message_->ShowOk(FromSystemText(UnloadedMessage(copied)));
}

// Each protocol is moved to the trash, and each failure gets its own message. The table is
// reloaded even when the user answers no.
void TFormSettings::DeleteSelectedProtocols() {
    if (StringGridProtocols->selectedRanges().isEmpty()) return;
    if (message_->Ask(tr("Вы уверены, что хотите удалить выделенные протоколы?")))
        for (const std::string& path : SelectedProtocolPaths())
            if (const TTrashResult r = MoveToTrash(path); r != TTrashResult::Moved)
                message_->ShowOk(FromSystemText(TrashFailureText(r, path)));
    FillProtocols();
}

} // namespace qx
