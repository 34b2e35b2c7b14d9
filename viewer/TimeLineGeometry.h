#pragma once
// Where the time-line picture puts things: the time axis under zoom and scroll, the
// reaction-time scale, label placement and the hover tests. No widgets, so the drawing
// rules are tested on their own; the window only paints what this decides.

#include "shared/ProtocolEvent.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qx {

// An RGB colour of the picture.
struct TRgb {
    uint8_t R = 0, G = 0, B = 0;
    bool operator==(const TRgb&) const = default;
};

struct TMarkColours {
    TRgb Fill;
    TRgb Outline;
    bool operator==(const TMarkColours&) const = default;
};

// Integer rectangle with inclusive-exclusive meaning left/top to right/bottom.
struct TLabelRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool operator==(const TLabelRect&) const = default;
};

class TTimeLineGeometry {
  public:
    static constexpr int ScrollMaximum = 100;
    static constexpr int ScrollPage = 10;
    // The thumb stops here (maximum − page + 1): the offset is mapped over this range so
    // the end of a zoomed training can be reached.
    static constexpr int ScrollReach = ScrollMaximum - ScrollPage + 1;
    // Each of those positions in finer ones, so that at the largest zoom one step still
    // moves less than a picture's width; the last position still shows the end.
    static constexpr int ScrollFine = 100;
    static constexpr int ScrollPositions = ScrollReach * ScrollFine;
    static constexpr int MinScale = 100;
    static constexpr int MaxScale = 10000;
    static constexpr float MarkWidth = 10;

    // width, height: the picture; scale in percent; scrollPosition 0 … ScrollPositions;
    // totalTime in seconds (> 0).
    TTimeLineGeometry(int width, int height, int scale, int scrollPosition, float totalTime);

    // The reaction time drawn at half the picture height: the larger of the two maxima,
    // each limited to maxVisible.
    void SetReactionScale(float maxCorrect, float maxWrong, float maxVisible);

    float W() const { return W_; }
    float H() const { return H_; }
    float AxisWidth() const { return w_; } // w
    float HalfHeight() const { return h_ / 2; }
    float Y0() const { return y0_; }
    float Scale() const { return S_; }
    float Extra() const { return extra_; }
    float Offset() const { return offset_; }
    float K() const { return K_; }
    float TotalTime() const { return T_; }

    float X(float t) const { return 10 - offset_ + t / T_ * L_; }
    // The training time under a picture x, not limited.
    float TimeAt(float x) const;
    // The same limited to 0 … T.
    float ClampedTimeAt(float x) const;

    // A reaction time as drawn: v ÷ K × h ÷ 2 (v itself when K is 0), v limited to maxVisible.
    float ScaledHeight(float reaction) const;
    // The bar: h ÷ 2 + 5 beyond maxVisible, else the scaled height.
    float BarHeight(float reaction) const;
    // y of a reference line for a value.
    float ReferenceY(float value) const { return y0_ - ScaledHeight(value, false); }

    // Whether the picture x px lies on a mark or bar that starts at x.
    static bool OnMark(float px, float x) { return px >= x && px <= x + MarkWidth; }
    bool InEventsBand(float py) const { return py >= y0_ + 14 && py <= y0_ + 26; }

    // A click label's rectangle for text of the given size, above the scaled height.
    TLabelRect LabelRect(float x, float reaction, int textWidth, int textHeight) const;

    // The first and last multiple of interval (k × interval below T) whose tick lands
    // inside the picture; empty (first > last) when none.
    void SoundTicks(float interval, int64_t& first, int64_t& last) const;

    // The scroll bar's extra length, rounded, as the scale handler sees it.
    static int ScrollExtra(int width, int scale);
    // Scroll positions that move the axis by one picture width (at least 1): the page step,
    // and a tenth of it the arrows' step.
    static int ScrollPageFor(int width, int scale);

  private:
    float ScaledHeight(float value, bool limit) const;

    float W_, H_, w_, h_, y0_, S_, L_, extra_, offset_, T_;
    float K_ = 0;
    float maxVisible_ = 60;
};

// Places labels: a label is drawn only when it keeps clear of every label drawn before
// it, and the colours alternate over the drawn ones.
class TLabelPlacer {
  public:
    // True when the label is to be drawn; then it counts as drawn.
    bool Place(const TLabelRect& r);
    // Whether Place would draw it, without drawing it.
    bool Fits(const TLabelRect& r) const;
    // Room taken by another text, kept clear of but not counted among the labels.
    void Reserve(const TLabelRect& r);
    // White for the next label to draw, gray after it, and so on.
    bool NextIsWhite() const { return (drawn_.size() - reserved_) % 2 == 0; }

  private:
    void Insert(const TLabelRect& r);
    std::vector<TLabelRect> drawn_; // by left edge
    size_t reserved_ = 0;
    int widest_ = 0;
};

// A click's training time and verdict; kept in time order for selections.
struct TClickTime {
    float Time = 0;
    bool Correct = false;
};

struct TClickCount {
    int Clicks = 0;
    int Correct = 0;
};

// The clicks (and of them the correct ones) whose time lies in lo … hi, ends included;
// clicks sorted by time.
TClickCount ClicksWithin(const std::vector<TClickTime>& clicks, float lo, float hi);
// What a selection says of itself: its duration and its clicks (system text).
std::string SelectionText(float duration, const TClickCount& count);

// Two rectangles touch or overlap (edges included).
bool RectsTouch(const TLabelRect& a, const TLabelRect& b);

// A hint mark's colours.
TMarkColours HintColours(const THintEvent& hint, bool earlyClicksAllowed);
// A click bar's colours: correct; wrong on a ball; wrong beside every ball.
TMarkColours ClickColours(const TClickEvent& click);
// The events band's mark for an event; false for events that draw none there.
bool EventMarkColours(const TEvent& event, TMarkColours& colours);

// Rounded to hundredths, halves to even, in the general form with the user's separator.
std::string RoundTo2Text(double value);
// A text field as a number; 0 for anything that is not a finite number.
float FieldNumber(std::string_view text);
// v, or 0 when it is not a finite number.
float FiniteOrZero(float v);

} // namespace qx
