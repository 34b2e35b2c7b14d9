#pragma once
// The time-line window: one protocol drawn over the training time, with zoom, scroll,
// a measured selection and the ball under the pointer.

#include "viewer/WindowPlace.h"
#include "shared/ProtocolEvent.h"
#include "shared/QuorixProtocol.h"
#include "viewer/TimeLineGeometry.h"
#include "viewer/TimeLineRaster.h"

#include <QImage>
#include <QStaticText>

#include <algorithm>

#include <string>
#include <unordered_map>
#include <vector>

class QLabel;
class QPainter;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QSpinBox;
class QTimer;
class QWidget;

namespace qx {

class TLabelPlacer;
class TTimeLineGeometry;

class TFormProtocolView : public TPlacedDialog {
    Q_OBJECT
public:
    explicit TFormProtocolView(QWidget* parent = nullptr);

    // False when the file does not load or its training time is not a positive number.
    bool LoadProtocol(const std::string& path);
    // Draws the whole picture afresh at the picture's current size.
    void PaintTimeLine();
    // The same at any size, into image (used by the window and by measurements).
    void PaintTimeLineInto(QImage& image);

    const QImage& Picture() const { return picture_; }
    const TQuorixProtocol& Protocol() const { return protocol_; }
    // Training time of every stage begin and end, in milliseconds.
    const std::vector<int64_t>& StageBounds() const { return StageBounds_; }
    bool HighlightLastStage() const { return HighlightLastStage_; }
    float CursorTime() const { return CursorTime_; }
    // The cursor is drawn (and points at marks) only while the mouse is over the picture.
    bool CursorShown() const { return PointerOver_; }
    float SelectionStart() const { return SelectionStart_; }
    float SelectionEnd() const { return SelectionEnd_; }
    // Of the last picture: the texts drawn on it (stage texts, reference-line labels, the
    // legend, click labels), and the stages whose title and duration were.
    const std::vector<TLabelRect>& DrawnLabels() const { return drawnLabels_; }
    int StageTitlesDrawn() const { return stageTitlesDrawn_; }
    // The clicks inside the selection, as its text tells them.
    TClickCount SelectionClicks() const {
        return ClicksWithin(clickTimes_, std::min(SelectionStart_, SelectionEnd_), std::max(SelectionStart_, SelectionEnd_));
    }

    QLineEdit* EditUserName;
    QLineEdit* EditScenarioName;
    QLabel* LabelDateTime;
    QWidget* ImageMap;
    QScrollBar* ScrollBarEvents;
    QPushButton* BitBtnExit;
    QSpinBox* SpinEditScale;
    QLabel* LabelMaxVisibleTime;
    QSpinBox* SpinEditMaxVisibleTime;
    QTimer* TimerScale;
    QTimer* TimerUpdate;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    const QWidget* CentreReference() const override { return nullptr; }

private:
    void ApplyScale();
    void UpdateCursor();
    // One wheel message; true when it was taken.
    bool Wheel(QWheelEvent* event);
    float TimeUnderMouse(float x) const;

    struct TTimedEvent {
        float Time;
        TEvent Event;
    };
    // What lies under the pointer, noted while the events are drawn.
    struct THover;
    // The steps of a picture, in drawing order.
    void DrawSelection(QPainter& p, QImage& image, const TTimeLineGeometry& g);
    void DrawStages(QPainter& p, QImage& image, const TTimeLineGeometry& g);
    void DrawBands(QPainter& p, QImage& image, const TTimeLineGeometry& g);
    void DrawReferenceLines(QPainter& p, const TTimeLineGeometry& g);
    void DrawFigures(QPainter& p);
    // What the colours and lines mean, in the top right corner.
    void DrawLegend(QPainter& p, int width);
    // Texts of the bands, over the marks so the marks never hide them.
    void DrawBandTitles(QPainter& p, const TTimeLineGeometry& g);
    // A text's room as drawn at (left, top).
    TLabelRect TextRect(const QPainter& p, int left, int top, const QString& text) const;
    void DrawEvents(QPainter& p, QImage& image, const TTimeLineGeometry& g, THover& hover);
    // Where the cursor points; nowhere while the mouse is not over the picture.
    float CursorX(const TTimeLineGeometry& g) const;
    void DrawCursor(QPainter& p, const TTimeLineGeometry& g);
    void DrawHoverTexts(QPainter& p, const THover& hover);
    void DrawHoveredBall(QPainter& p, QImage& image, const THover& hover);
    // The marks of one event, in a picture W pixels wide.
    void DrawClickBar(QPainter& p, const TTimeLineGeometry& g, float x, int W, const TClickEvent& click, int stage,
                      TLabelPlacer& labels, THover& hover);
    void DrawHintMark(const TTimeLineGeometry& g, float x, int W, const THintEvent& hint);
    void DrawSoundMark(const TTimeLineGeometry& g, float x, int W, const TSoundEvent& sound);
    void DrawEventMark(const TTimeLineGeometry& g, float x, int W, const TTimedEvent& e, THover& hover);

    TQuorixProtocol protocol_;
    QImage picture_;
    std::vector<int64_t> StageBounds_;
    std::vector<TClickTime> clickTimes_; // in time order
    std::vector<TLabelRect> drawnLabels_;
    std::vector<TLabelRect> bandTitleRects_;
    int stageTitlesDrawn_ = 0;
    // The protocol's events, decoded once at the load.
    std::vector<TTimedEvent> Events_;
    int EventsTotal_ = 0;
    bool ShowSoundBand_ = false;
    float SoundInterval_ = 0;
    float TotalTime_ = 0;
    float MinCorrectTime_ = 0, AvgCorrectTime_ = 0, MaxCorrectTime_ = 0;
    float MinWrongTime_ = 0, AvgWrongTime_ = 0, MaxWrongTime_ = 0;
    float MaxVisibleTime_ = 60;
    float CursorTime_ = 0;
    int MouseX_ = 0, MouseY_ = 0;
    bool PointerOver_ = false;
    float SelectionStart_ = -1000, SelectionEnd_ = -1000;
    bool Dragging_ = false;
    bool HighlightLastStage_ = true;
    bool EarlyClicksAllowed_ = false;
    int wheelRest_ = 0;
    // Click labels by their milliseconds, measured and laid out once for the picture's font.
    struct TLabelText {
        int Width;
        QStaticText Text;
    };
    std::unordered_map<int64_t, TLabelText> labelTexts_;
    int labelFontHeight_ = -1;
    // Title and duration of every stage, in StageBounds order.
    std::vector<QStaticText> stageTexts_;
    TDottedBoxes dottedBoxes_;
    TEventLayer events_;
};

} // namespace qx
