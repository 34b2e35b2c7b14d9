/*
 * Runs the viewer's main window. It lists the protocol files of the protocols folder in a table,
 * filtered by three combo boxes and sorted by a clicked header, and acts on the selection: view,
 * chart, summary, import, copy out, export and delete. FillProtocolList reads the file heads
 * through a cache, builds rows_, refills the filters and the grid, and then starts a background
 * reader for any figures the cache lacked. TakeListFigures merges those figures into rows_ by
 * path. Grid cells read rows_ by index, so every rebuild or reorder of rows_ is followed by
 * FillGrid.
 */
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
#include "shared/Translate.h"
#include "shared/Version.h"
#include "dataset/TrainingDataset.h"
#include "viewer/FormGroupName.h"
#include "viewer/FormProgressChart.h"
#include "viewer/FormProtocolView.h"
#include "viewer/FormSummaryProtocolInfo.h"
#include "viewer/HeadCache.h"
#include "viewer/ListFigureReader.h"
#include "viewer/OutputNames.h"
#include "viewer/ProgressFigures.h"
#include "viewer/ProtocolList.h"
#include "viewer/ProtocolSummary.h"
#include "viewer/ViewerPrompts.h"
#include "viewer/FormGuide.h"
#include "viewer/WindowPlace.h"

#include <QComboBox>
#include <QCoreApplication>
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
#include <QMenuBar>
#include <QVBoxLayout>
#include <QHBoxLayout>
#include <QAbstractItemView>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>
#include <optional>
#include <cerrno>

namespace qx {

namespace {

// The hidden path and sort key stay columns 4 and 5; the figures follow them.
enum Column {
    // Two runs must stay unbroken: FillGrid treats ColGroup through ColDate as the name columns,
    // with one starting width each, and ColResult up to ColumnCount as the figure columns.
    ColGroup,
    ColUser,
    ColScenario,
    ColDate,
    ColFileName,
    ColDateTime,
    ColResult,
    ColStatus,
    ColDuration,
    ColStages,
    // Not a column but the count. It sizes the grid and bounds the cell loops.
    ColumnCount
};

// The list's order for a grid column; none for the hidden ones.
std::optional<TListColumn> SortColumnOf(int column) {
    // Returns nullopt for the hidden file-name and date-time columns. SortByColumn then ignores
    // them, and FillGrid falls back to the date indicator.
    switch (column) {
    case ColGroup: return TListColumn::Group;
    case ColUser: return TListColumn::User;
    case ColScenario: return TListColumn::Scenario;
    case ColDate: return TListColumn::Date;
    case ColResult: return TListColumn::Result;
    case ColStatus: return TListColumn::Status;
    case ColDuration: return TListColumn::Duration;
    case ColStages: return TListColumn::Stages;
    default: return std::nullopt;
    }
}

// The picture of the delete button: a waste bin.
QIcon DeleteIcon() {
    // Drawn at run time on a transparent 24-by-24 pixmap, the same size the delete button's icon
    // is given.
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 90, 90), 1.5));
    p.setBrush(QColor(200, 60, 50));
    // Body, then lid, then handle. The lid spans x 4 to 20 at y 4 to 7, and the handle sits on it
    // from x 9.5 to 14.5.
    p.drawRect(QRectF(6, 7, 12, 14));
    p.drawRect(QRectF(4, 4, 16, 3));
    p.drawRect(QRectF(9.5, 2, 5, 2));
    p.setPen(QPen(QColor(255, 230, 225), 1.2));
    // Three light stripes down the body, at x 9, 12 and 15.
    for (double x : {9.0, 12.0, 15.0}) p.drawLine(QPointF(x, 9.5), QPointF(x, 18.5));
    return QIcon(pixmap);
}

// The text of one cell, taken from its row. Figure columns go through the List*Text helpers, and
// any column not listed gives an empty text.
std::string CellText(const TProtocolListRow& row, int column) {
    switch (column) {
    case ColGroup: return row.Group;
    case ColUser: return row.User;
    case ColScenario: return row.Scenario;
    case ColDate: return row.DateText;
    case ColFileName: return row.Path;
    case ColDateTime: return row.FinishText;
    case ColResult: return ListResultText(row);
    case ColStatus: return ListStatusText(row);
    case ColDuration: return ListDurationText(row);
    case ColStages: return ListStagesText(row);
    default: return {};
    }
}

// A cell of the list: its text, tip and alignment come from its row when asked for, so a
// list of a hundred thousand rows makes texts only for the cells shown, and a figure read
// later shows without touching the cell.
class TListItem : public QTableWidgetItem {
  public:
    // Holds a reference to the window's rows_ vector and an index into it, not a copy of the row.
    // rows_ can later be reassigned or shortened, so data checks the index every time it is asked.
    TListItem(const std::vector<TProtocolListRow>& rows, size_t row, int column)
        : rows_(rows), row_(row), column_(column) {}
    QVariant data(int role) const override {
        // Display and edit roles give the cell text. A tooltip is given only for the group, user
        // and scenario columns, which come before ColScenario's end.
        const bool text = role == Qt::DisplayRole || role == Qt::EditRole ||
                          // A name cut by a narrow column is read whole under the pointer.
                          (role == Qt::ToolTipRole && column_ <= ColScenario);
        // An index past the end gives an empty text instead of reading outside rows_. This covers
        // the time between rows_ being replaced and FillGrid rebuilding the items.
        if (text) return row_ < rows_.size() ? FromSystemText(CellText(rows_[row_], column_)) : QString();
        // Result, duration and stages are right-aligned, so their digits line up under one
        // another.
        if (role == Qt::TextAlignmentRole && (column_ == ColResult || column_ == ColDuration || column_ == ColStages))
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        // Every other role, such as flags or stored data, falls back to the base item.
        return QTableWidgetItem::data(role);
    }

  private:
    const std::vector<TProtocolListRow>& rows_;
    size_t row_;
    int column_;
};

QPushButton* MakeButton(QWidget* parent, const QString& text, const QString& hint) {
    // The text and the tooltip hint are set here. An empty hint leaves the button with no tooltip.
    auto* b = new QPushButton(text, parent);
    b->setToolTip(hint);
    // Without auto-default, a focused button does not take Enter by itself. Enter is left to
    // keyPressEvent, which clicks the focused button or views the current protocol.
    b->setAutoDefault(false);
    b->setMinimumHeight(34);
    return b;
}

QComboBox* MakeCombo(QWidget* parent) {
    auto* c = new QComboBox(parent);
    // Not editable, so the only way to set a filter is to choose an item FillCombo put there.
    c->setEditable(false);
    // Room for a dozen characters at least; the row gives it more (its "all" item whole).
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(12);
    c->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return c;
}

// The exact system text of the selected item (items keep their bytes beside the shown text).
std::string ComboSystemText(const QComboBox* combo) {
    // Items added by FillCombo carry their original bytes as data. When the current item has none,
    // the shown text is converted back instead.
    const QVariant data = combo->currentData();
    if (data.isValid()) return data.toByteArray().toStdString();
    return ToSystemText(combo->currentText());
}

void FillCombo(QComboBox* combo, const std::vector<std::string>& items) {
    // Replaces every item. Every caller shown here blocks the box's signals around this call, so
    // clearing and refilling does not start FillProtocolList.
    combo->clear();
    int widest = 0;
    for (const std::string& item : items) {
        const QString text = FromSystemText(item);
        combo->addItem(text, QByteArray(item.data(), static_cast<qsizetype>(item.size())));
        widest = std::max(widest, combo->fontMetrics().horizontalAdvance(text));
    }
    // The open list shows whole names even where the closed box is narrower.
    combo->view()->setMinimumWidth(std::min(widest + 40, 900));
}

// A message in the system's texts: the translated pattern with its places filled by system
// texts (names, paths) byte for byte.
std::string Said(const QString& pattern, std::initializer_list<std::string_view> args = {}) {
    // The pattern is turned into system text first and then filled, so the argument bytes never
    // pass through a QString and come out exactly as given.
    return FormatText(ToSystemText(pattern), args);
}

// The second line of a load failure: why the file did not load (Windows-1251).
std::string LoadFailureReason(const TLoadError& why) {
    // Newer version, missing and not readable are stated as a plain reason. Every other cause is
    // worded as a damaged protocol. Both forms begin with CR LF, so the result is appended to a
    // first line.
    const std::string text = Win1251(LoadErrorText(why));
    if (why.Cause != TLoadCause::NewerVersion && why.Cause != TLoadCause::Missing &&
        why.Cause != TLoadCause::NotReadable)
        return "\r\n" +
               Said(QCoreApplication::translate("ViewerMessages", "Протокол повреждён: %1."), {text});
    return "\r\n" + Said(QCoreApplication::translate("ViewerMessages", "Причина: %1."), {text});
}

// The stores the load found damaged and left empty, as qxtool warns of them: the export
// goes on with the rest of the protocol, and says so.
std::string DamageWarnings(std::string_view name, const TQuorixProtocol& protocol) {
    // Empty when neither store is damaged, so callers can always append it. Each damaged store
    // adds one CR LF-led line naming the protocol.
    std::string text;
    if (protocol.ParametersDamaged)
        text += "\r\n" + Said(QCoreApplication::translate(
                                  "ViewerMessages",
                                  "Протокол \"%1\": хранилище параметров повреждено, параметры пусты."),
                              {name});
    if (protocol.ResultsDamaged)
        text += "\r\n" + Said(QCoreApplication::translate(
                                  "ViewerMessages",
                                  "Протокол \"%1\": хранилище результатов повреждено, события пусты."),
                              {name});
    return text;
}

} // namespace

// Builds every widget and dialog and wires the signals. At the end the grid holds one blank row
// and each filter holds only its "all" item; the real list is first read from showEvent.
TFormViewerMain::TFormViewerMain(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(QStringLiteral("Quorix Protocols Viewer (version %1)").arg(QLatin1String(ViewerVersion())));
    QFont font(QStringLiteral("Trebuchet MS"));
    font.setPixelSize(19);
    setFont(font);

    LabelGroup = new QLabel(tr("Группа:"), this);
    ComboBoxGroup = MakeCombo(this);
    BitBtnUpdateProtocolsList =
        MakeButton(this, tr("Обновить список"), tr("F5 - обновить список протоколов"));
    BitBtnExit = MakeButton(this, tr("Выход"), QString());

    GroupBoxProtocols = new QGroupBox(this);
    LabelUser = new QLabel(tr("Пользователь:"), GroupBoxProtocols);
    ComboBoxUser = MakeCombo(GroupBoxProtocols);
    LabelScenario = new QLabel(tr("Сценарий:"), GroupBoxProtocols);
    ComboBoxScenario = MakeCombo(GroupBoxProtocols);

    // Starts with one row. FillGrid also keeps at least one row, so the grid never shows as empty.
    StringGridProtocols = new QTableWidget(1, ColumnCount, GroupBoxProtocols);
    QFont gridFont(font);
    gridFont.setPixelSize(13);
    StringGridProtocols->setFont(gridFont);
    StringGridProtocols->horizontalHeader()->setFont(gridFont);
    StringGridProtocols->verticalHeader()->hide();
    StringGridProtocols->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Contiguous selection only. SelectedRows relies on this when it takes one span from the
    // topmost to the bottommost selected row.
    StringGridProtocols->setSelectionMode(QAbstractItemView::ContiguousSelection);
    StringGridProtocols->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGridProtocols->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    StringGridProtocols->horizontalHeader()->setSectionsMovable(false);
    StringGridProtocols->horizontalHeader()->setSortIndicatorShown(true);
    StringGridProtocols->horizontalHeader()->setSectionsClickable(true);
    StringGridProtocols->setWordWrap(false);
    StringGridProtocols->setTextElideMode(Qt::ElideRight);
    // Starting widths of the four name columns. FillGrid reuses the same numbers as their least
    // widths.
    const int widths[] = {162, 189, 166, 168};
    for (int c = 0; c < 4; ++c) StringGridProtocols->setColumnWidth(c, widths[c]);
    LabelShown = new QLabel(GroupBoxProtocols);
    LabelShown->setFont(gridFont);

    BitBtnLoad = MakeButton(GroupBoxProtocols, tr("Загрузить"), tr("Добавить протоколы в общий список"));
    BitBtnUnload =
        MakeButton(GroupBoxProtocols, tr("Выгрузить"),
                   tr("Выгрузить протоколы для передачи в другое место,\nнапример, для отправки по "
                      "электронной почте."));
    BitBtnExport =
        MakeButton(GroupBoxProtocols, tr("Экспорт"),
                   tr("Экспортировать выделенные протоколы в табличном формате .CSV\nНапример, для "
                      "загрузки в Excel или Calc."));
    // No text, only the bin icon. The layout loops below therefore give it a fixed weight of 44
    // instead of one measured from a text.
    BitBtnDelete = MakeButton(GroupBoxProtocols, QString(), tr("Удалить выделенные протоколы"));
    BitBtnDelete->setIcon(DeleteIcon());
    BitBtnDelete->setIconSize(QSize(24, 24));
    BitBtnSummary = MakeButton(GroupBoxProtocols, tr("Сводная информация"),
                               tr("Сводная информация по выделенным протоколам"));
    BitBtnView = MakeButton(GroupBoxProtocols, tr("Просмотреть"), tr("Просмотреть текущий протокол"));
    BitBtnView->setDefault(true);

    // The rows as the fixed window had them; the list takes whatever room is added.
    auto* top = new QHBoxLayout;
    top->addWidget(LabelGroup);
    top->addWidget(ComboBoxGroup, 1);
    top->addSpacing(24);
    top->addWidget(BitBtnUpdateProtocolsList);
    top->addWidget(BitBtnExit);
    BitBtnExit->setMinimumWidth(110);
    auto* filters = new QHBoxLayout;
    filters->addWidget(LabelUser);
    filters->addWidget(ComboBoxUser, 1);
    filters->addWidget(LabelScenario);
    filters->addWidget(ComboBoxScenario, 1);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    // Widths in proportion to their texts, so the row fits the window's first width whatever
    // the fonts at hand.
    for (QPushButton* b : {BitBtnLoad, BitBtnUnload, BitBtnExport, BitBtnDelete, BitBtnSummary, BitBtnView}) {
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        // With an Ignored horizontal policy, the row splits its width by these stretch factors. A
        // text 100 pixels wide gets 122; the icon-only delete button gets 44.
        buttons->addWidget(b, b->text().isEmpty() ? 44 : b->fontMetrics().horizontalAdvance(b->text()) + 22);
    }
    auto* box = new QVBoxLayout(GroupBoxProtocols);
    box->setContentsMargins(8, 6, 8, 8);
    box->addLayout(filters);
    box->addWidget(StringGridProtocols, 1);
    box->addWidget(LabelShown);
    box->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 8);
    layout->addLayout(top);
    layout->addWidget(GroupBoxProtocols, 1);

    // Each dialog is a child of this window, made once and reused by every later action.
    FormMessage = new TFormMessage(this, false);
    FormMessage->SetMainWindow(this);
    FormGroupName = new TFormGroupName(this);
    FormSummaryProtocolInfo = new TFormSummaryProtocolInfo(this);
    FormProtocolView = new TFormProtocolView(this);
    FormProgress = new TFormProgress(this);
    FormProgressChart = new TFormProgressChart(this);
    // The window's own prompts show the dialogs and ask questions. prompts_ points at them until
    // SetPrompts swaps in others.
    ownPrompts_ = std::make_unique<TDialogPrompts>(this, FormMessage, FormGroupName);
    figureReader_ = std::make_unique<TListFigureReader>();
    prompts_ = ownPrompts_.get();

    // Shared by the refresh button and the F5 menu entry: it reads the list again and hands the
    // focus back to the grid.
    const auto refresh = [this] {
        FillProtocolList();
        StringGridProtocols->setFocus();
    };
    connect(BitBtnUpdateProtocolsList, &QPushButton::clicked, this, refresh);
    connect(BitBtnExit, &QPushButton::clicked, this, &QWidget::close);
    connect(BitBtnLoad, &QPushButton::clicked, this, &TFormViewerMain::Import);
    connect(BitBtnUnload, &QPushButton::clicked, this, &TFormViewerMain::CopyOut);
    connect(BitBtnExport, &QPushButton::clicked, this, &TFormViewerMain::Export);
    connect(BitBtnDelete, &QPushButton::clicked, this, &TFormViewerMain::Delete);
    connect(BitBtnSummary, &QPushButton::clicked, this, &TFormViewerMain::Summary);
    connect(BitBtnView, &QPushButton::clicked, this, &TFormViewerMain::View);
    // A double click anywhere in a row views it, like the View button.
    connect(StringGridProtocols, &QTableWidget::cellDoubleClicked, this, [this](int, int) { View(); });
    connect(StringGridProtocols->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TFormViewerMain::SortByColumn);
    // The further views of a protocol sit in the list's menu too, so the row of buttons stays as it is.
    StringGridProtocols->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(StringGridProtocols, &QWidget::customContextMenuRequested, this, &TFormViewerMain::ShowListMenu);
    // Only a choice of the user rebuilds: the rebuild fills the lists with their signals blocked.
    for (QComboBox* combo : {ComboBoxGroup, ComboBoxUser, ComboBoxScenario})
        connect(combo, &QComboBox::currentIndexChanged, this, [this](int) { FillProtocolList(); });
    BuildMenu(layout, refresh);

    // Before any list is read, FillGrid shows the headers and one blank row, because rows_ is
    // still empty.
    FillGrid();
    {
        // The blockers keep these first fills from calling FillProtocolList before the window is
        // shown.
        const QSignalBlocker g(ComboBoxGroup), u(ComboBoxUser), s(ComboBoxScenario);
        FillCombo(ComboBoxGroup, {AllGroupsText()});
        FillCombo(ComboBoxUser, {AllUsersText()});
        FillCombo(ComboBoxScenario, {AllScenariosText()});
    }
    // Each filter shows its "all" item whole, whatever the fonts at hand.
    for (QComboBox* combo : {ComboBoxGroup, ComboBoxUser, ComboBoxScenario})
        combo->setMinimumWidth(combo->fontMetrics().horizontalAdvance(combo->itemText(0)) + 40);
    // The first size, a little wider where the fonts at hand would cut a button's text.
    int buttonsWidth = 2 * 8 + 2 * 8 + 5 * 6;
    for (QPushButton* b : {BitBtnLoad, BitBtnUnload, BitBtnExport, BitBtnDelete, BitBtnSummary, BitBtnView})
        buttonsWidth += b->text().isEmpty() ? 44 : b->fontMetrics().horizontalAdvance(b->text()) + 22;
    resize(std::max(773, buttonsWidth), 568);
    // Centred first. RestoreWindowPlace is called last, so a place saved under "main" by
    // closeEvent can move the window again.
    CenterWindowOver(this, nullptr);
    RestoreWindowPlace(this, "main");
}

void TFormViewerMain::BuildMenu(QVBoxLayout* layout, const std::function<void()>& refresh) {
    // The bar is set as the layout's menu bar, so it sits above the rows added to that layout.
    MenuBar = new QMenuBar(this);
    layout->setMenuBar(MenuBar);
    // Creates an action with a shortcut and connects it to a member slot. Every shortcut in these
    // menus is made through this lambda, except F5.
    const auto add = [this](QMenu* menu, const QString& text, const QKeySequence& keys, auto slot) {
        QAction* a = menu->addAction(text);
        a->setShortcut(keys);
        // Shortcuts work while the list or a button has the focus, not inside the dialogs.
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    QMenu* file = MenuBar->addMenu(tr("&Файл"));
    add(file, tr("Загрузить..."), QKeySequence(Qt::CTRL | Qt::Key_O), &TFormViewerMain::Import);
    add(file, tr("Выгрузить..."), QKeySequence(Qt::CTRL | Qt::Key_U), &TFormViewerMain::CopyOut);
    add(file, tr("Экспорт..."), QKeySequence(Qt::CTRL | Qt::Key_E), &TFormViewerMain::Export);
    add(file, tr("Экспорт для анализа..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E),
        &TFormViewerMain::ExportDataset);
    file->addSeparator();
    // Closing the window runs closeEvent, which saves its place.
    add(file, tr("Выход"), QKeySequence(Qt::CTRL | Qt::Key_Q), &QWidget::close);
    QMenu* list = MenuBar->addMenu(tr("&Протоколы"));
    add(list, tr("Просмотреть"), QKeySequence(Qt::CTRL | Qt::Key_Return), &TFormViewerMain::View);
    add(list, tr("Сводная информация"), QKeySequence(Qt::CTRL | Qt::Key_I), &TFormViewerMain::Summary);
    add(list, tr("Динамика..."), QKeySequence(Qt::CTRL | Qt::Key_D), &TFormViewerMain::ShowProgress);
    // Delete goes through the same Delete slot as the button, so it also asks before moving
    // anything to the trash.
    add(list, tr("Удалить"), QKeySequence(Qt::Key_Delete), &TFormViewerMain::Delete);
    list->addSeparator();
    QAction* update = list->addAction(tr("Обновить список"));
    update->setShortcut(QKeySequence(Qt::Key_F5));
    // F5 uses the refresh lambda rather than FillProtocolList alone, so the grid also gets the
    // focus back.
    connect(update, &QAction::triggered, this, refresh);
    QMenu* help = MenuBar->addMenu(tr("&Справка"));
    add(help, tr("Руководство пользователя"), QKeySequence(Qt::Key_F1), &TFormViewerMain::ShowGuide);
}

TFormViewerMain::~TFormViewerMain() {
    // Before the window goes: the readers post to it.
    figureReader_->Stop();
}

void TFormViewerMain::SetPrompts(TViewerPrompts* prompts) {
    // A null argument restores the window's own prompts, so prompts_ is never left null.
    prompts_ = prompts ? prompts : ownPrompts_.get();
}

TScreenGeometry TFormViewerMain::TrainingScreen() const {
    // The screen the trainings were set for, taken from the settings.
    TScreenGeometry screen = ScreenGeometryOf(Settings());
    // Settings from before the pixel width was kept: the screen this viewer is on.
    if (screen.WidthPixels == 0 && screen.WidthCm > 0)
        if (const QScreen* s = QGuiApplication::primaryScreen())
            screen.WidthPixels = qRound(s->size().width() * s->devicePixelRatio());
    return screen;
}

std::string TFormViewerMain::ProtocolsFolder() const {
    // Trial runs read their own folder. Otherwise the ProtocolsPath setting is used, with a
    // trailing slash, so file names can be appended to it directly.
    if (trialRuns_) return TrialProtocolsFolder();
    return WithTrailingSlash(Settings().GetValue("ProtocolsPath"));
}

void TFormViewerMain::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only the first show reads the list. Later shows keep the list as it stands.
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
        // Enter clicks a focused button. Anywhere else it clicks BitBtnView, which views the
        // chosen protocol.
        if (auto* button = qobject_cast<QPushButton*>(focusWidget())) button->click();
        else BitBtnView->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TFormViewerMain::FillProtocolList() {
    // Re-entry guard. A refresh or filter change that arrives while a fill is running is ignored
    // rather than started inside it.
    if (filling_) return;
    filling_ = true;
    FormProgress->ProgressBar1->setValue(0);
    FormProgress->show();
    // The window stays disabled until the fill ends, so no action can reach rows_ while it is
    // being rebuilt.
    setEnabled(false);

    // The filters are read from the boxes before they are refilled, so the user's choices survive
    // the rebuild.
    const TProtocolListFilters filters = TProtocolListFilters::FromListTexts(
        ComboSystemText(ComboBoxGroup), ComboSystemText(ComboBoxUser), ComboSystemText(ComboBoxScenario));
    std::string notedPath;
    const int current = StringGridProtocols->currentRow();
    // The current protocol's path is noted, so the same protocol can be made current again after
    // the list is rebuilt and possibly reordered.
    if (current >= 0 && current < static_cast<int>(rows_.size())) notedPath = rows_[static_cast<size_t>(current)].Path;

    const std::string folder = ProtocolsFolder();
    // Every .qxp file in the folder, with its stamp. The count sets the progress bar's maximum.
    const std::vector<TListedFile> files = ListFilesStamped(folder + "*.qxp");
    FormProgress->SetMaximum(static_cast<int>(files.size()));
    TProtocolListBuilder builder(filters);
    // The bar moves with the listed rows, but repainting after every one of thousands of
    // rows would cost more than reading them.
    QElapsedTimer sinceRepaint;
    sinceRepaint.start();
    // The head cache is made on the first fill and kept for all later ones.
    if (!headCache_) headCache_ = std::make_unique<THeadCache>(THeadCache::DefaultPath());
    // What a reading under way has read is kept before the list is read anew.
    figureReader_->Stop();
    // Take empties the reader's results. They are stored under the reader's own folder, which need
    // not be the one about to be read.
    if (const std::vector<TFiguresRead> read = figureReader_->Take(); !read.empty())
        headCache_->StoreFigures(figureReader_->Folder(), read);
    // ReadHeads hands each readable head to the callback and returns the files whose figures the
    // cache lacked. Add is true for a row that passed the filters. The bar moves at most once
    // every 40 ms.
    std::vector<TListedFile> withoutFigures =
        headCache_->ReadHeads(folder, files, [&](const std::string& path, const TListedProtocol& protocol) {
            if (builder.Add(protocol, path) && sinceRepaint.elapsed() >= 40) {
                FormProgress->SetPosition(static_cast<int>(builder.Rows().size()));
                sinceRepaint.restart();
            }
        });
    builder.SortNewestFirst();
    rows_ = builder.TakeRows();
    // readable_ counts every protocol read, before filtering. It is the "of M" in the shown-rows
    // label.
    readable_ = builder.Total();

    {
        const QSignalBlocker g(ComboBoxGroup), u(ComboBoxUser), s(ComboBoxScenario);
        FillCombo(ComboBoxGroup, builder.Groups());
        FillCombo(ComboBoxUser, builder.Users());
        FillCombo(ComboBoxScenario, builder.Scenarios());
        // The choices the user had are put back into the refilled boxes.
        ComboBoxSelectText(ComboBoxGroup, filters.GroupSelection(), false);
        ComboBoxSelectText(ComboBoxUser, filters.UserSelection(), false);
        ComboBoxSelectText(ComboBoxScenario, filters.ScenarioSelection(), false);
    }
    TProtocolListFilters shown = TProtocolListFilters::FromListTexts(
        ComboSystemText(ComboBoxGroup), ComboSystemText(ComboBoxUser), ComboSystemText(ComboBoxScenario));
    // If a former choice could not be selected again, the boxes now show different filters. The
    // rows are filtered anew, so the list matches what the boxes say.
    if (!shown.SameAs(filters)) {
        builder.Refilter(std::move(shown));
        builder.SortNewestFirst();
        rows_ = builder.TakeRows();
    }
    // Newest first is the builder's order. A header the user clicked then reorders the rows.
    if (const auto by = SortColumnOf(sortColumn_)) SortListRows(rows_, *by, sortDescending_);
    FillGrid();
    if (!notedPath.empty()) {
        const auto it = std::find_if(rows_.begin(), rows_.end(),
                                     [&](const TProtocolListRow& r) { return r.Path == notedPath; });
        // The noted protocol becomes current again wherever it now sits. If it was filtered out or
        // deleted, there is no current row.
        if (it != rows_.end()) StringGridProtocols->setCurrentCell(static_cast<int>(it - rows_.begin()), ColGroup);
    }

    setEnabled(true);
    FormProgress->hide();
    filling_ = false;
    // True while the reader still has files this fill handed it. TakeListFigures uses it to do its
    // closing re-sort or column fit once.
    figuresComing_ = !withoutFigures.empty();
    // The callback only queues TakeListFigures onto this window's event loop instead of calling
    // it, so rows_ and the grid change only there.
    figureReader_->Start(folder, std::move(withoutFigures), [this] {
        QMetaObject::invokeMethod(this, &TFormViewerMain::TakeListFigures, Qt::QueuedConnection);
    });
}

void TFormViewerMain::WaitForListFigures() {
    // Blocks until the reader is done, then merges its results at once instead of waiting for the
    // queued call.
    figureReader_->Wait();
    TakeListFigures();
}

void TFormViewerMain::TakeListFigures() {
    std::vector<TFiguresRead> read = figureReader_->Take();
    if (!read.empty()) {
        headCache_->StoreFigures(figureReader_->Folder(), read);
        // The path-to-index map is built only when needed. FillGrid clears it on every rebuild, so
        // its indices always refer to the current rows_.
        if (rowOfPath_.empty())
            for (size_t i = 0; i < rows_.size(); ++i) rowOfPath_.emplace(rows_[i].Path, i);
        for (const TFiguresRead& r : read) {
            // Results are matched by the reader's folder plus the file name, the same form as
            // row.Path. A file whose row is filtered out or gone is skipped.
            const auto it = rowOfPath_.find(figureReader_->Folder() + r.File.Name);
            if (it == rowOfPath_.end()) continue;
            TProtocolListRow& row = rows_[it->second];
            row.CorrectPercent = r.Listed.CorrectPercent;
            row.Cancelled = r.Listed.Cancelled;
            row.Stages = r.Listed.Stages;
            // Marks the row's figures as read.
            row.FiguresKnown = true;
        }
        // The cells read their rows.
        StringGridProtocols->viewport()->update();
    }
    // Returns until the reader has finished and this fill handed it files. The closing step below
    // therefore runs once per fill.
    if (!figuresComing_ || !figureReader_->Finished()) return;
    figuresComing_ = false;
    // All in: a list ordered by a figure is ordered again, the columns fitted to the figures.
    if (const auto by = SortColumnOf(sortColumn_); by && sortColumn_ >= ColResult) {
        // The current protocol is kept by path across the re-sort, as in SortByColumn.
        std::string current;
        if (const int r = StringGridProtocols->currentRow(); r >= 0 && r < static_cast<int>(rows_.size()))
            current = rows_[static_cast<size_t>(r)].Path;
        SortListRows(rows_, *by, sortDescending_);
        // FillGrid ends with FitFigureColumns, so the sorted branch fits the columns too.
        FillGrid();
        for (size_t i = 0; i < rows_.size(); ++i)
            if (rows_[i].Path == current) StringGridProtocols->setCurrentCell(static_cast<int>(i), ColGroup);
    } else {
        FitFigureColumns();
    }
}

void TFormViewerMain::FillGrid() {
    // rowOfPath_ holds indices into rows_, and rows_ may have been reordered or replaced, so the
    // map is dropped here.
    rowOfPath_.clear();
    QTableWidget* grid = StringGridProtocols;
    // Painting is held off while thousands of items are replaced, and turned back on at the end.
    grid->setUpdatesEnabled(false);
    grid->clear();
    grid->setColumnCount(ColumnCount);
    grid->setHorizontalHeaderLabels({tr("Группа:"), tr("Пользователь:"), tr("Сценарий:"), tr("Дата и время:"),
                                     QStringLiteral("FileName"), QStringLiteral("DateTime"),
                                     tr("Результат, %"), tr("Статус:"), tr("Длительность:"), tr("Этапы:")});
    // At least one row, even for an empty list. Items are set only for real rows, so the spare row
    // stays blank.
    grid->setRowCount(std::max<int>(1, static_cast<int>(rows_.size())));
    for (int r = 0; r < static_cast<int>(rows_.size()); ++r)
        for (int c = 0; c < ColumnCount; ++c) grid->setItem(r, c, new TListItem(rows_, static_cast<size_t>(r), c));
    grid->setColumnHidden(ColFileName, true);
    grid->setColumnHidden(ColDateTime, true);
    // An order the user chose shows its own indicator. Otherwise the date column shows descending,
    // matching newest first.
    if (const auto by = SortColumnOf(sortColumn_)) grid->horizontalHeader()->setSortIndicator(
        sortColumn_, sortDescending_ ? Qt::DescendingOrder : Qt::AscendingOrder);
    else grid->horizontalHeader()->setSortIndicator(ColDate, Qt::DescendingOrder);
    if (!rows_.empty()) {
        // Names whole where the room allows: widened to their texts, never below the first widths.
        const int least[] = {162, 189, 166, 168};
        // Size hints sample at most 400 rows, so a very long list is not measured in full.
        grid->horizontalHeader()->setResizeContentsPrecision(400);
        const QAbstractItemView* view = grid;
        for (int c = ColGroup; c <= ColDate; ++c)
            grid->setColumnWidth(c, std::clamp(view->sizeHintForColumn(c) + 12, least[c], 420));
        FitFigureColumns();
    }
    // Shown against readable_: rows after filtering, out of all protocols read.
    LabelShown->setText(tr("Показано %1 из %2 протоколов").arg(rows_.size()).arg(readable_));
    grid->setUpdatesEnabled(true);
}

void TFormViewerMain::FitFigureColumns() {
    QTableWidget* grid = StringGridProtocols;
    const QAbstractItemView* view = grid;
    // Each figure column takes the wider of its cells' hint and its header's hint, plus 12. This
    // runs again once late figures are all in.
    for (int c = ColResult; c < ColumnCount; ++c)
        grid->setColumnWidth(c, std::max(view->sizeHintForColumn(c), grid->horizontalHeader()->sectionSizeHint(c)) + 12);
}

void TFormViewerMain::SortByColumn(int column) {
    // Clicks on columns with no order, the hidden ones, change nothing.
    if (!SortColumnOf(column)) return;
    // With no column chosen yet, the date counts as the sorted column.
    const int effective = sortColumn_ < 0 ? static_cast<int>(ColDate) : sortColumn_;
    // A click on the column already sorted flips the direction. A click on another column sorts
    // ascending, except the date, which starts descending.
    sortDescending_ = column == effective ? !sortDescending_ : column == ColDate;
    sortColumn_ = column;
    std::string current;
    // The current protocol is kept by path, then made current again in its new row.
    if (const int r = StringGridProtocols->currentRow(); r >= 0 && r < static_cast<int>(rows_.size()))
        current = rows_[static_cast<size_t>(r)].Path;
    SortListRows(rows_, *SortColumnOf(column), sortDescending_);
    FillGrid();
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].Path == current) StringGridProtocols->setCurrentCell(static_cast<int>(i), ColGroup);
}

void TFormViewerMain::closeEvent(QCloseEvent* event) {
    // The place is saved under the same key that the constructor restores from.
    SaveWindowPlace(this, "main");
    QWidget::closeEvent(event);
}

void TFormViewerMain::ShowGuide() {
    TFormGuide guide(this);
    prompts_->ShowModal(&guide);
}

std::vector<const TProtocolListRow*> TFormViewerMain::SelectedRows() const {
    // All selected ranges are merged into one span, from the topmost to the bottommost row.
    int top = -1, bottom = -1;
    const QList<QTableWidgetSelectionRange> ranges = StringGridProtocols->selectedRanges();
    for (const QTableWidgetSelectionRange& range : ranges) {
        top = top < 0 ? range.topRow() : std::min(top, range.topRow());
        bottom = std::max(bottom, range.bottomRow());
    }
    // With nothing selected, the current row alone is used.
    if (ranges.isEmpty()) top = bottom = StringGridProtocols->currentRow();
    std::vector<const TProtocolListRow*> selected;
    if (top < 0 || bottom < top) return selected;
    // Rows past rows_ are dropped, such as the blank spare row of an empty list. An empty list
    // therefore gives no rows.
    for (int r = top; r <= bottom && r < static_cast<int>(rows_.size()); ++r)
        selected.push_back(&rows_[static_cast<size_t>(r)]);
    return selected;
}

bool TFormViewerMain::OpenTimeLineWindow(const std::string& path) {
    // When loading fails nothing is shown, and the caller reports the error.
    if (!FormProtocolView->LoadProtocol(path)) return false;
    prompts_->ShowModal(FormProtocolView);
    return true;
}

const TProtocolListRow* TFormViewerMain::ChosenRow() {
    const int current = StringGridProtocols->currentRow();
    // The current row wins. Otherwise the first selected row is used.
    if (current >= 0 && current < static_cast<int>(rows_.size())) return &rows_[static_cast<size_t>(current)];
    if (const auto selected = SelectedRows(); !selected.empty()) return selected.front();
    // A filter change can leave no current row; an empty list needs no word.
    if (!rows_.empty()) prompts_->ShowMessage(Said(tr("Протокол не выбран.")));
    return nullptr;
}

void TFormViewerMain::View() {
    const TProtocolListRow* row = ChosenRow();
    if (row && !OpenTimeLineWindow(row->Path)) prompts_->ShowMessage(Said(tr("Ошибка загрузки протокола.")));
}

void TFormViewerMain::ShowProgress() {
    const TProtocolListRow* chosen = ChosenRow();
    if (!chosen) return;
    const std::string user = chosen->User;
    // The same user is found by comparing UpperCaseRu of every row's name, so names differing only
    // in case count as one. Only rows in the current, filtered list are looked at.
    const std::string key = UpperCaseRu(user);
    const TScreenGeometry screen = TrainingScreen();
    TProgressFigures figures;
    for (const TProtocolListRow& row : rows_) {
        if (UpperCaseRu(row.User) != key) continue;
        TQuorixProtocol protocol;
        // A protocol that fails to load is left out of the chart without a word.
        if (protocol.LoadFromFile(row.Path)) figures.Add(TrainingFiguresOf(protocol, row.Path, screen));
    }
    // The chart's callbacks go through prompts_, so the chart opens time lines, asks for files and
    // shows messages the way this window does. They are set again before every opening.
    FormProgressChart->OpenTimeLine = [this](const std::string& path) {
        if (!OpenTimeLineWindow(path)) prompts_->ShowMessage(Said(tr("Ошибка загрузки протокола.")));
    };
    // The user name is captured by value, so the lambda does not depend on the chosen row staying
    // valid.
    FormProgressChart->PickSaveFile = [this, user] {
        return prompts_->PickSaveFile(tr("Сохранить"), FromSystemText(user) + QStringLiteral(".png"),
                                      QStringLiteral("PNG (*.png)"));
    };
    FormProgressChart->ShowMessage = [this](const std::string& text) { prompts_->ShowMessage(text); };
    FormProgressChart->SetTrainings(user, std::move(figures));
    prompts_->ShowModal(FormProgressChart);
}

void TFormViewerMain::ExportDataset() {
    const std::vector<const TProtocolListRow*> selected = SelectedRows();
    // Nothing is asked when no protocol is selected.
    if (selected.empty()) return;
    const QString picked = prompts_->PickSaveFile(tr("Экспорт для анализа"), QStringLiteral("trainings.csv"),
                                                  QStringLiteral("CSV (*.csv);;SQLite (*.sqlite)"));
    if (picked.isEmpty()) return;
    const std::string target = picked.toStdString();
    // The format comes from the picked name: a .sqlite ending writes a database, anything else
    // writes CSV.
    const bool sqlite = picked.endsWith(QStringLiteral(".sqlite"), Qt::CaseInsensitive);
    bool representable = true;
    // A representable flag must be passed in, but this function never reads it; the path is shown
    // as converted.
    const std::string shownName = ExtractFileName(FromFsPath(target, &representable));
    const TOutputGuard guard = ExportInputsGuard(ProtocolsFolder(), selected);
    // Each output is checked by OutputRefusal against the guard made from the protocols folder and
    // the selection. For SQLite the same path is checked twice; for CSV the target and its
    // trainings CSV are checked. The first refusal ends the export before anything is written.
    for (const std::string& output : {target, sqlite ? target : TrainingsCsvPath(target)})
        if (const std::string why = OutputRefusal(guard, output); !why.empty()) {
            prompts_->ShowMessage(Said(tr("Ошибка при экспорте в файл \"%1\"."), {shownName}) + "\r\n" + why);
            return;
        }
    const std::unique_ptr<TDatasetWriter> writer =
        sqlite ? MakeSqliteDatasetWriter(target, TrainingScreen()) : MakeCsvDatasetWriter(target, TrainingScreen());
    const std::string folder = ProtocolsFolder();
    int count = 0;
    std::string warnings;
    for (const TProtocolListRow* row : selected) {
        const std::string source = ProtocolsFolderFile(folder, row->Path);
        TQuorixProtocol protocol;
        // A protocol that will not load is reported and skipped. A failed Add stops the loop, and
        // Finish then decides whether the export counts as failed.
        if (const TLoadError why = protocol.Load(source)) {
            prompts_->ShowMessage(Said(tr("Ошибка загрузки протокола \"%1\"."), {ExtractFileName(source)}) +
                                  LoadFailureReason(why));
            continue;
        }
        if (!writer->Add(ExtractFileName(source), protocol)) break;
        // Damage warnings are collected and appended to the final message, not shown one by one.
        warnings += DamageWarnings(ExtractFileName(source), protocol);
        ++count;
    }
    if (!writer->Finish()) {
        prompts_->ShowMessage(Said(tr("Ошибка при экспорте в файл \"%1\"."), {shownName}));
        return;
    }
    std::string written = FromFsPath(target, &representable);
    // A CSV export names two written files: the picked one and its trainings CSV.
    if (!picked.endsWith(QStringLiteral(".sqlite"), Qt::CaseInsensitive))
        written += "\r\n" + FromFsPath(TrainingsCsvPath(target), &representable);
    prompts_->ShowMessage(Said(tr("Экспортировано протоколов: %1"), {std::to_string(count)}) + "\r\n" +
                          written + warnings);
}

void TFormViewerMain::ShowListMenu(const QPoint& at) {
    QMenu menu(this);
    // Entries offered only here and in the menu bar, so the row of buttons stays as it is.
    menu.addAction(tr("Динамика..."), this, &TFormViewerMain::ShowProgress);
    menu.addAction(tr("Экспорт для анализа..."), this, &TFormViewerMain::ExportDataset);
    // The click position is given in the viewport's coordinates, so it is mapped from the viewport
    // rather than from the grid.
    menu.exec(StringGridProtocols->viewport()->mapToGlobal(at));
}

void TFormViewerMain::Import() {
    const QStringList chosen = prompts_->OpenProtocolFiles();
    if (chosen.isEmpty()) return;
    const std::string folder = ProtocolsFolder();
    // The proposed group name is the load text with today's short date. The user may edit it.
    // Cancelling stops before any file is copied.
    std::string groupName =
        Said(tr("Загружено %1"), {FormatDateTime(NowDateTime(), FormatSettings().ShortDateFormat)});
    if (!prompts_->AskGroupName(groupName)) return;
    int count = 0;
    for (const QString& chosenPath : chosen) {
        bool representable = true;
        const std::string file = FromFsPath(chosenPath.toStdString(), &representable);
        const std::string name = ExtractFileName(file);
        // Only .qxp files are taken. Others are skipped without a word and are not counted.
        if (ExtractFileExt(name) != ".qxp") continue;
        const std::string target = folder + name;
        // An existing file is overwritten only if the user agrees. A refusal skips the file.
        if (FileExists(target) && !prompts_->Ask(OverwriteQuestion(name))) continue;
        ForceDirectories(ExtractFileDir(target));
        TQuorixProtocol protocol;
        // A chosen path the system's texts cannot hold counts as missing. It therefore gets the
        // plain reason line, not the damaged one.
        const TLoadError why = representable ? protocol.Load(file) : TLoadError{TLoadCause::Missing};
        if (why) {
            prompts_->ShowMessage(Said(tr("Ошибка загрузки протокола \"%1\"."), {name}) +
                                  LoadFailureReason(why));
            continue;
        }
        // Every imported protocol gets the group name confirmed above, and is saved with it into
        // the protocols folder.
        protocol.GroupName = groupName;
        if (const TSaveResult saved = protocol.SaveToFile(target); saved.Ok) ++count;
        else
            prompts_->ShowMessage(Said(tr("Ошибка при сохранении протокола \"%1\"."), {name}) + "\r\n" +
                                  WriteFailureText(saved, target));
    }
    // The list is read again before the count is shown, so the new protocols are already listed
    // behind the message.
    FillProtocolList();
    prompts_->ShowMessage(Said(tr("Загружено протоколов: %1"), {std::to_string(count)}));
}

// Shared by CopyOut (report false: each file copied as it is under a .qxp name) and Export (report
// true: a CSV report made from each protocol). TExportNames builds each target name from the
// group, user, scenario and finish time.
void TFormViewerMain::WriteOutSelected(bool report) {
    const std::vector<const TProtocolListRow*> selected = SelectedRows();
    if (selected.empty()) return;
    // The folder dialog's title tells export from unload.
    const QString picked = prompts_->PickFolder(report ? QStringLiteral("Quorix Protocol Viewer (Export)")
                                                       : QStringLiteral("Quorix Protocol Viewer (Unload)"));
    if (picked.isEmpty()) return;
    bool representable = true;
    const std::string dest = WithTrailingSlash(FromFsPath(picked.toStdString(), &representable));
    const std::string folder = ProtocolsFolder();
    const TOutputGuard guard = ExportInputsGuard(folder, selected);
    TExportNames names;
    int count = 0;
    // Reports are flushed together: a flush per report made a large export grow faster than its count.
    TAtomicFileBatch reports;
    std::string warnings;
    // The failure line for a report, used both inside the loop and for failures found when the
    // batch is committed.
    const auto reportFailure = [](const std::string& target) {
        return Said(tr("Ошибка при экспорте протокола \"%1\"."), {ExtractFileName(target)});
    };
    for (const TProtocolListRow* row : selected) {
        const std::string source = ProtocolsFolderFile(folder, row->Path);
        const std::string target =
            dest + names.Next(row->Group, row->User, row->Scenario, RowFinishTime(row->FinishText), report ? ".csv" : ".qxp");
        const std::string targetName = ExtractFileName(target);
        const std::string failure =
            report ? reportFailure(target)
                   : Said(tr("Ошибка при копировании файла \"%1\"."), {ExtractFileName(source)});
        // The check does not depend on the row. The first row therefore stops the whole run, with
        // nothing written.
        if (!representable) {
            // The chosen folder's name has characters the system's texts cannot hold.
            prompts_->ShowMessage(failure + "\r\n" + SystemErrorText(EINVAL) + ".");
            return;
        }
        if (const std::string why = OutputRefusal(guard, ToFsPath(target), !report); !why.empty()) {
            prompts_->ShowMessage(failure + "\r\n" + why);
            continue;
        }
        // Declining an overwrite skips this protocol only.
        if (FileExists(target) && !prompts_->Ask(OverwriteQuestion(targetName))) continue;
        ForceDirectories(ExtractFileDir(target));
        try {
            // A copy counts at once. A report counts only after Commit has written it.
            if (!report) {
                CopyFileKeepDate(source, target);
                ++count;
                continue;
            }
            TQuorixProtocol protocol;
            if (const TLoadError why = protocol.Load(source)) {
                prompts_->ShowMessage(
                    Said(tr("Ошибка загрузки протокола \"%1\"."), {ExtractFileName(source)}) +
                    LoadFailureReason(why));
                continue;
            }
            const std::string csv = protocol.CsvReport();
            // Only queued in the batch here. The file is written at Commit, after the loop.
            reports.Write(target, csv.data(), csv.size());
            warnings += DamageWarnings(ExtractFileName(source), protocol);
        } catch (const FileWriteError& e) {
            // The source of a copy may be what failed (deleted meanwhile): then only the reason.
            const bool sourceFailed = !report && e.FsPath() == ToFsPath(source);
            prompts_->ShowMessage(failure + "\r\n" +
                                  (sourceFailed ? SystemErrorText(e.Error()) + "." : WriteFailureText(e, target)));
        }
    }
    // Commit writes all queued reports. Each failure gets its own message, and only the reports
    // actually written are added to the count.
    const TAtomicFileBatch::TResult written = reports.Commit();
    for (const TAtomicFileBatch::TFailure& f : written.Failed)
        prompts_->ShowMessage(reportFailure(f.Path) + "\r\n" + WriteFailureText(f.Error, f.Path));
    count += static_cast<int>(written.Written.size());
    // Said like the import's count, with the folder the files went to.
    const std::string counted = std::to_string(count);
    // One closing message: the count, the destination folder, then any damage warnings.
    prompts_->ShowMessage(
        Said(report ? tr("Экспортировано протоколов: %1") : tr("Выгружено протоколов: %1"), {counted}) +
        "\r\n" + Said(tr("Папка: %1"), {dest}) + warnings);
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
    // Nothing is moved until the user confirms.
    if (!prompts_->Ask(Said(tr("Вы уверены, что хотите удалить выделенные протоколы?")))) return;
    // Each protocol is moved to the trash in turn. A failure is reported and the rest still go.
    // The list is read again afterwards either way.
    for (const TProtocolListRow* row : selected)
        if (const TTrashResult r = MoveToTrash(row->Path); r != TTrashResult::Moved)
            prompts_->ShowMessage(TrashFailureText(r, row->Path));
    FillProtocolList();
}

void TFormViewerMain::Summary() {
    // A protocol that fails to load is left out of the summary without a word.
    TProtocolSummary summary;
    for (const TProtocolListRow* row : SelectedRows()) {
        TQuorixProtocol protocol;
        if (protocol.LoadFromFile(row->Path)) summary.Add(protocol);
    }
    // Cleared first, so rows from an earlier summary do not stay on.
    FormSummaryProtocolInfo->ClearSummary();
    for (const auto& [label, value] : summary.Rows()) FormSummaryProtocolInfo->AddSummaryRow(label, value);
    prompts_->ShowModal(FormSummaryProtocolInfo);
}

} // namespace qx
