/*
 * Loads a training protocol file and draws its timeline into an off-screen image (picture_) that
 * the ImageMap widget shows. LoadProtocol resets and fills the cached events, stage bounds, click
 * times and summary times; showEvent resets the controls and calls ApplyScale, which sets the
 * scroll steps and repaints. PaintTimeLineInto draws its layers in a fixed order, and each layer
 * that writes text adds its box to drawnLabels_ so that later labels keep clear of it. Wheel, key
 * and mouse input on the picture goes through eventFilter. Mouse moves restart a 10 ms timer and
 * zoom edits restart a 100 ms timer, so bursts of input end in a single repaint.
 */
#include "viewer/FormProtocolView.h"

#include "ui/UiText.h"
#include "shared/ParameterCatalogue.h"
#include "shared/TextUtil.h"
#include "shared/TimeUtil.h"
#include "shared/NumberUtil.h"
#include "shared/KeyNames.h"
#include "shared/ProtocolEvent.h"
#include "shared/ProtocolEventRecords.h"
#include "shared/TextCodec.h"
#include "viewer/TimeLineGeometry.h"
#include "viewer/TimeLineRaster.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStaticText>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <limits>

namespace qx {

namespace {

// Coordinates are rounded to the nearest integer, halves to even.
int R(float v) {
    // NaN fails `v > 0` and so gives the negative bound; infinities give the bound of their own
    // sign.
    if (!std::isfinite(v)) return v > 0 ? 1000000000 : -1000000000;
    // Clamping before the cast keeps the value within int's range, because converting an
    // out-of-range float to int is undefined.
    return static_cast<int>(std::clamp(std::nearbyint(v), -1e9f, 1e9f));
}

// qRgb makes the colour fully opaque.
QRgb Q(TRgb c) {
    return qRgb(c.R, c.G, c.B);
}

// A system colour (0x00BBGGRR).
QColor SystemColour(int64_t c) {
    // Only the low three bytes are used and the fourth is ignored. For example, 0x000080FF gives
    // red 255, green 128, blue 0.
    const auto u = static_cast<uint32_t>(c);
    return QColor(static_cast<int>(u & 0xFF), static_cast<int>((u >> 8) & 0xFF), static_cast<int>((u >> 16) & 0xFF));
}

const QColor Black(0, 0, 0), White(255, 255, 255), Gray(128, 128, 128), Olive(128, 128, 0), Maroon(128, 0, 0),
    Red(255, 0, 0), Green(0, 128, 0), Lime(0, 255, 0), Blue(0, 0, 255);

// One row of the band-title table; Top is added to the geometry's Y0.
struct TBandTitle {
    const char* Text; // null ends the table
    int Top;          // below the baseline
    QColor Colour;
};

// Both arrays are static, so the returned pointer stays valid. Callers walk the table until they
// reach the null Text. The table without sound is the first two rows followed by the terminator.
const TBandTitle* BandTitles(bool withSound) {
    static const TBandTitle titles[] = {
        {QT_TRANSLATE_NOOP("qx::TFormProtocolView", "Подсказки:"), 0, QColor(255, 255, 255)},
        {QT_TRANSLATE_NOOP("qx::TFormProtocolView", "События:"), 13, QColor(255, 255, 0)},
        {QT_TRANSLATE_NOOP("qx::TFormProtocolView", "Звук:"), 30, QColor(255, 128, 0)},
        {nullptr, 0, {}},
    };
    static const TBandTitle withoutSound[] = {titles[0], titles[1], {nullptr, 0, {}}};
    return withSound ? titles : withoutSound;
}

// drawText takes a baseline y; adding the ascent makes `top` the top edge of the text.
void TextAt(QPainter& p, int left, int top, const QString& text) {
    p.drawText(left, top + p.fontMetrics().ascent(), text);
}

// The left edge is the centre minus half the text width. For example, centre 100 and width 40 give
// left 80.
void TextCentred(QPainter& p, float centre, int top, const QString& text) {
    TextAt(p, R(centre - static_cast<float>(p.fontMetrics().horizontalAdvance(text)) / 2), top, text);
}

QString Sys(std::string_view cp1251) {
    return FromSystemText(cp1251);
}

// The value is rounded to two decimals before the translated unit is added.
QString Seconds(double v) {
    return TFormProtocolView::tr("%1 сек").arg(Sys(RoundTo2Text(v)));
}

// A mark in the events band: drawn when any of it is in the picture.
bool MarkVisible(float x, int pictureWidth) {
    // A mark covers x to x + MarkWidth; one pixel of slack on each side still counts a mark that
    // only touches the edge.
    return x + TTimeLineGeometry::MarkWidth >= -1 && x <= static_cast<float>(pictureWidth) + 1;
}

// An event value as the drawing shows it: 0 for anything that is not a finite number.
float Shown(double v) {
    // The narrowing to float happens first, so a double beyond float range becomes infinite and is
    // then shown as 0.
    return FiniteOrZero(static_cast<float>(v));
}

} // namespace

// Lays out the name fields, the picture, the scroll bar and the bottom controls. ImageMap is
// opaque because every paint covers it completely with picture_. Its painting and mouse input go
// through eventFilter.
TFormProtocolView::TFormProtocolView(QWidget* parent) : TPlacedDialog(parent, Qt::Window, "timeline") {
    setWindowTitle(tr("Просмотр протокола"));
    resize(809, 564);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(tr("Пользователь: ")));
    EditUserName = new QLineEdit;
    EditUserName->setReadOnly(true);
    top->addWidget(EditUserName, 1);
    top->addWidget(new QLabel(tr("Сценарий: ")));
    EditScenarioName = new QLineEdit;
    EditScenarioName->setReadOnly(true);
    top->addWidget(EditScenarioName, 2);
    top->addWidget(new QLabel(tr("Дата: ")));
    LabelDateTime = new QLabel;
    top->addWidget(LabelDateTime);

    ImageMap = new QWidget;
    // With tracking on, MouseMove arrives without a button held, so the cursor follows the
    // pointer.
    ImageMap->setMouseTracking(true);
    ImageMap->setAttribute(Qt::WA_OpaquePaintEvent);
    ImageMap->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    ImageMap->installEventFilter(this);

    ScrollBarEvents = new QScrollBar(Qt::Horizontal);
    // Fine positions; the steps follow the zoom (ApplyScale).
    ScrollBarEvents->setRange(0, TTimeLineGeometry::ScrollPositions);
    ScrollBarEvents->setPageStep(TTimeLineGeometry::ScrollPositions);
    // Stays disabled until ApplyScale finds more timeline than fits in the picture.
    ScrollBarEvents->setEnabled(false);

    auto* bottom = new QHBoxLayout;
    BitBtnExit = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), tr("Закрыть"));
    BitBtnExit->setDefault(true);
    bottom->addWidget(BitBtnExit);
    bottom->addStretch(1);
    bottom->addWidget(new QLabel(tr("Масштаб:")));
    SpinEditScale = new QSpinBox;
    SpinEditScale->setRange(TTimeLineGeometry::MinScale, TTimeLineGeometry::MaxScale);
    SpinEditScale->setSingleStep(10);
    SpinEditScale->setValue(100);
    bottom->addWidget(SpinEditScale);
    bottom->addWidget(new QLabel(QStringLiteral("%")));
    LabelMaxVisibleTime = new QLabel(tr("Верхняя граница:"));
    SpinEditMaxVisibleTime = new QSpinBox;
    SpinEditMaxVisibleTime->setRange(1, 1000000);
    SpinEditMaxVisibleTime->setSingleStep(10);
    SpinEditMaxVisibleTime->setValue(60000);
    auto* ms = new QLabel(tr("мс"));
    // These controls stay in the layout and stay connected while hidden; the max-time box still
    // drives MaxVisibleTime_.
    for (QWidget* hidden : {static_cast<QWidget*>(LabelMaxVisibleTime), static_cast<QWidget*>(SpinEditMaxVisibleTime),
                            static_cast<QWidget*>(ms)}) {
        bottom->addWidget(hidden);
        hidden->hide();
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->setSpacing(2);
    layout->addLayout(top);
    layout->addWidget(ImageMap, 1);
    layout->addWidget(ScrollBarEvents);
    layout->addLayout(bottom);

    // Single-shot and restarted on each zoom change, so typing several digits applies the zoom
    // only once, 100 ms after the last change.
    TimerScale = new QTimer(this);
    TimerScale->setInterval(100);
    TimerScale->setSingleShot(true);
    // Restarted by each mouse move, so a burst of moves ends in one cursor update and one repaint
    // after a 10 ms pause.
    TimerUpdate = new QTimer(this);
    TimerUpdate->setInterval(10);
    TimerUpdate->setSingleShot(true);

    connect(BitBtnExit, &QPushButton::clicked, this, &TFormProtocolView::accept);
    connect(SpinEditScale, &QSpinBox::valueChanged, this, [this] { TimerScale->start(); });
    connect(TimerScale, &QTimer::timeout, this, &TFormProtocolView::ApplyScale);
    // Scrolling repaints at once, with no timer.
    connect(ScrollBarEvents, &QScrollBar::valueChanged, this, [this] { PaintTimeLine(); });
    connect(TimerUpdate, &QTimer::timeout, this, &TFormProtocolView::UpdateCursor);
    connect(SpinEditMaxVisibleTime, &QSpinBox::valueChanged, this, [this](int v) {
        // The box holds milliseconds and the field holds seconds: 60000 becomes 60.
        MaxVisibleTime_ = static_cast<float>(v) / 1000;
        TimerUpdate->start();
    });
    // The wheel zooms wherever the pointer is in the window, over the controls too.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

// Every cached result is cleared before anything is checked, so a failed load leaves an empty view
// (TotalTime_ 0, which paints black only). The result is false when the file does not load or its
// training time is unusable.
bool TFormProtocolView::LoadProtocol(const std::string& path) {
    bool loaded = protocol_.LoadFromFile(path);
    StageBounds_.clear();
    clickTimes_.clear();
    Events_.clear();
    // The stage texts are indexed by stage bound and belong to the previous protocol.
    stageTexts_.clear();
    ShowSoundBand_ = false;
    SoundInterval_ = 0;
    CursorTime_ = 0;
    PointerOver_ = false;
    if (loaded) {
        // A training time that does not parse, or is not a positive finite number, has
        // no axis to draw on.
        const double total = TextToFloatDef(protocol_.Results.GetValue("TrainingTime"),
                                            std::numeric_limits<double>::quiet_NaN());
        // A value that does not parse arrives as NaN; a double too large for float becomes
        // infinity here. Both are rejected on the next line.
        TotalTime_ = static_cast<float>(total);
        // `!(x > 0)` also catches NaN. A time of "0" or "-5" fails the load.
        if (!std::isfinite(TotalTime_) || !(TotalTime_ > 0)) loaded = false;
    }
    if (loaded) {
        EventsTotal_ = protocol_.GetEventsCount();
        // The sound band is shown when either sound parameter is on.
        ShowSoundBand_ = protocol_.Parameters.GetBool(prm::bPlayComputerSound.Name, false) ||
                         protocol_.Parameters.GetBool(prm::bPlayUserSound.Name, false);
        // The interval is stored in seconds: 1500 becomes 1.5.
        SoundInterval_ = FieldNumber(protocol_.Parameters.GetValue(prm::iComputerSoundInterval.Name)) / 1000;
        EarlyClicksAllowed_ = protocol_.Parameters.GetBool(prm::bAllowEarlyClick.Name, false);
        // Each event is decoded once and kept with its time. Stage begins and ends are recorded in
        // visiting order as integer milliseconds, and DrawStages reads them in consecutive
        // begin/end pairs.
        protocol_.VisitEvents([&](int, float time, std::string_view name) {
            Events_.push_back({time, DecodeEvent(name)});
            const TEvent& e = Events_.back().Event;
            if (std::holds_alternative<TStageBeginEvent>(e) || std::holds_alternative<TStageEndEvent>(e))
                StageBounds_.push_back(RoundHalfEven(static_cast<double>(time) * 1000));
            // Click times and their correctness feed the selection's click count.
            if (const auto* click = std::get_if<TClickEvent>(&e)) clickTimes_.push_back({time, click->IsCorrect()});
        });
        // Sorted by time; the stable sort keeps equal times in visiting order.
        std::stable_sort(clickTimes_.begin(), clickTimes_.end(),
                         [](const TClickTime& a, const TClickTime& b) { return a.Time < b.Time; });
        // An odd count means the last stage began but never ended, so it is closed at the training
        // time. For example, bounds 0, 5000, 5000 with a total of 12.3 s gain 12300.
        if (StageBounds_.size() % 2 != 0) StageBounds_.push_back(RoundHalfEven(static_cast<double>(TotalTime_) * 1000));
        // A non-finite statistic becomes 0. DrawReferenceLines skips zero values, and DrawFigures
        // prints them as zero.
        auto finite = [](float v) { return std::isfinite(v) ? v : 0.0f; };
        MinCorrectTime_ = finite(protocol_.GetMinimumClickTime(true));
        AvgCorrectTime_ = finite(protocol_.GetAverageClickTime(true));
        MaxCorrectTime_ = finite(protocol_.GetMaximumClickTime(true));
        MinWrongTime_ = finite(protocol_.GetMinimumClickTime(false));
        AvgWrongTime_ = finite(protocol_.GetAverageClickTime(false));
        MaxWrongTime_ = finite(protocol_.GetMaximumClickTime(false));
        // Each load resets the upper bound to 60 s; showEvent copies it to the box as 60000 ms.
        MaxVisibleTime_ = 60;
    } else {
        TotalTime_ = 0;
    }
    // This is evaluated even when the load failed.
    HighlightLastStage_ = !protocol_.IsLastStageCompleted();
    return loaded;
}

// Resets the view for the loaded protocol each time the window opens. The selection start and end
// are set to -1000, meaning no selection. The controls are reset with their signals blocked, so
// none of them starts a timer, repaints or rewrites MaxVisibleTime_; ApplyScale then paints once.
void TFormProtocolView::showEvent(QShowEvent* event) {
    TPlacedDialog::showEvent(event);
    TimerUpdate->start();
    SelectionStart_ = SelectionEnd_ = -1000;
    Dragging_ = false;
    PointerOver_ = false;
    {
        // The blockers end at the closing brace, before ApplyScale runs.
        const QSignalBlocker blockScale(SpinEditScale);
        const QSignalBlocker blockScroll(ScrollBarEvents);
        const QSignalBlocker blockMax(SpinEditMaxVisibleTime);
        SpinEditScale->setValue(100);
        ScrollBarEvents->setValue(0);
        // The field holds seconds and the box holds milliseconds.
        SpinEditMaxVisibleTime->setValue(R(MaxVisibleTime_ * 1000));
    }
    EditUserName->setText(Sys(protocol_.UserName));
    EditScenarioName->setText(Sys(protocol_.ScenarioCategory + " - " + protocol_.ScenarioName));
    LabelDateTime->setText(Sys(DateTimeToText(protocol_.FinishTime)));
    ApplyScale();
}

void TFormProtocolView::hideEvent(QHideEvent* event) {
    // No delayed repaint runs while the window is hidden.
    TimerUpdate->stop();
    TPlacedDialog::hideEvent(event);
}

// Stopping the timer keeps a pending debounce from applying the same zoom a second time when this
// is called directly (from Enter or showEvent).
void TFormProtocolView::ApplyScale() {
    TimerScale->stop();
    const int extra = TTimeLineGeometry::ScrollExtra(ImageMap->width(), SpinEditScale->value());
    // Zero extra room means the whole timeline fits in the picture, so there is nothing to scroll.
    ScrollBarEvents->setEnabled(extra > 0);
    // A page moves the axis by one picture, an arrow by a tenth of it, at any zoom; the
    // thumb shows the visible share.
    const int page = TTimeLineGeometry::ScrollPageFor(ImageMap->width(), SpinEditScale->value());
    {
        // The block keeps any signal from the step changes from repainting before the
        // PaintTimeLine below.
        const QSignalBlocker block(ScrollBarEvents);
        ScrollBarEvents->setPageStep(page);
        // A tenth of a page, at least 1: a page of 25 gives 2, a page of 5 gives 1.
        ScrollBarEvents->setSingleStep(std::max(1, page / 10));
    }
    PaintTimeLine();
}

// Uses the same widget size, zoom and scroll as the painting, so a time under the pointer matches
// the marks drawn there. The result is not clamped to the timeline. With no protocol loaded it is
// 0.
float TFormProtocolView::TimeUnderMouse(float x) const {
    if (!(TotalTime_ > 0)) return 0;
    const TTimeLineGeometry g(ImageMap->width(), ImageMap->height(), SpinEditScale->value(),
                              ScrollBarEvents->value(), TotalTime_);
    return g.TimeAt(x);
}

// Runs from TimerUpdate. It turns the last stored mouse x into CursorTime_ and repaints.
void TFormProtocolView::UpdateCursor() {
    TimerUpdate->stop();
    CursorTime_ = TimeUnderMouse(static_cast<float>(MouseX_));
    PaintTimeLine();
}

// Returns true so that, as an event filter, it consumes the wheel and no child control scrolls as
// well.
bool TFormProtocolView::Wheel(QWheelEvent* event) {
    // One step per 120 units, so fine-grained wheels and touch pads do not race the zoom.
    wheelRest_ += event->angleDelta().y();
    // Integer division truncates toward zero, and the remainder keeps its sign: +90 then +90 gives
    // 180, which is one step with 60 left over; -150 gives -1 step with -30 left over.
    int steps = wheelRest_ / 120;
    wheelRest_ -= steps * 120;
    int scale = SpinEditScale->value();
    for (; steps > 0; --steps) scale += 10;
    // Zooming out stops at MinScale; zooming in is limited by the spin box.
    for (; steps < 0; ++steps) scale = std::max(TTimeLineGeometry::MinScale, scale - 10);
    // A changed value restarts TimerScale, so the zoom applies after the debounce.
    SpinEditScale->setValue(scale); // the spin edit keeps it at most 10 000
    event->accept();
    return true;
}

// Wheel turns over the dialog itself take the same path.
void TFormProtocolView::wheelEvent(QWheelEvent* event) {
    Wheel(event);
}

bool TFormProtocolView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel) return Wheel(static_cast<QWheelEvent*>(event));
    // The second test catches keys typed into the spin box's own editor, whose parent is the spin
    // box.
    if (event->type() == QEvent::KeyPress && (watched == SpinEditScale || watched->parent() == SpinEditScale)) {
        // Enter in the zoom box applies the zoom typed there; it does not close the window.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Committing the typed text can emit valueChanged and start TimerScale; ApplyScale
            // right after stops that timer, so the zoom applies once. Returning true keeps Enter
            // from reaching the default Close button.
            SpinEditScale->interpretText();
            ApplyScale();
            return true;
        }
    }
    if (watched != ImageMap) return TPlacedDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Paint: {
        // The image is rebuilt if its size no longer matches the widget, then copied in. Returning
        // true skips ImageMap's own painting.
        if (picture_.size() != ImageMap->size()) PaintTimeLineInto(picture_);
        QPainter p(ImageMap);
        p.drawImage(0, 0, picture_);
        return true;
    }
    case QEvent::Resize:
        // Hidden resizes are not drawn; showEvent's ApplyScale paints when the window opens.
        // Returning false lets the widget process the resize as well.
        if (isVisible()) PaintTimeLine();
        return false;
    case QEvent::MouseMove: {
        const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
        MouseX_ = pos.x();
        MouseY_ = pos.y();
        PointerOver_ = true;
        // The repaint waits for the 10 ms timer and never runs inside the move itself.
        TimerUpdate->start();
        return true;
    }
    case QEvent::Leave:
        // Left the picture: its cursor and the pointing go with it.
        if (PointerOver_ && !Dragging_) {
            PointerOver_ = false;
            TimerUpdate->start();
        }
        return false;
    case QEvent::MouseButtonPress: {
        auto* me = static_cast<QMouseEvent*>(event);
        // Other buttons are consumed with no effect.
        if (me->button() != Qt::LeftButton) return true;
        // The previous selection disappears until a repaint during the drag sets the new end.
        SelectionEnd_ = -1000;
        const float t = TimeUnderMouse(static_cast<float>(me->position().x()));
        // Kept inside the timeline. With no protocol both the time and TotalTime_ are 0, so the
        // start is 0.
        SelectionStart_ = std::clamp(t, 0.0f, TotalTime_);
        Dragging_ = true;
        return true;
    }
    case QEvent::MouseButtonRelease:
        // The end keeps the value from the last repaint during the drag.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) Dragging_ = false;
        return true;
    default:
        return TPlacedDialog::eventFilter(watched, event);
    }
}

// The image is redrawn at once; the widget only copies it in its next paint event.
void TFormProtocolView::PaintTimeLine() {
    PaintTimeLineInto(picture_);
    ImageMap->update();
}

// What DrawEvents finds under the cursor, consumed by the later layers. Click.Any false skips the
// hovered ball, and an empty Text skips that hover text.
struct TFormProtocolView::THover {
    struct {
        bool Any = false;
        bool Correct = false;
        bool Missed = false;
        int64_t Key = 0;
        int a = 0, b = 0;
        int Stage = 0;
        int32_t Ball = 0;
    } Click;
    struct TText {
        QString Text;
        float X = 0;
        int Top = 0;
    } Mark, Speed;
};

// The size is at least 1×1, so a collapsed widget still gets a valid image. The image is
// reallocated only when its size or format changes.
void TFormProtocolView::PaintTimeLineInto(QImage& image) {
    const QSize size = ImageMap->size().expandedTo(QSize(1, 1));
    if (image.size() != size || image.format() != QImage::Format_RGB32) image = QImage(size, QImage::Format_RGB32);
    image.fill(Black);
    // With no protocol loaded the picture stays black.
    if (!(TotalTime_ > 0)) return;
    QPainter p(&image);
    // Cached label widths and prepared texts depend on the font, so a change of font height drops
    // them.
    if (p.fontMetrics().height() != labelFontHeight_) {
        labelTexts_.clear();
        stageTexts_.clear();
        labelFontHeight_ = p.fontMetrics().height();
    }

    TTimeLineGeometry g(size.width(), size.height(), SpinEditScale->value(), ScrollBarEvents->value(), TotalTime_);
    // Sets how reaction times map to bar heights and reference-line heights, from the largest
    // correct and wrong times and the upper bound.
    g.SetReactionScale(MaxCorrectTime_, MaxWrongTime_, MaxVisibleTime_);
    // The order is required. DrawStages resets drawnLabels_, the reference lines avoid the stage
    // texts, and the events avoid everything drawn before them. The band titles go over the marks,
    // then the cursor, the hover texts and the ball go on top.
    DrawSelection(p, image, g);
    DrawStages(p, image, g);
    DrawBands(p, image, g);
    DrawReferenceLines(p, g);
    DrawFigures(p);
    DrawLegend(p, size.width());
    THover hover;
    DrawEvents(p, image, g, hover);
    DrawBandTitles(p, g);
    DrawCursor(p, g);
    DrawHoverTexts(p, hover);
    if (hover.Click.Any) DrawHoveredBall(p, image, hover);
}

// The selection box lies behind every later layer. Its label is centred between the two ends and
// shows the duration and the number of clicks between them.
void TFormProtocolView::DrawSelection(QPainter& p, QImage& image, const TTimeLineGeometry& g) {
    // During a drag, each repaint moves the end to the pointer, clamped to the timeline.
    if (Dragging_) SelectionEnd_ = g.ClampedTimeAt(static_cast<float>(MouseX_));
    // Both ends must be above the -1000 no-selection value.
    if (!(SelectionStart_ > -1000 && SelectionEnd_ > -1000)) return;
    const float y0 = g.Y0();
    const float lo = std::min(SelectionStart_, SelectionEnd_), hi = std::max(SelectionStart_, SelectionEnd_);
    const QColor grey(70, 70, 70);
    FillBox(image, R(g.X(lo)), R(y0 - g.HalfHeight() - 5), R(g.X(hi)), R(y0 + 60), grey.rgb(), grey.rgb());
    p.setPen(White);
    TextCentred(p, (g.X(lo) + g.X(hi)) / 2, R(y0 + 47), Sys(SelectionText(hi - lo, ClicksWithin(clickTimes_, lo, hi))));
}

// Draws each stage as a dotted box above the baseline, with its title and duration over it. This
// step also starts drawnLabels_ afresh for the current paint.
void TFormProtocolView::DrawStages(QPainter& p, QImage& image, const TTimeLineGeometry& g) {
    const float y0 = g.Y0();
    const float half = g.HalfHeight();
    const int W = image.width();
    const QPen stagePen(Blue);
    TLabelPlacer titles, durations;
    drawnLabels_.clear();
    stageTitlesDrawn_ = 0;
    // Bounds are read in begin/end pairs of milliseconds and converted to seconds.
    for (size_t i = 0; i + 1 < StageBounds_.size(); i += 2) {
        const float begin = static_cast<float>(StageBounds_[i]) / 1000;
        const float end = static_cast<float>(StageBounds_[i + 1]) / 1000;
        // A stage wholly more than 100 px outside the picture is skipped.
        if (g.X(end) < -100 || g.X(begin) > static_cast<float>(W) + 100) continue; // texts reach a little beyond
        // Only the final pair is highlighted, and only while the last stage is not completed.
        const bool last = i + 2 >= StageBounds_.size() && HighlightLastStage_;
        dottedBoxes_.Draw(p, image, R(g.X(begin)), R(y0 - half + 1), R(g.X(end)), R(y0),
                          last ? QColor(0, 20, 40) : QColor(0, 0, 20), last ? QColor(0, 100, 200) : QColor(0, 0, 100));
        p.setPen(stagePen);
        const float centre = (g.X(begin) + g.X(end)) / 2;
        // The texts of a stage never change after the load: laid out once, on first use.
        if (stageTexts_.size() <= i + 1) stageTexts_.resize(StageBounds_.size());
        // An empty title means the pair is not prepared yet; the cache is emptied by each load and
        // by a font change.
        if (stageTexts_[i].text().isEmpty()) {
            // Numbered from 1: the pair starting at bound 4 is stage 3.
            stageTexts_[i].setText(tr(" Этап %1").arg(i / 2 + 1));
            stageTexts_[i + 1].setText(Seconds(end - begin) + QStringLiteral(" "));
            for (QStaticText* st : {&stageTexts_[i], &stageTexts_[i + 1]}) {
                st->setTextFormat(Qt::PlainText);
                st->prepare(QTransform(), p.font());
            }
        }
        // Title and duration only where both keep clear of the texts of the stages drawn
        // before; short stages at a small zoom go without.
        TLabelRect rects[2];
        for (size_t k = i; k <= i + 1; ++k) {
            TLabelRect& r = rects[k - i];
            r.Left = R(centre - static_cast<float>(stageTexts_[k].size().width()) / 2);
            // The title sits 41 px above the box top and the duration 27 px above it. For example,
            // y0 300 and half 100 give tops of 159 and 173.
            r.Top = R(y0 - (half + (k == i ? 41 : 27)));
            r.Right = r.Left + static_cast<int>(std::ceil(stageTexts_[k].size().width()));
            r.Bottom = r.Top + static_cast<int>(std::ceil(stageTexts_[k].size().height()));
        }
        // Kept whole inside the picture rather than cut at its edge.
        for (TLabelRect& r : rects) {
            // For example, Left -12 shifts by +12 and Right W+5 shifts by -5. A text wider than
            // the picture follows the left rule.
            const int shift = r.Left < 0 ? -r.Left : r.Right > W ? W - r.Right : 0;
            r.Left += shift;
            r.Right += shift;
        }
        // If either text does not fit, the stage is drawn without both.
        if (!titles.Fits(rects[0]) || !durations.Fits(rects[1])) continue;
        titles.Place(rects[0]);
        durations.Place(rects[1]);
        // A stage's title and duration are one block of text.
        drawnLabels_.push_back({std::min(rects[0].Left, rects[1].Left), rects[0].Top,
                                std::max(rects[0].Right, rects[1].Right), rects[1].Bottom});
        ++stageTitlesDrawn_;
        for (size_t k = i; k <= i + 1; ++k)
            p.drawStaticText(QPointF(rects[k - i].Left, rects[k - i].Top), stageTexts_[k]);
    }
}

// Fills the hint band (y0+1 to y0+13) and the events band (to y0+27), and the sound band (to
// y0+47) with its interval ticks only when sound is shown. The band titles start at the time-axis
// origin, so they scroll with it.
void TFormProtocolView::DrawBands(QPainter& p, QImage& image, const TTimeLineGeometry& g) {
    const float y0 = g.Y0();
    const int W = image.width();
    const int x0 = R(g.X(0));
    FillBox(image, 0, R(y0 + 1), W, R(y0 + 13), qRgb(30, 30, 30), qRgb(30, 30, 30));
    FillBox(image, 0, R(y0 + 13), W, R(y0 + 27), qRgb(20, 20, 0), qRgb(20, 20, 0));
    // The titles are written after the marks; click labels keep off them.
    bandTitleRects_.clear();
    // Only the title boxes are found here, so that DrawEvents can keep click labels off them
    // before the titles are drawn.
    for (const TBandTitle* t = BandTitles(ShowSoundBand_); t->Text; ++t)
        bandTitleRects_.push_back(TextRect(p, x0, R(y0 + t->Top), QString::fromUtf8(t->Text)));
    if (!ShowSoundBand_) return;
    FillBox(image, 0, R(y0 + 27), W, R(y0 + 47), qRgb(20, 10, 0), qRgb(20, 10, 0));
    // If SoundTicks leaves these values alone, the loop draws nothing.
    int64_t first = 0, last = -1;
    g.SoundTicks(SoundInterval_, first, last);
    p.setPen(QColor(180, 90, 0));
    for (int64_t k = first; k <= last; ++k) {
        // Tick k lies at k × interval seconds, computed in double and then narrowed.
        const int x = R(g.X(static_cast<float>(static_cast<double>(k) * SoundInterval_)));
        p.drawLine(x, R(y0 + 32), x, R(y0 + 42) - 1);
    }
}

// The box is the text's advance width by the font height, from the given top-left corner.
TLabelRect TFormProtocolView::TextRect(const QPainter& p, int left, int top, const QString& text) const {
    return {left, top, left + p.fontMetrics().horizontalAdvance(text), top + p.fontMetrics().height()};
}

// Drawn after the event marks at the positions DrawBands measured.
void TFormProtocolView::DrawBandTitles(QPainter& p, const TTimeLineGeometry& g) {
    const float y0 = g.Y0();
    const int x0 = R(g.X(0));
    // Over the marks, but without a background of their own, so no mark is hidden.
    for (const TBandTitle* t = BandTitles(ShowSoundBand_); t->Text; ++t) {
        p.setPen(t->Colour);
        TextAt(p, x0, R(y0 + t->Top), tr(t->Text));
    }
}

// Rows are right-aligned 10 px from the right edge; each item takes box + 4 + text + gap. The +gap
// drops the gap after the last item. For example, width 800 and rowWidth 300 start at 502 and end
// at 790. The whole block goes into drawnLabels_.
void TFormProtocolView::DrawLegend(QPainter& p, int width) {
    struct TItem {
        QString Text;
        QColor Fill, Outline;
        Qt::PenStyle Line; // NoPen: a box
    };
    // Three short rows: the bars, the hint marks, the reference lines.
    const std::vector<std::vector<TItem>> rows = {
        {{tr("верный выбор"), Green, Lime, Qt::NoPen},
         {tr("ошибочный"), QColor(128, 0, 0), QColor(200, 0, 0), Qt::NoPen},
         {tr("мимо"), QColor(50, 0, 0), QColor(100, 0, 0), Qt::NoPen}},
        {{tr("подсказка"), Gray, White, Qt::NoPen},
         {tr("с ошибкой"), Maroon, Red, Qt::NoPen},
         {tr("преждевременная"), Olive, QColor(255, 255, 0), Qt::NoPen}},
        {{tr("среднее"), Black, Lime, Qt::DotLine}, {tr("наибольшее"), Black, Lime, Qt::SolidLine}},
    };
    const QFontMetrics fm = p.fontMetrics();
    const int box = 9, gap = 12, rowHeight = fm.height();
    int top = 8;
    // The block starts inverted (Left = width, Right = 0) so the first row's min and max set it.
    TLabelRect block{width, top, 0, top};
    for (const std::vector<TItem>& row : rows) {
        int rowWidth = 0;
        for (const TItem& item : row)
            rowWidth += box + 4 + fm.horizontalAdvance(item.Text) + gap;
        int x = width - 10 - rowWidth + gap;
        const int left = x;
        for (const TItem& item : row) {
            const int mid = top + rowHeight / 2;
            // A NoPen item is drawn as a filled box; any other item as a line sample reaching 4 px
            // left of the box and 2 px past it.
            if (item.Line == Qt::NoPen) {
                p.setPen(item.Outline);
                p.setBrush(item.Fill);
                p.drawRect(x, mid - box / 2, box - 1, box - 1);
                p.setBrush(Qt::NoBrush);
            } else {
                p.setPen(QPen(item.Outline, 0, item.Line));
                p.drawLine(x - 4, mid, x + box + 2, mid);
            }
            x += box + 4;
            p.setPen(White);
            TextAt(p, x, top, item.Text);
            x += fm.horizontalAdvance(item.Text) + gap;
        }
        block = {std::min(block.Left, left), block.Top, std::max(block.Right, x - gap), top + rowHeight};
        top += rowHeight;
    }
    drawnLabels_.push_back(block);
}

// Draws a horizontal line across the whole picture for each non-zero average and maximum reaction
// time, wrong ones before correct ones. Each line gets a label on an opaque black background where
// it fits.
void TFormProtocolView::DrawReferenceLines(QPainter& p, const TTimeLineGeometry& g) {
    struct TLine {
        float Value;
        QString Title; // of the value, as "%1"
        QColor Text, Line;
        Qt::PenStyle Style;
    };
    const TLine lines[] = {
        {AvgWrongTime_, tr("Ср: %1"), Red, Maroon, Qt::DotLine},
        {MaxWrongTime_, tr("Макс: %1"), Red, Maroon, Qt::SolidLine},
        {AvgCorrectTime_, tr("Ср: %1"), Lime, Green, Qt::DotLine},
        {MaxCorrectTime_, tr("Макс: %1"), Lime, Green, Qt::SolidLine},
    };
    const int x0 = R(g.X(0));
    // Lines of near values would write their labels over each other: the later one goes
    // without (its line stays). A label that would cover a stage's texts goes under its line.
    TLabelPlacer placed;
    // At this point drawnLabels_ holds only the stage texts; the legend is drawn after this step.
    for (const TLabelRect& r : drawnLabels_) placed.Reserve(r);
    for (const TLine& l : lines) {
        // Zero also covers statistics that were not finite at load.
        if (!(l.Value > 0)) continue;
        const int y = R(g.ReferenceY(l.Value));
        p.setPen(QPen(l.Line, 0, l.Style));
        p.drawLine(0, y, p.device()->width(), y);
        const QString text = l.Title.arg(Seconds(l.Value));
        // The label is tried 14 px above the line first, then 2 px below it.
        TLabelRect rect = TextRect(p, x0, y - 14, text);
        if (!placed.Place(rect)) {
            rect = TextRect(p, x0, y + 2, text);
            if (!placed.Place(rect)) continue;
        }
        // Placed labels are recorded so that the click labels in DrawEvents keep off them.
        drawnLabels_.push_back(rect);
        p.setPen(l.Text);
        p.setBackgroundMode(Qt::OpaqueMode);
        p.setBackground(Black);
        TextAt(p, rect.Left, rect.Top, text);
        p.setBackgroundMode(Qt::TransparentMode);
    }
}

// Writes the training time and the correct-click minimum, average and maximum in the top left. The
// commas in the rounded click times become dots.
void TFormProtocolView::DrawFigures(QPainter& p) {
    p.setPen(White);
    auto figure = [](float v) {
        return tr("%1 сек").arg(QString::fromStdString(ReplaceChar(RoundTo2Text(v), ',', '.')));
    };
    TextAt(p, 10, 10,
           tr("Время тренировки: %1")
               .arg(Sys(MillisecondsToText(RoundHalfEven(static_cast<double>(TotalTime_) * 1000)))));
    TextAt(p, 10, 30, tr("Минимальное время клика: %1").arg(figure(MinCorrectTime_)));
    TextAt(p, 10, 43, tr("Среднее время клика: %1").arg(figure(AvgCorrectTime_)));
    TextAt(p, 10, 56, tr("Максимальное время клика: %1").arg(figure(MaxCorrectTime_)));
}

// The marks of the events, in their order, into the event layer; what lies under the
// pointer is noted for the hover texts and the hovered ball drawn after the cursor.
void TFormProtocolView::DrawEvents(QPainter& p, QImage& image, const TTimeLineGeometry& g, THover& hover) {
    // Counts the stages passed, so a click is tied to the stage index that its ball lookup uses:
    // clicks before the first stage end are stage 0.
    int stage = 0;
    TLabelPlacer labels;
    // Clear of every text drawn so far.
    for (const TLabelRect& r : drawnLabels_) labels.Reserve(r);
    for (const TLabelRect& r : bandTitleRects_) labels.Reserve(r);
    // The event layer is emptied for the current picture and baseline. Marks and labels are added
    // to it and drawn together at the end.
    events_.Clear(image.width(), image.height(), R(g.Y0()));
    for (const TTimedEvent& e : Events_) {
        const float x = g.X(e.Time);
        if (std::holds_alternative<TStageEndEvent>(e.Event)) {
            ++stage;
        } else if (const auto* click = std::get_if<TClickEvent>(&e.Event)) {
            DrawClickBar(p, g, x, image.width(), *click, stage, labels, hover);
        } else if (const auto* hint = std::get_if<THintEvent>(&e.Event)) {
            DrawHintMark(g, x, image.width(), *hint);
        } else if (const auto* sound = std::get_if<TSoundEvent>(&e.Event)) {
            DrawSoundMark(g, x, image.width(), *sound);
        } else {
            DrawEventMark(g, x, image.width(), e, hover);
        }
    }
    events_.Draw(p, image);
}

// Draws a 10 px-wide bar rising from the baseline by the height of the reaction time, and a label
// with the reaction in milliseconds. The hover check uses only the x position, and a later click
// under the cursor overwrites an earlier one.
void TFormProtocolView::DrawClickBar(QPainter& p, const TTimeLineGeometry& g, float x, int W,
                                     const TClickEvent& click, int stage, TLabelPlacer& labels, THover& hover) {
    const float y0 = g.Y0();
    const float r = Shown(click.Reaction);
    const float height = g.BarHeight(r);
    if (MarkVisible(x, W)) {
        const TMarkColours c = ClickColours(click);
        events_.AddBox(R(x), R(y0 - height), R(x + 10), R(y0), Q(c.Fill), Q(c.Outline));
    }
    if (TTimeLineGeometry::OnMark(CursorX(g), x)) {
        hover.Click.Any = true;
        hover.Click.Correct = click.IsCorrect();
        hover.Click.Missed = click.Missed();
        hover.Click.Key = click.Key.value_or(0);
        // The ball box is 40 px square and centred on the bar. For example, x 100 gives a box from
        // 85 to 125, centred at 105. Its bottom sits 10 px above the bar top.
        hover.Click.a = R(x + 10) - 25;
        hover.Click.b = R(y0 - height) - 50;
        hover.Click.Stage = stage;
        hover.Click.Ball = click.Ball.value_or(TClickEvent::NoBall);
    }
    // The label is in whole milliseconds: 0.4567 s gives 457.
    const int64_t ms = RoundHalfEven(static_cast<double>(r) * 1000);
    // Reaction times repeat, and measuring a text is most of a label's cost.
    auto known = labelTexts_.find(ms);
    if (known == labelTexts_.end()) {
        const QString text = QString::number(ms);
        known = labelTexts_.emplace(ms, TLabelText{p.fontMetrics().horizontalAdvance(text), QStaticText(text)}).first;
        known->second.Text.setTextFormat(Qt::PlainText);
        known->second.Text.prepare(QTransform(), p.font());
    }
    const TLabelRect rect = g.LabelRect(x, r, known->second.Width, p.fontMetrics().height());
    // The colour is drawn from the placer whether or not this label is placed.
    const bool white = labels.NextIsWhite();
    // Place runs before the picture test, so a label outside the picture still takes its place and
    // blocks later labels there.
    if (labels.Place(rect) && rect.Right >= 0 && rect.Left <= W) {
        events_.AddLabel(QPointF(rect.Left, rect.Top), &known->second.Text, (white ? White : Gray).rgb());
        drawnLabels_.push_back(rect);
    }
}

// Drawn in the hint band; the colours also depend on whether early clicks are allowed.
void TFormProtocolView::DrawHintMark(const TTimeLineGeometry& g, float x, int W, const THintEvent& hint) {
    if (!MarkVisible(x, W)) return;
    const TMarkColours c = HintColours(hint, EarlyClicksAllowed_);
    events_.AddBox(R(x), R(g.Y0() + 1), R(x + 10), R(g.Y0() + 13), Q(c.Fill), Q(c.Outline));
}

// A 5 px mark: correct sounds fill the upper half of the sound band, others the lower half.
void TFormProtocolView::DrawSoundMark(const TTimeLineGeometry& g, float x, int W, const TSoundEvent& sound) {
    if (!ShowSoundBand_ || !MarkVisible(x, W)) return;
    const float y0 = g.Y0();
    if (sound.IsCorrect())
        events_.AddBox(R(x), R(y0 + 27), R(x + 5), R(y0 + 37), Green.rgb(), Green.rgb());
    else
        events_.AddBox(R(x), R(y0 + 37), R(x + 5), R(y0 + 47), Red.rgb(), Red.rgb());
}

// Events with no mark colours get neither a mark nor a hover text. Hover text is set only when the
// pointer's y is in the events band and the cursor is on the mark, and later events overwrite
// earlier ones. Speed text sits below the band, so it can show at the same time as another mark's
// text.
void TFormProtocolView::DrawEventMark(const TTimeLineGeometry& g, float x, int W, const TTimedEvent& e, THover& hover) {
    TMarkColours c;
    if (!EventMarkColours(e.Event, c)) return;
    const float y0 = g.Y0();
    if (MarkVisible(x, W)) events_.AddBox(R(x), R(y0 + 14), R(x + 10), R(y0 + 26), Q(c.Fill), Q(c.Outline));
    if (!g.InEventsBand(static_cast<float>(MouseY_)) || !TTimeLineGeometry::OnMark(CursorX(g), x)) return;
    const QString when = QStringLiteral("(") + Seconds(e.Time) + QStringLiteral(") ");
    if (const auto* speed = std::get_if<TBallSpeedEvent>(&e.Event)) {
        hover.Speed = {tr(" Скорость: %1 %2").arg(Sys(RoundTo2Text(Shown(speed->Speed))), when), x,
                       R(y0 + 27)};
    } else if (const auto* size = std::get_if<TBallSizeEvent>(&e.Event)) {
        hover.Mark = {tr(" Размер: %1 %2").arg(Sys(RoundTo2Text(Shown(size->Size))), when), x, R(y0)};
    } else if (std::holds_alternative<THideContentEvent>(e.Event)) {
        hover.Mark = {tr(" Скрытие %1").arg(when), x, R(y0)};
    } else if (std::holds_alternative<TPhraseEvent>(e.Event)) {
        hover.Mark = {tr(" Фраза %1").arg(when), x, R(y0)};
    } else {
        hover.Mark = {tr(" Остановка %1").arg(when), x, R(y0)};
    }
}

// Uses CursorTime_ from the last UpdateCursor, not the live mouse position.
float TFormProtocolView::CursorX(const TTimeLineGeometry& g) const {
    // Without the pointer over the picture no mark is pointed at.
    return PointerOver_ ? g.X(CursorTime_) : -std::numeric_limits<float>::infinity();
}

// The line reaches from 60 px below the baseline to 20 px above the stage area, with the time
// written under it.
void TFormProtocolView::DrawCursor(QPainter& p, const TTimeLineGeometry& g) {
    const float cursorX = g.X(CursorTime_);
    p.setPen(White);
    if (!PointerOver_) return;
    const int cx = R(cursorX);
    p.drawLine(cx, R(g.Y0() + 60), cx, R(g.Y0() - g.HalfHeight() - 20));
    TextCentred(p, cursorX, R(g.Y0() + 63), Seconds(CursorTime_));
}

// The mark text is drawn first and the speed text second, both on an olive background.
void TFormProtocolView::DrawHoverTexts(QPainter& p, const THover& hover) {
    p.setBackgroundMode(Qt::OpaqueMode);
    p.setBackground(Olive);
    for (const THover::TText* h : {&hover.Mark, &hover.Speed})
        if (!h->Text.isEmpty()) TextCentred(p, h->X, h->Top, h->Text);
    p.setBackgroundMode(Qt::TransparentMode);
}

// The ball of the click under the cursor as it looked when picked (or "мимо" for a pick
// beside every ball), with the key that made the pick above it.
void TFormProtocolView::DrawHoveredBall(QPainter& p, QImage& image, const THover& hover) {
    QFont bold = p.font();
    bold.setBold(true);
    p.setFont(bold);
    const int a = hover.Click.a, b = hover.Click.b;
    QColor textColour = White, boxFill = Maroon, boxOutline = Red;
    if (hover.Click.Missed) {
        FillBox(image, a, b, a + 40, b + 40, Maroon.rgb(), Red.rgb());
        p.setPen(White);
        p.drawText(QRect(a, b, 40, 40), Qt::AlignCenter, tr("мимо"));
    } else {
        std::u16string text;
        QColor body;
        if (hover.Click.Correct) {
            const TStageBallInfo ball = protocol_.GetStageBall(hover.Click.Stage, hover.Click.Ball);
            body = SystemColour(ball.CorrectBodyColor);
            textColour = SystemColour(ball.CorrectTextColor);
            text = ball.Text;
        } else {
            const TIncorrectBallInfo ball = protocol_.GetIncorrectBall(hover.Click.Stage, hover.Click.Ball);
            body = SystemColour(ball.BodyColor);
            textColour = SystemColour(ball.TextColor);
            text = ball.Text;
        }
        boxFill = boxOutline = body;
        p.setPen(body);
        p.setBrush(body);
        p.drawEllipse(a + 3, b + 3, 34 - 1, 34 - 1);
        p.setPen(textColour);
        p.drawText(QRect(a, b, 40, 40), Qt::AlignCenter, QString::fromStdU16String(text));
    }
    // A key of 0 means the click had no key recorded.
    if (hover.Click.Key != 0) {
        const QString key = QStringLiteral("[") + Sys(VirtualKeyName(static_cast<int>(hover.Click.Key))) + QStringLiteral("]");
        const int halfWidth = p.fontMetrics().horizontalAdvance(key) / 2;
        // In the colours of the ball (or of the miss box).
        FillBox(image, a - halfWidth + 15, b - 20, a + halfWidth + 25, b - 3, boxFill.rgb(), boxOutline.rgb());
        p.setPen(textColour);
        TextAt(p, a + 20 - halfWidth, b - 19, key);
    }
}

} // namespace qx
