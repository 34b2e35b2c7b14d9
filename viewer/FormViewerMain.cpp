#include "viewer/FormViewerMain.h"

#include "ui/FormMessage.h"
#include "ui/FormProgress.h"
#include "ui/ListHelpers.h"
#include "ui/UiText.h"
#include "ui/WindowHelpers.h"
#include "shared/FileUtil.h"
#include "shared/ProtocolExportName.h"
#include "shared/SystemErrorText.h"
#include "shared/Trash.h"
#include "shared/TimeUtil.h"
#include "shared/FormatSettings.h"
#include "shared/QXSettings.h"
#include "shared/QuorixProtocol.h"
#include "shared/TextCodec.h"
#include "shared/TextUtil.h"
#include "shared/Version.h"
#include "dataset/TrainingDataset.h"
#include "viewer/FormGroupName.h"
#include "viewer/FormProgressChart.h"
#include "viewer/FormProtocolView.h"
#include "viewer/FormSummaryProtocolInfo.h"
#include "viewer/HeadCache.h"
#include "viewer/OutputNames.h"
#include "viewer/ProgressFigures.h"
#include "viewer/ProtocolList.h"
#include "viewer/ProtocolSummary.h"
#include "viewer/ViewerPrompts.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>
#include <cerrno>

namespace qx {

namespace {

enum Column { ColGroup, ColUser, ColScenario, ColDate, ColFileName, ColDateTime, ColumnCount };

// The picture of the delete button: a waste bin.
QIcon DeleteIcon() {
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 90, 90), 1.5));
    p.setBrush(QColor(200, 60, 50));
    p.drawRect(QRectF(6, 7, 12, 14));
    p.drawRect(QRectF(4, 4, 16, 3));
    p.drawRect(QRectF(9.5, 2, 5, 2));
    p.setPen(QPen(QColor(255, 230, 225), 1.2));
    for (double x : {9.0, 12.0, 15.0}) p.drawLine(QPointF(x, 9.5), QPointF(x, 18.5));
    return QIcon(pixmap);
}

QPushButton* MakeButton(QWidget* parent, const QString& text, const QString& hint, const QRect& geometry) {
    auto* b = new QPushButton(text, parent);
    b->setGeometry(geometry);
    b->setToolTip(hint);
    b->setAutoDefault(false);
    return b;
}

QComboBox* MakeCombo(QWidget* parent, const QRect& geometry) {
    auto* c = new QComboBox(parent);
    c->setEditable(false);
    c->setGeometry(geometry);
    return c;
}

// The exact system text of the selected item (items keep their bytes beside the shown text).
std::string ComboSystemText(const QComboBox* combo) {
    const QVariant data = combo->currentData();
    if (data.isValid()) return data.toByteArray().toStdString();
    return ToSystemText(combo->currentText());
}

void FillCombo(QComboBox* combo, const std::vector<std::string>& items) {
    combo->clear();
    for (const std::string& item : items)
        combo->addItem(FromSystemText(item), QByteArray(item.data(), static_cast<qsizetype>(item.size())));
}

QString Hint(const char* utf8) {
    // Tool tips break lines at LF.
    return QString::fromUtf8(utf8).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

std::string Quoted(std::string_view name) {
    return "\"" + std::string(name) + "\"";
}

// Places widgets side by side between left and right at top: each gets its text's width
// (at least its minimum), and what is left over goes to the stretching ones (combos), or to
// all when none stretches. The window has a fixed size while the fonts at hand differ.
struct TRowItem {
    QWidget* widget;
    int natural;
    bool stretch;
};

void PackRow(const std::vector<TRowItem>& items, int left, int right, int top, int gap) {
    int used = gap * (static_cast<int>(items.size()) - 1);
    int stretching = 0;
    for (const TRowItem& item : items) {
        used += item.natural;
        stretching += item.stretch ? 1 : 0;
    }
    const int extra = right - left - used;
    const int takers = extra < 0 || stretching == 0 ? static_cast<int>(items.size()) : stretching;
    int x = left, given = 0, taker = 0;
    for (const TRowItem& item : items) {
        int width = item.natural;
        if (extra < 0 || stretching == 0 || item.stretch) {
            // The last taker absorbs the rounding; a shortfall is shared by everyone.
            ++taker;
            const int share = taker == takers ? extra - given : extra / takers;
            given += share;
            width += share;
        }
        item.widget->setGeometry(x, top, std::max(8, width), item.widget->height());
        x += width + gap;
    }
}

int TextWidth(const QWidget* w, const QString& text, int padding) {
    return w->fontMetrics().horizontalAdvance(text) + padding;
}

} // namespace

TFormViewerMain::TFormViewerMain(QWidget* parent) : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(QStringLiteral("Quorix Protocols Viewer (version %1)").arg(QLatin1String(ViewerVersion())));
    setFixedSize(773, 568);
    QFont font(QStringLiteral("Trebuchet MS"));
    font.setPixelSize(19);
    setFont(font);

    LabelGroup = new QLabel(QStringLiteral("Группа:"), this);
    LabelGroup->setGeometry(16, 14, 90, 26);
    ComboBoxGroup = MakeCombo(this, QRect(108, 10, 290, 32));
    BitBtnUpdateProtocolsList = MakeButton(this, QStringLiteral("Обновить список"),
                                           Hint("F5 - обновить список протоколов"), QRect(432, 9, 180, 34));
    BitBtnExit = MakeButton(this, QStringLiteral("Выход"), QString(), QRect(626, 9, 131, 34));

    GroupBoxProtocols = new QGroupBox(this);
    GroupBoxProtocols->setGeometry(8, 50, 757, 510);
    LabelUser = new QLabel(QStringLiteral("Пользователь:"), GroupBoxProtocols);
    LabelUser->setGeometry(12, 16, 130, 26);
    ComboBoxUser = MakeCombo(GroupBoxProtocols, QRect(144, 12, 230, 32));
    LabelScenario = new QLabel(QStringLiteral("Сценарий:"), GroupBoxProtocols);
    LabelScenario->setGeometry(388, 16, 92, 26);
    ComboBoxScenario = MakeCombo(GroupBoxProtocols, QRect(482, 12, 263, 32));

    StringGridProtocols = new QTableWidget(1, ColumnCount, GroupBoxProtocols);
    StringGridProtocols->setGeometry(12, 54, 733, 392);
    QFont gridFont(font);
    gridFont.setPixelSize(13);
    StringGridProtocols->setFont(gridFont);
    StringGridProtocols->horizontalHeader()->setFont(gridFont);
    StringGridProtocols->verticalHeader()->hide();
    StringGridProtocols->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGridProtocols->setSelectionMode(QAbstractItemView::ContiguousSelection);
    StringGridProtocols->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGridProtocols->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    StringGridProtocols->horizontalHeader()->setSectionsMovable(false);
    StringGridProtocols->setWordWrap(false);
    const int widths[] = {162, 189, 166, 168};
    for (int c = 0; c < 4; ++c) StringGridProtocols->setColumnWidth(c, widths[c]);

    const int buttonTop = 458, buttonHeight = 40;
    BitBtnLoad = MakeButton(GroupBoxProtocols, QStringLiteral("Загрузить"), Hint("Добавить протоколы в общий список"),
                            QRect(12, buttonTop, 110, buttonHeight));
    BitBtnUnload = MakeButton(GroupBoxProtocols, QStringLiteral("Выгрузить"),
                              Hint("Выгрузить протоколы для передачи в другое место,\r\nнапример, для отправки по "
                                   "электронной почте."),
                              QRect(128, buttonTop, 110, buttonHeight));
    BitBtnExport = MakeButton(GroupBoxProtocols, QStringLiteral("Экспорт"),
                              Hint("Экспортировать выделенные протоколы в табличном формате .CSV\r\nНапример, для "
                                   "загрузки в Excel или Calc."),
                              QRect(244, buttonTop, 100, buttonHeight));
    BitBtnDelete = MakeButton(GroupBoxProtocols, QString(), Hint("Удалить выделенные протоколы"),
                              QRect(350, buttonTop, 44, buttonHeight));
    BitBtnDelete->setIcon(DeleteIcon());
    BitBtnDelete->setIconSize(QSize(24, 24));
    BitBtnSummary = MakeButton(GroupBoxProtocols, QStringLiteral("Сводная информация"),
                               Hint("Сводная информация по выделенным протоколам"),
                               QRect(400, buttonTop, 196, buttonHeight));
    BitBtnView = MakeButton(GroupBoxProtocols, QStringLiteral("Просмотреть"), Hint("Просмотреть текущий протокол"),
                            QRect(602, buttonTop, 143, buttonHeight));
    BitBtnView->setDefault(true);

    FormMessage = new TFormMessage(this, false);
    FormMessage->SetMainWindow(this);
    FormGroupName = new TFormGroupName(this);
    FormSummaryProtocolInfo = new TFormSummaryProtocolInfo(this);
    FormProtocolView = new TFormProtocolView(this);
    FormProgress = new TFormProgress(this);
    FormProgressChart = new TFormProgressChart(this);
    ownPrompts_ = std::make_unique<TDialogPrompts>(this, FormMessage, FormGroupName);
    prompts_ = ownPrompts_.get();

    connect(BitBtnUpdateProtocolsList, &QPushButton::clicked, this, [this] {
        FillProtocolList();
        StringGridProtocols->setFocus();
    });
    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(f5, &QShortcut::activated, this, [this] {
        FillProtocolList();
        StringGridProtocols->setFocus();
    });
    connect(BitBtnExit, &QPushButton::clicked, this, &QWidget::close);
    connect(BitBtnLoad, &QPushButton::clicked, this, &TFormViewerMain::Import);
    connect(BitBtnUnload, &QPushButton::clicked, this, &TFormViewerMain::CopyOut);
    connect(BitBtnExport, &QPushButton::clicked, this, &TFormViewerMain::Export);
    connect(BitBtnDelete, &QPushButton::clicked, this, &TFormViewerMain::Delete);
    connect(BitBtnSummary, &QPushButton::clicked, this, &TFormViewerMain::Summary);
    connect(BitBtnView, &QPushButton::clicked, this, &TFormViewerMain::View);
    connect(StringGridProtocols, &QTableWidget::cellDoubleClicked, this, [this](int, int) { View(); });
    // The further views of a protocol sit in the list's menu, so the row of buttons stays as it is.
    StringGridProtocols->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(StringGridProtocols, &QWidget::customContextMenuRequested, this, &TFormViewerMain::ShowListMenu);
    // Only a choice of the user rebuilds: the rebuild fills the lists with their signals blocked.
    for (QComboBox* combo : {ComboBoxGroup, ComboBoxUser, ComboBoxScenario})
        connect(combo, &QComboBox::currentIndexChanged, this, [this](int) { FillProtocolList(); });

    FillGrid();
    {
        const QSignalBlocker g(ComboBoxGroup), u(ComboBoxUser), s(ComboBoxScenario);
        FillCombo(ComboBoxGroup, {AllGroupsText()});
        FillCombo(ComboBoxUser, {AllUsersText()});
        FillCombo(ComboBoxScenario, {AllScenariosText()});
    }
    ArrangeRows();
    CenterWindowOver(this, nullptr);
}

void TFormViewerMain::ArrangeRows() {
    const auto label = [](QLabel* l) { return TRowItem{l, TextWidth(l, l->text(), 4), false}; };
    const auto button = [](QPushButton* b) {
        return TRowItem{b, b->text().isEmpty() ? 44 : TextWidth(b, b->text(), 22), false};
    };
    const auto combo = [](QComboBox* c) { return TRowItem{c, 150, true}; };
    PackRow({label(LabelGroup), combo(ComboBoxGroup), button(BitBtnUpdateProtocolsList), button(BitBtnExit)}, 16,
            757, 10, 8);
    PackRow({label(LabelUser), combo(ComboBoxUser), label(LabelScenario), combo(ComboBoxScenario)}, 12, 745, 12, 8);
    PackRow({button(BitBtnLoad), button(BitBtnUnload), button(BitBtnExport), button(BitBtnDelete),
             button(BitBtnSummary), button(BitBtnView)},
            12, 745, 458, 6);
    for (QLabel* l : {LabelGroup, LabelUser, LabelScenario}) l->move(l->x(), l->y() + 4);
}

TFormViewerMain::~TFormViewerMain() = default;

void TFormViewerMain::SetPrompts(TViewerPrompts* prompts) {
    prompts_ = prompts ? prompts : ownPrompts_.get();
}

TScreenGeometry TFormViewerMain::TrainingScreen() const {
    TScreenGeometry screen = ScreenGeometryOf(Settings());
    // Settings from before the pixel width was kept: the screen this viewer is on.
    if (screen.WidthPixels == 0 && screen.WidthCm > 0)
        if (const QScreen* s = QGuiApplication::primaryScreen())
            screen.WidthPixels = qRound(s->size().width() * s->devicePixelRatio());
    return screen;
}

std::string TFormViewerMain::ProtocolsFolder() const {
    if (trialRuns_) return TrialProtocolsFolder();
    return AddTrailingBackslash(Settings().GetValue("ProtocolsPath"));
}

void TFormViewerMain::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (shownOnce_) return;
    shownOnce_ = true;
    // After the window is on screen, so the progress dialog has something to stand over.
    QTimer::singleShot(0, this, [this] {
        FillProtocolList();
        StringGridProtocols->setFocus();
    });
}

void TFormViewerMain::keyPressEvent(QKeyEvent* event) {
    // Enter acts on a focused button, anywhere else it views the current protocol.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (auto* button = qobject_cast<QPushButton*>(focusWidget())) button->click();
        else BitBtnView->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TFormViewerMain::FillProtocolList() {
    if (filling_) return;
    filling_ = true;
    FormProgress->ProgressBar1->setValue(0);
    FormProgress->show();
    setEnabled(false);

    const TProtocolListFilters filters = TProtocolListFilters::FromListTexts(
        ComboSystemText(ComboBoxGroup), ComboSystemText(ComboBoxUser), ComboSystemText(ComboBoxScenario));
    std::string notedPath;
    const int current = StringGridProtocols->currentRow();
    if (current >= 0 && current < static_cast<int>(rows_.size())) notedPath = rows_[static_cast<size_t>(current)].Path;

    const std::string folder = ProtocolsFolder();
    const std::vector<TListedFile> files = ListFilesStamped(folder + "*.qxp");
    FormProgress->SetMaximum(static_cast<int>(files.size()));
    TProtocolListBuilder builder(filters);
    // The bar moves with the listed rows, but repainting after every one of thousands of
    // rows would cost more than reading them.
    QElapsedTimer sinceRepaint;
    sinceRepaint.start();
    if (!headCache_) headCache_ = std::make_unique<THeadCache>(THeadCache::DefaultPath());
    headCache_->ReadHeads(folder, files, [&](const std::string& path, const TProtocolHeader& header) {
        if (builder.Add(header, path) && sinceRepaint.elapsed() >= 40) {
            FormProgress->SetPosition(static_cast<int>(builder.Rows().size()));
            sinceRepaint.restart();
        }
    });
    builder.SortNewestFirst();
    rows_ = builder.Rows();

    {
        const QSignalBlocker g(ComboBoxGroup), u(ComboBoxUser), s(ComboBoxScenario);
        FillCombo(ComboBoxGroup, builder.Groups());
        FillCombo(ComboBoxUser, builder.Users());
        FillCombo(ComboBoxScenario, builder.Scenarios());
        ComboBoxSelectText(ComboBoxGroup, filters.GroupSelection(), false);
        ComboBoxSelectText(ComboBoxUser, filters.UserSelection(), false);
        ComboBoxSelectText(ComboBoxScenario, filters.ScenarioSelection(), false);
    }
    TProtocolListFilters shown = TProtocolListFilters::FromListTexts(
        ComboSystemText(ComboBoxGroup), ComboSystemText(ComboBoxUser), ComboSystemText(ComboBoxScenario));
    if (!shown.SameAs(filters)) {
        builder.Refilter(std::move(shown));
        builder.SortNewestFirst();
        rows_ = builder.Rows();
    }
    FillGrid();
    if (!notedPath.empty()) {
        const auto it = std::find_if(rows_.begin(), rows_.end(),
                                     [&](const TProtocolListRow& r) { return r.Path == notedPath; });
        if (it != rows_.end()) StringGridProtocols->setCurrentCell(static_cast<int>(it - rows_.begin()), ColGroup);
    }

    setEnabled(true);
    FormProgress->hide();
    filling_ = false;
}

void TFormViewerMain::FillGrid() {
    QTableWidget* grid = StringGridProtocols;
    grid->setUpdatesEnabled(false);
    grid->clear();
    grid->setColumnCount(ColumnCount);
    grid->setHorizontalHeaderLabels({QStringLiteral("Группа:"), QStringLiteral("Пользователь:"),
                                     QStringLiteral("Сценарий:"), QStringLiteral("Дата и время:"),
                                     QStringLiteral("FileName"), QStringLiteral("DateTime")});
    grid->setRowCount(std::max<int>(1, static_cast<int>(rows_.size())));
    for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
        const TProtocolListRow& row = rows_[static_cast<size_t>(r)];
        const std::string* cells[ColumnCount] = {&row.Group,    &row.User, &row.Scenario,
                                                 &row.DateText, &row.Path, &row.FinishText};
        for (int c = 0; c < ColumnCount; ++c) grid->setItem(r, c, new QTableWidgetItem(FromSystemText(*cells[c])));
    }
    grid->setColumnHidden(ColFileName, true);
    grid->setColumnHidden(ColDateTime, true);
    grid->setUpdatesEnabled(true);
}

std::vector<const TProtocolListRow*> TFormViewerMain::SelectedRows() const {
    int top = -1, bottom = -1;
    const QList<QTableWidgetSelectionRange> ranges = StringGridProtocols->selectedRanges();
    for (const QTableWidgetSelectionRange& range : ranges) {
        top = top < 0 ? range.topRow() : std::min(top, range.topRow());
        bottom = std::max(bottom, range.bottomRow());
    }
    if (ranges.isEmpty()) top = bottom = StringGridProtocols->currentRow();
    std::vector<const TProtocolListRow*> selected;
    if (top < 0 || bottom < top) return selected;
    for (int r = top; r <= bottom && r < static_cast<int>(rows_.size()); ++r)
        selected.push_back(&rows_[static_cast<size_t>(r)]);
    return selected;
}

bool TFormViewerMain::OpenTimeLineWindow(const std::string& path) {
    if (!FormProtocolView->LoadProtocol(path)) return false;
    prompts_->ShowModal(FormProtocolView);
    return true;
}

const TProtocolListRow* TFormViewerMain::ChosenRow() {
    const int current = StringGridProtocols->currentRow();
    if (current >= 0 && current < static_cast<int>(rows_.size())) return &rows_[static_cast<size_t>(current)];
    if (const auto selected = SelectedRows(); !selected.empty()) return selected.front();
    // A filter change can leave no current row; an empty list needs no word.
    if (!rows_.empty()) prompts_->ShowMessage(Win1251("Протокол не выбран."));
    return nullptr;
}

void TFormViewerMain::View() {
    const TProtocolListRow* row = ChosenRow();
    if (row && !OpenTimeLineWindow(row->Path)) prompts_->ShowMessage(Win1251("Ошибка загрузки протокола."));
}

void TFormViewerMain::ShowProgress() {
    const TProtocolListRow* chosen = ChosenRow();
    if (!chosen) return;
    const std::string user = chosen->User;
    const std::string key = UpperCaseRu(user);
    const TScreenGeometry screen = TrainingScreen();
    TProgressFigures figures;
    for (const TProtocolListRow& row : rows_) {
        if (UpperCaseRu(row.User) != key) continue;
        TQuorixProtocol protocol;
        if (protocol.LoadFromFile(row.Path)) figures.Add(TrainingFiguresOf(protocol, row.Path, screen));
    }
    FormProgressChart->OpenTimeLine = [this](const std::string& path) {
        if (!OpenTimeLineWindow(path)) prompts_->ShowMessage(Win1251("Ошибка загрузки протокола."));
    };
    FormProgressChart->PickSaveFile = [this, user] {
        return prompts_->PickSaveFile(QStringLiteral("Сохранить"), FromSystemText(user) + QStringLiteral(".png"),
                                      QStringLiteral("PNG (*.png)"));
    };
    FormProgressChart->SetTrainings(user, std::move(figures));
    prompts_->ShowModal(FormProgressChart);
}

void TFormViewerMain::ExportDataset() {
    const std::vector<const TProtocolListRow*> selected = SelectedRows();
    if (selected.empty()) return;
    const QString picked = prompts_->PickSaveFile(QStringLiteral("Экспорт для анализа"), QStringLiteral("trainings.csv"),
                                                  QStringLiteral("CSV (*.csv);;SQLite (*.sqlite)"));
    if (picked.isEmpty()) return;
    const std::string target = picked.toStdString();
    const bool sqlite = picked.endsWith(QStringLiteral(".sqlite"), Qt::CaseInsensitive);
    bool representable = true;
    const std::string shownName = ExtractFileName(FromFsPath(target, &representable));
    const TOutputGuard guard = ExportInputsGuard(ProtocolsFolder(), selected);
    for (const std::string& output : {target, sqlite ? target : TrainingsCsvPath(target)})
        if (const std::string why = OutputRefusal(guard, output); !why.empty()) {
            prompts_->ShowMessage(Win1251("Ошибка при экспорте в файл ") + Quoted(shownName) + ".\r\n" + why);
            return;
        }
    const std::unique_ptr<TDatasetWriter> writer =
        sqlite ? MakeSqliteDatasetWriter(target, TrainingScreen()) : MakeCsvDatasetWriter(target, TrainingScreen());
    const std::string folder = ProtocolsFolder();
    for (const TProtocolListRow* row : selected) {
        const std::string source = ProtocolsFolderFile(folder, row->Path);
        TQuorixProtocol protocol;
        if (!protocol.LoadFromFile(source)) {
            prompts_->ShowMessage(Win1251("Ошибка загрузки протокола ") + Quoted(ExtractFileName(source)) + ".");
            continue;
        }
        if (!writer->Add(ExtractFileName(source), protocol)) break;
    }
    if (!writer->Finish())
        prompts_->ShowMessage(Win1251("Ошибка при экспорте в файл ") + Quoted(shownName) + ".");
}

void TFormViewerMain::ShowListMenu(const QPoint& at) {
    QMenu menu(this);
    menu.addAction(QStringLiteral("Динамика..."), this, &TFormViewerMain::ShowProgress);
    menu.addAction(QStringLiteral("Экспорт для анализа..."), this, &TFormViewerMain::ExportDataset);
    menu.exec(StringGridProtocols->viewport()->mapToGlobal(at));
}

void TFormViewerMain::Import() {
    const QStringList chosen = prompts_->OpenProtocolFiles();
    if (chosen.isEmpty()) return;
    const std::string folder = ProtocolsFolder();
    std::string groupName = Win1251("Загружено ") + FormatDateTime(NowDateTime(), FormatSettings().ShortDateFormat);
    if (!prompts_->AskGroupName(groupName)) return;
    int count = 0;
    for (const QString& chosenPath : chosen) {
        bool representable = true;
        const std::string file = FromFsPath(chosenPath.toStdString(), &representable);
        const std::string name = ExtractFileName(file);
        if (ExtractFileExt(name) != ".qxp") continue;
        const std::string target = folder + name;
        if (FileExists(target) && !prompts_->Ask(OverwriteQuestion(name))) continue;
        ForceDirectories(ExtractFileDir(target));
        TQuorixProtocol protocol;
        if (!representable || !protocol.LoadFromFile(file)) {
            prompts_->ShowMessage(Win1251("Ошибка загрузки протокола ") + Quoted(name) + ".");
            continue;
        }
        protocol.GroupName = groupName;
        if (protocol.SaveToFile(target)) ++count;
        else prompts_->ShowMessage(Win1251("Ошибка при сохранении протокола ") + Quoted(name) + ".");
    }
    FillProtocolList();
    prompts_->ShowMessage(Win1251("Загружено протоколов: ") + std::to_string(count));
}

void TFormViewerMain::WriteOutSelected(bool report) {
    const std::vector<const TProtocolListRow*> selected = SelectedRows();
    if (selected.empty()) return;
    const QString picked = prompts_->PickFolder(report ? QStringLiteral("Quorix Protocol Viewer (Export)")
                                                       : QStringLiteral("Quorix Protocol Viewer (Unload)"));
    if (picked.isEmpty()) return;
    bool representable = true;
    const std::string dest = AddTrailingBackslash(FromFsPath(picked.toStdString(), &representable));
    const std::string folder = ProtocolsFolder();
    const TOutputGuard guard = ExportInputsGuard(folder, selected);
    TExportNames names;
    for (const TProtocolListRow* row : selected) {
        const std::string source = ProtocolsFolderFile(folder, row->Path);
        const std::string target =
            dest + names.Next(row->Group, row->User, row->Scenario, RowFinishTime(row->FinishText), report ? ".csv" : ".qxp");
        const std::string targetName = ExtractFileName(target);
        const std::string failure = report ? Win1251("Ошибка при экспорте протокола ") + Quoted(targetName) + "."
                                           : Win1251("Ошибка при копировании файла ") +
                                                 Quoted(ExtractFileName(source)) + ".";
        if (!representable) {
            // The chosen folder's name has characters the system's texts cannot hold.
            prompts_->ShowMessage(failure + "\r\n" + SystemErrorText(EINVAL) + ".");
            return;
        }
        if (const std::string why = OutputRefusal(guard, ToFsPath(target), !report); !why.empty()) {
            prompts_->ShowMessage(failure + "\r\n" + why);
            continue;
        }
        if (FileExists(target) && !prompts_->Ask(OverwriteQuestion(targetName))) continue;
        ForceDirectories(ExtractFileDir(target));
        try {
            if (!report) {
                CopyFileKeepDate(source, target);
                continue;
            }
            TQuorixProtocol protocol;
            if (!protocol.LoadFromFile(source)) {
                prompts_->ShowMessage(Win1251("Ошибка загрузки протокола ") + Quoted(ExtractFileName(source)) + ".");
                continue;
            }
            const std::string csv = protocol.CsvReport();
            WriteFileAtomic(target, csv.data(), csv.size());
        } catch (const FileWriteError& e) {
            // The source of a copy may be what failed (deleted meanwhile): then only the reason.
            const bool sourceFailed = !report && e.FsPath() == ToFsPath(source);
            prompts_->ShowMessage(failure + "\r\n" +
                                  (sourceFailed ? SystemErrorText(e.Error()) + "." : WriteFailureText(e, target)));
        }
    }
}

void TFormViewerMain::CopyOut() {
    WriteOutSelected(false);
}

void TFormViewerMain::Export() {
    WriteOutSelected(true);
}

void TFormViewerMain::Delete() {
    const std::vector<const TProtocolListRow*> selected = SelectedRows();
    if (selected.empty()) return;
    if (!prompts_->Ask(Win1251("Вы уверены, что хотите удалить выделенные протоколы?"))) return;
    for (const TProtocolListRow* row : selected)
        if (const TTrashResult r = MoveToTrash(row->Path); r != TTrashResult::Moved)
            prompts_->ShowMessage(TrashFailureText(r, row->Path));
    FillProtocolList();
}

void TFormViewerMain::Summary() {
    TProtocolSummary summary;
    for (const TProtocolListRow* row : SelectedRows()) {
        TQuorixProtocol protocol;
        if (protocol.LoadFromFile(row->Path)) summary.Add(protocol);
    }
    FormSummaryProtocolInfo->ClearSummary();
    for (const auto& [label, value] : summary.Rows()) FormSummaryProtocolInfo->AddSummaryRow(label, value);
    prompts_->ShowModal(FormSummaryProtocolInfo);
}

} // namespace qx
