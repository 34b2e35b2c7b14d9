/*
 * A dialog that charts one trainee's training figures over time and lists them in a table.
 * SetTrainings stores the figures, refills both combo boxes with their signals blocked, then calls
 * Rebuild, which fills the table for the chosen scenario and the chart for the chosen figure.
 * After that, a scenario change rebuilds both, and a figure change redraws only the chart.
 * FillChart also refills points_, the pairs of chart value and training that TrainingAt searches
 * for hover text and double clicks. Opening a time line, picking a save path and reporting the
 * result go through callbacks the owner sets, and each is skipped while empty.
 */
#include "viewer/FormProgressChart.h"

#include "shared/FileUtil.h"
#include "shared/FormatSettings.h"
#include "shared/SystemErrorText.h"
#include "shared/TextCodec.h"
#include "shared/TidyText.h"
#include "shared/TimeUtil.h"
#include "shared/Translate.h"
#include "ui/UiText.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QBuffer>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPushButton>
#include <QScatterSeries>
#include <QSplitter>
#include <QTableWidget>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>

#include <cmath>

namespace qx {

namespace {

// The chart's x: milliseconds since the Unix epoch, as the date axis takes them, from a
// local date-time.
qreal ChartX(double dateTime) {
    // Whole days count from 1899-12-30, and the fraction is the time of day: 45000.25 gives day
    // 45000 and 21600000 ms, which is 06:00. floor keeps the time non-negative before that date:
    // -0.25 gives day -1 and 18:00.
    const double day = std::floor(dateTime);
    qint64 days = static_cast<qint64>(day);
    qint64 ms = std::llround((dateTime - day) * 86400000.0);
    // Rounding can carry a fraction just short of one day up to 86400000 ms, which QTime cannot
    // hold, so it becomes midnight of the next day.
    if (ms >= 86400000) {
        ++days;
        ms -= 86400000;
    }
    // Date and time of day apart: the wall clock, whatever daylight saving did that day.
    const QDateTime local(QDate(1899, 12, 30).addDays(days), QTime(0, 0).addMSecs(static_cast<int>(ms)));
    // toMSecsSinceEpoch converts through the local time zone, so the date axis, which shows local
    // time, prints the same wall-clock time back.
    return static_cast<qreal>(local.toMSecsSinceEpoch());
}

// A figure's title or a status as the window shows it.
QString Shown(const char* russian) {
    // The source is the Russian text with the context ProgressFigures, so these titles are
    // translated together with the other figure texts rather than under this dialog's context.
    return QCoreApplication::translate("ProgressFigures", russian);
}

QString Cell(const std::optional<double>& v) {
    // Formatting is left to ProgressFigureText on system text, so table cells and hover lines show
    // a value the same way.
    return FromSystemText(ProgressFigureText(v));
}

// Passes double clicks and hovering over the plot to the window.
class TChartView : public QChartView {
public:
    TChartView(QChart* chart, TFormProgressChart* owner) : QChartView(chart), owner_(owner) {
        // Mouse tracking delivers move events without a pressed button, which the hover tooltip
        // needs.
        setMouseTracking(true);
        setRenderHint(QPainter::Antialiasing);
    }

protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        if (const TTrainingFigures* t = owner_->TrainingAt(e->position()); t && owner_->OpenTimeLine)
            owner_->OpenTimeLine(t->Path);
        // The base handler still runs after the callback, so the chart keeps its default
        // behaviour.
        QChartView::mouseDoubleClickEvent(e);
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (const TTrainingFigures* t = owner_->TrainingAt(e->position()))
            QToolTip::showText(e->globalPosition().toPoint(), TFormProgressChart::HoverText(*t), this);
        else QToolTip::hideText();
        QChartView::mouseMoveEvent(e);
    }

private:
    TFormProgressChart* owner_;
};

// The red used for cancelled trainings in table rows, chart markers and the legend alike.
const QColor CancelledColor(200, 40, 40);

} // namespace

// Builds the widgets top to bottom: the user label and two combos, then a splitter holding the
// chart pane (chart over the HTML legend) and the table, then the buttons. The combos stay empty
// until SetTrainings, so nothing is drawn before it.
TFormProgressChart::TFormProgressChart(QWidget* mainWindow)
    : TPlacedDialog(mainWindow, Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowMinMaxButtonsHint, "progress") {
    setWindowTitle(tr("Динамика"));
    resize(1100, 620);
    QFont f(QStringLiteral("Trebuchet MS"));
    f.setPixelSize(15);
    setFont(f);

    LabelUser = new QLabel(this);
    ComboBoxScenario = new QComboBox(this);
    ComboBoxFigure = new QComboBox(this);

    auto* chart = new QChart;
    chart->legend()->hide();
    ChartView = new TChartView(chart, this);
    ChartView->setMinimumWidth(520);
    chartPane_ = new QWidget(this);
    chartPane_->setAutoFillBackground(true);
    LabelLegend = new QLabel(chartPane_);
    LabelLegend->setWordWrap(true);
    LabelLegend->setTextFormat(Qt::RichText);
    auto* pane = new QVBoxLayout(chartPane_);
    pane->setContentsMargins(0, 0, 0, 4);
    pane->addWidget(ChartView, 1);
    pane->addWidget(LabelLegend);

    // Three fixed columns (time, scenario, status) come before one column per figure, so figure i
    // sits in column 3 + i. SetTrainings and FillTable both rely on that offset.
    GridFigures = new QTableWidget(0, 3 + static_cast<int>(TProgressFigure::Count), this);
    QStringList headers = {Shown(ProgressTimeTitle()), tr("Сценарий"), tr("Статус")};
    for (int i = 0; i < static_cast<int>(TProgressFigure::Count); ++i)
        headers << Shown(ProgressFigureTitle(static_cast<TProgressFigure>(i)));
    GridFigures->setHorizontalHeaderLabels(headers);
    GridFigures->verticalHeader()->hide();
    GridFigures->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridFigures->setSelectionMode(QAbstractItemView::SingleSelection);
    GridFigures->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QFont small(f);
    small.setPixelSize(13);
    GridFigures->setFont(small);
    GridFigures->horizontalHeader()->setFont(small);
    // The table gives up its width to the chart: the splitter shares the room 3 : 2.
    GridFigures->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);

    BitBtnSave = new QPushButton(tr("Сохранить"), this);
    BitBtnSave->setToolTip(tr("Сохранить диаграмму (PNG) и таблицу (CSV)"));
    BitBtnExit = new QPushButton(tr("Закрыть"), this);
    BitBtnExit->setDefault(true);
    // With auto-default off, Enter presses Exit, the default button, rather than whichever button
    // last had focus.
    for (QPushButton* b : {BitBtnSave, BitBtnExit}) b->setAutoDefault(false);

    auto* top = new QHBoxLayout;
    top->addWidget(LabelUser, 1);
    top->addWidget(new QLabel(tr("Сценарий:"), this));
    top->addWidget(ComboBoxScenario, 2);
    top->addWidget(new QLabel(tr("Показатель:"), this));
    top->addWidget(ComboBoxFigure, 1);
    auto* splitter = new QSplitter(this);
    splitter->addWidget(chartPane_);
    splitter->addWidget(GridFigures);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(BitBtnSave);
    bottom->addWidget(BitBtnExit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(splitter, 1);
    layout->addLayout(bottom);

    // A scenario change refills both the table and the chart. A figure change touches only the
    // chart, because the table shows every figure.
    connect(ComboBoxScenario, &QComboBox::currentIndexChanged, this, [this](int) { Rebuild(); });
    connect(ComboBoxFigure, &QComboBox::currentIndexChanged, this, [this](int) { FillChart(); });
    connect(BitBtnExit, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtnSave, &QPushButton::clicked, this, [this] {
        // Without a PickSaveFile callback, the button does nothing.
        const QString path = PickSaveFile ? PickSaveFile() : QString();
        if (path.isEmpty()) return;
        std::string said;
        SaveTo(path, &said);
        // ShowMessage gets the text whether the save succeeded or failed.
        if (ShowMessage) ShowMessage(said);
    });
    connect(GridFigures, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        // Row r is the r-th training of figures_.Of for the same scenario, the order FillTable
        // used, so the index maps straight back. The bounds check covers a row outside that list.
        const auto shown = figures_.Of(ChosenScenario());
        if (row >= 0 && row < static_cast<int>(shown.size()) && OpenTimeLine)
            OpenTimeLine(shown[static_cast<size_t>(row)]->Path);
    });
}

QWidget* TFormProgressChart::InitialFocus() const {
    return ChartView;
}

void TFormProgressChart::SetTrainings(const std::string& user, TProgressFigures figures) {
    user_ = user;
    figures_ = std::move(figures);
    LabelUser->setText(tr("Пользователь: %1").arg(FromSystemText(user_)));
    {
        // Blocking signals keeps each clear and add from rebuilding against half-filled lists. The
        // single Rebuild at the end draws everything once.
        const QSignalBlocker block(ComboBoxScenario);
        ComboBoxScenario->clear();
        // The empty byte array marks the all-scenarios entry: ChosenScenario then returns an empty
        // string, which FillChart expands to every scenario. Names are stored as raw bytes, so the
        // system text comes back unconverted.
        ComboBoxScenario->addItem(tr("<Все сценарии>"), QByteArray());
        for (const std::string& s : figures_.Scenarios())
            ComboBoxScenario->addItem(FromSystemText(s), QByteArray(s.data(), static_cast<qsizetype>(s.size())));
    }
    {
        // The degree figures only when the screen is known.
        const QSignalBlocker block(ComboBoxFigure);
        ComboBoxFigure->clear();
        for (int i = 0; i < static_cast<int>(TProgressFigure::Count); ++i) {
            const auto figure = static_cast<TProgressFigure>(i);
            // A figure that is not shown loses both its table column and its combo entry. The item
            // stores the figure's index rather than its combo position, because skipped figures
            // make the two differ.
            GridFigures->setColumnHidden(3 + i, !figures_.Shows(figure));
            if (figures_.Shows(figure)) ComboBoxFigure->addItem(Shown(ProgressFigureTitle(figure)), i);
        }
        // Index 0 is the first shown figure. With none shown, the combo stays empty.
        ComboBoxFigure->setCurrentIndex(0);
    }
    Rebuild();
}

std::string TFormProgressChart::ChosenScenario() const {
    return ComboBoxScenario->currentData().toByteArray().toStdString();
}

TProgressFigure TFormProgressChart::ChosenFigure() const {
    // In an empty combo, currentData is invalid and reads as 0, so the first figure is used. max
    // turns any negative value into 0 as well.
    return static_cast<TProgressFigure>(std::max(0, ComboBoxFigure->currentData().toInt()));
}

void TFormProgressChart::Rebuild() {
    FillTable();
    FillChart();
}

// After the date, scenario and outcome, each figure that has a value for this training gets its
// own "title: value" line.
QString TFormProgressChart::HoverText(const TTrainingFigures& t) {
    QString text = FromSystemText(DateTimeToText(t.Finish)) + QLatin1Char('\n') + FromSystemText(t.Scenario) +
                   QLatin1Char('\n') + (t.Cancelled ? tr("Тренировка прервана") : tr("Тренировка пройдена"));
    for (int i = 0; i < static_cast<int>(TProgressFigure::Count); ++i) {
        const auto figure = static_cast<TProgressFigure>(i);
        const auto v = ProgressFigureValue(t, figure);
        if (v)
            text += QLatin1Char('\n') + Shown(ProgressFigureTitle(figure)) + QStringLiteral(": ") + Cell(v);
    }
    return text;
}

void TFormProgressChart::FillTable() {
    const auto shown = figures_.Of(ChosenScenario());
    // clearContents drops the old items, and setRowCount then sizes the table to the chosen
    // scenario's trainings.
    GridFigures->clearContents();
    GridFigures->setRowCount(static_cast<int>(shown.size()));
    for (int r = 0; r < static_cast<int>(shown.size()); ++r) {
        const TTrainingFigures& t = *shown[static_cast<size_t>(r)];
        QStringList cells = {FromSystemText(DateTimeToText(t.Finish)), FromSystemText(t.Scenario),
                             Shown(TrainingStatusText(t.Cancelled))};
        for (int i = 0; i < static_cast<int>(TProgressFigure::Count); ++i)
            cells << Cell(ProgressFigureValue(t, static_cast<TProgressFigure>(i)));
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // A cancelled training's whole row is drawn in the cancelled red.
            if (t.Cancelled) item->setForeground(CancelledColor);
            // Columns from 3 on hold numbers, so they are right-aligned to line up their digits.
            if (c >= 3) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            GridFigures->setItem(r, c, item);
        }
    }
    GridFigures->resizeColumnsToContents();
}

void TFormProgressChart::FillChart() {
    QChart* chart = ChartView->chart();
    // removeAllSeries deletes the series. The axes are only detached by removeAxis, so they are
    // deleted by hand and each redraw starts with none left over.
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
    // points_ is cleared together with the series, so hovering never finds a point of the previous
    // figure.
    points_.clear();
    const TProgressFigure figure = ChosenFigure();
    // Named, so a saved picture tells whose figure it is.
    chart->setTitle(Shown(ProgressFigureTitle(figure)) + QStringLiteral(" — ") + FromSystemText(user_));

    auto* axisX = new QDateTimeAxis;
    // As the table's dates: day and month in the desktop's order.
    axisX->setFormat(QString::fromStdString(ChartDateFormat(FormatSettings().ShortDateFormat)));
    axisX->setTitleText(Shown(ProgressTimeTitle()));
    auto* axisY = new QValueAxis;
    chart->addAxis(axisX, Qt::AlignBottom);
    chart->addAxis(axisY, Qt::AlignLeft);

    const std::string chosen = ChosenScenario();
    // An empty choice means every scenario, each drawn as its own line series.
    std::vector<std::string> scenarios = chosen.empty() ? figures_.Scenarios() : std::vector<std::string>{chosen};
    // A cancelled training's point goes both on its scenario's line and on this square red series,
    // which is added after all the lines.
    auto* cancelled = new QScatterSeries;
    cancelled->setName(Shown(TrainingStatusText(true)));
    cancelled->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
    cancelled->setMarkerSize(11);
    cancelled->setColor(CancelledColor);
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    bool any = false;
    QString legend;
    for (const std::string& scenario : scenarios) {
        auto* line = new QLineSeries;
        line->setName(FromSystemText(scenario));
        line->setPointsVisible(true);
        for (const TTrainingFigures* t : figures_.Of(scenario)) {
            const auto v = ProgressFigureValue(*t, figure);
            // A training with no value for this figure leaves no point, so the line joins its
            // neighbours across the gap.
            if (!v) continue;
            const QPointF p(ChartX(t->Finish), *v);
            line->append(p);
            if (t->Cancelled) cancelled->append(p);
            points_.emplace_back(p, t);
            // The first point sets all four bounds at once. If no training has a value, any stays
            // false and the ranges below fall back to fixed ones.
            minX = any ? std::min(minX, p.x()) : p.x();
            maxX = any ? std::max(maxX, p.x()) : p.x();
            minY = any ? std::min(minY, *v) : *v;
            maxY = any ? std::max(maxY, *v) : *v;
            any = true;
        }
        // The series gets its theme colour when added to the chart, so the legend entry below
        // reads the colour only after addSeries.
        chart->addSeries(line);
        line->attachAxis(axisX);
        line->attachAxis(axisY);
        // Lines break between the series, never inside a name.
        legend += QStringLiteral("<span style=\"color:%1\">&#9632;</span>&nbsp;%2&nbsp;&nbsp; ")
                      .arg(line->color().name(), line->name().toHtmlEscaped().replace(QLatin1Char(' '), QStringLiteral("&nbsp;")));
    }
    chart->addSeries(cancelled);
    cancelled->attachAxis(axisX);
    cancelled->attachAxis(axisY);
    // The cancelled entry appears in the legend only when at least one cancelled point is drawn.
    if (cancelled->count() > 0)
        legend += QStringLiteral("<span style=\"color:%1\">&#9632;</span>&nbsp;%2")
                      .arg(CancelledColor.name(), cancelled->name());
    LabelLegend->setText(legend);

    // A day's margin each side, so a single training is not drawn on the frame.
    const double dayMs = 86400000.0;
    // A single training at x gives the range x − 1 day to x + 1 day. With no points, the axis
    // spans the first day after the epoch, so it still has a valid range.
    axisX->setRange(QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(any ? minX - dayMs : 0)),
                    QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(any ? maxX + dayMs : dayMs)));
    const double span = any ? maxY - minY : 0;
    // The correct share is fixed at 0 to 100. Other figures get a margin of 10% of their spread,
    // at least 1, and never go below 0: values 20 to 50 give a span of 30, a margin of 3 and a
    // range of 17 to 53 before applyNiceNumbers rounds it. With no points, the range is 0 to 1.
    const double low = figure == TProgressFigure::Correct ? 0 : std::max(0.0, minY - std::max(span * 0.1, 1.0));
    const double high = figure == TProgressFigure::Correct ? 100 : maxY + std::max(span * 0.1, 1.0);
    axisY->setRange(low, any ? high : 1);
    axisY->applyNiceNumbers();
    // Speed and size, in both their plain and degree forms, show one decimal. All other figures
    // show whole numbers.
    const bool fractional = figure == TProgressFigure::Speed || figure == TProgressFigure::Size ||
                            figure == TProgressFigure::SpeedDegrees || figure == TProgressFigure::SizeDegrees;
    axisY->setLabelFormat(fractional ? "%.1f" : "%.0f");
}

const TTrainingFigures* TFormProgressChart::TrainingAt(const QPointF& viewPos) const {
    // The mouse goes from view to scene to chart coordinates, and each point's value is mapped
    // into the same chart coordinates, so distances are in pixels.
    const QPointF scenePos = ChartView->mapToScene(viewPos.toPoint());
    const QPointF chartPos = ChartView->chart()->mapFromScene(scenePos);
    const TTrainingFigures* best = nullptr;
    double bestDistance = 8 * 8; // pixels, squared
    for (const auto& [value, training] : points_) {
        const QPointF at = ChartView->chart()->mapToPosition(value);
        const double dx = at.x() - chartPos.x(), dy = at.y() - chartPos.y();
        // Because the bound shrinks with each hit, the nearest point within 8 pixels wins. On a
        // tie, the later entry in points_ wins because of <=.
        if (dx * dx + dy * dy <= bestDistance) {
            bestDistance = dx * dx + dy * dy;
            best = training;
        }
    }
    return best;
}

bool TFormProgressChart::SaveTo(const QString& pngPath, std::string* said) {
    QString csvPath = pngPath;
    // report.PNG gives report.csv, and a name without .png gets the suffix appended: chart gives
    // chart.csv.
    if (csvPath.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) csvPath.chop(4);
    csvPath += QStringLiteral(".csv");
    bool pngOk = true, csvOk = true;
    const std::string pngFile = FromFsPath(pngPath.toStdString(), &pngOk);
    const std::string csvFile = FromFsPath(csvPath.toStdString(), &csvOk);
    const auto fail = [&](const std::string& file, const std::string& reason) {
        if (said)
            *said =
                FormatText(ToSystemText(tr("Ошибка при сохранении файла \"%1\".")), {ExtractFileName(file)}) +
                reason;
        return false;
    };
    // Both paths must convert to system text before anything is written. The message names the
    // path that failed, or the PNG one when both fail.
    if (!pngOk || !csvOk) return fail(pngOk ? csvFile : pngFile, {});
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // The pane is rendered into memory before any file is touched, so a rendering failure writes
    // nothing.
    if (!chartPane_->grab().save(&buffer, "PNG")) return fail(pngFile, {});
    const std::string table = figures_.Csv(ChosenScenario());
    // writing follows the file under way, so a failure after the PNG was written names the CSV.
    const std::string* writing = &pngFile;
    try {
        WriteFileAtomic(pngFile, png.constData(), static_cast<size_t>(png.size()));
        writing = &csvFile;
        WriteFileAtomic(csvFile, table.data(), table.size());
    } catch (const FileWriteError& e) {
        // The reason from WriteFailureText follows the file name on a new line.
        return fail(*writing, "\r\n" + WriteFailureText(e, *writing));
    }
    // The count is of the chosen scenario's trainings, the same set the table shows.
    const auto rows = figures_.Of(ChosenScenario()).size();
    if (said)
        *said = FormatText(ToSystemText(
                               tr("Сохранено: рисунок и таблица (CSV, Windows-1251, \";\"), тренировок: %1")),
                           {std::to_string(rows)}) +
                "\r\n" + pngFile + "\r\n" + csvFile;
    return true;
}

} // namespace qx
