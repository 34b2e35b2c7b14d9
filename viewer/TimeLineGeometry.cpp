/*
 * Converts between training seconds and picture x under zoom and scroll, scales reaction times to
 * heights, and places click labels so that none touch. It also counts the clicks inside a
 * selection and chooses the colours of marks. The constructor derives every axis figure once from
 * the picture size, scale, scroll position and total time. Until SetReactionScale is called, K_
 * stays 0 and heights are the raw value × h ÷ 2. TLabelPlacer keeps the rectangles it has drawn
 * sorted by left edge, so Fits only checks those within reach of the widest label.
 */
#include "viewer/TimeLineGeometry.h"

#include "shared/TextUtil.h"
#include "shared/NumberUtil.h"
#include "shared/ProtocolEventRecords.h"
#include "shared/TextCodec.h"
#include "shared/Translate.h"

#include <algorithm>
#include <cmath>

namespace qx {

namespace {

// The clamp to ±1e9 keeps the cast to int inside its range for very large values.
int RoundToInt(float v) {
    return static_cast<int>(ClampFloat(std::nearbyint(v), -1e9, 1e9));
}

} // namespace

TTimeLineGeometry::TTimeLineGeometry(int width, int height, int scale, int scrollPosition, float totalTime)
    : W_(static_cast<float>(width)), H_(static_cast<float>(height)), T_(totalTime) {
    // A 10 px margin on each side leaves w and h as the picture less 20; the baseline y0 lies at
    // three quarters of the height.
    w_ = W_ - 20;
    h_ = H_ - 20;
    y0_ = H_ - H_ / 4;
    // A scale below MinScale counts as 100 %, so L is never shorter than w and extra is never
    // negative. Example: width 520 gives w 500; scale 300 gives L 1500 and extra 1000.
    S_ = static_cast<float>(std::max(scale, MinScale));
    L_ = S_ / 100 * w_;
    extra_ = S_ / 100 * w_ - w_;
    const float position = static_cast<float>(std::clamp(scrollPosition, 0, ScrollPositions));
    // The scroll position is taken as a fraction of ScrollPositions (9100). Position 4550 is half
    // of that, giving an offset of 500 px.
    offset_ = std::nearbyint(position / ScrollPositions * extra_);
}

void TTimeLineGeometry::SetReactionScale(float maxCorrect, float maxWrong, float maxVisible) {
    maxVisible_ = maxVisible;
    K_ = std::max(std::min(maxCorrect, maxVisible), std::min(maxWrong, maxVisible));
}

float TTimeLineGeometry::TimeAt(float x) const {
    // Inverts X: from x = 10 − offset + t ÷ T × L with L = S ÷ 100 × w, solving for t.
    return (x + offset_ - 10) / w_ * T_ / (S_ / 100);
}

float TTimeLineGeometry::ClampedTimeAt(float x) const {
    return std::clamp(TimeAt(x), 0.0f, T_);
}

float TTimeLineGeometry::ScaledHeight(float value, bool limit) const {
    const float v = limit ? std::min(maxVisible_, value) : value;
    // When K is 0 (no scale set, or both maxima 0), the value is used unscaled.
    return (K_ == 0 ? v : v / K_) * h_ / 2;
}

float TTimeLineGeometry::ScaledHeight(float reaction) const {
    return ScaledHeight(reaction, true);
}

float TTimeLineGeometry::BarHeight(float reaction) const {
    // Reactions beyond maxVisible get a bar 5 px taller than half the height, so they stand out
    // from bars at the limit.
    return reaction > maxVisible_ ? h_ / 2 + 5 : ScaledHeight(reaction, true);
}

TLabelRect TTimeLineGeometry::LabelRect(float x, float reaction, int textWidth, int textHeight) const {
    TLabelRect r;
    // Centres the text on x + 5, the middle of a 10 px mark. The label sits 12 px above the top of
    // the scaled height.
    r.Left = RoundToInt(x - static_cast<float>(textWidth) / 2 + 5);
    r.Top = RoundToInt(y0_ - ScaledHeight(reaction, true)) - 12;
    // The label's full width, so that neighbours that would overlap are caught.
    r.Right = r.Left + textWidth;
    r.Bottom = r.Top + textHeight;
    return r;
}

void TTimeLineGeometry::SoundTicks(float interval, int64_t& first, int64_t& last) const {
    first = 0;
    last = -1;
    // An interval that is NaN, zero, negative or infinite leaves the empty range 0 … −1.
    if (!(interval > 0) || !std::isfinite(interval)) return;
    // Every multiple below T, but only those whose x is inside the picture.
    const double perSecond = static_cast<double>(L_) / T_;
    const double lo = std::max(0.0, (static_cast<double>(offset_) - 10) / perSecond);
    const double hi = std::min(static_cast<double>(T_), (W_ + offset_ - 10) / perSecond);
    if (hi < lo) return;
    // One multiple to spare on either side; a tick just outside draws nothing visible.
    first = static_cast<int64_t>(std::max(0.0, std::floor(lo / interval) - 1));
    double lastMultiple = std::min(std::floor(hi / interval) + 1, 9.0e15);
    while (lastMultiple >= 0 && lastMultiple * interval >= T_) lastMultiple -= 1;
    last = static_cast<int64_t>(lastMultiple);
}

int TTimeLineGeometry::ScrollExtra(int width, int scale) {
    const float S = static_cast<float>(std::max(scale, MinScale));
    const float w = static_cast<float>(width - 20);
    // The same extra as the constructor computes, but from an int width and rounded as the scale
    // handler uses it.
    return RoundToInt(S / 100 * w - w);
}

int TTimeLineGeometry::ScrollPageFor(int width, int scale) {
    const double extra = ScrollExtra(width, scale);
    // Without zoom there is nothing to scroll, so one page spans the whole range.
    if (extra <= 0) return ScrollPositions;
    // Positions that move the offset by w. Width 520 at scale 300 gives floor(9100 × 500 ÷ 1000) =
    // 4550. At scale 10000 the result is floor(91.9) = 91.
    const double page = std::floor(ScrollPositions * static_cast<double>(width - 20) / extra);
    return static_cast<int>(std::clamp(page, 1.0, static_cast<double>(ScrollPositions)));
}

TClickCount ClicksWithin(const std::vector<TClickTime>& clicks, float lo, float hi) {
    const auto byTime = [](const TClickTime& c, float t) { return c.Time < t; };
    // Needs clicks sorted by time: the search starts at the first click at or after lo. When lo >
    // hi, the count is zero.
    auto it = std::lower_bound(clicks.begin(), clicks.end(), lo, byTime);
    TClickCount count;
    for (; it != clicks.end() && it->Time <= hi; ++it) {
        ++count.Clicks;
        count.Correct += it->Correct ? 1 : 0;
    }
    return count;
}

std::string SelectionText(float duration, const TClickCount& count) {
    return FormatText(Win1251(Translate("TimeLineGeometry", "%1 сек, кликов: %2, верных: %3")),
                      {RoundTo2Text(duration), std::to_string(count.Clicks), std::to_string(count.Correct)});
}

bool RectsTouch(const TLabelRect& a, const TLabelRect& b) {
    // Edges count as touching, so a rectangle with Right 10 and one with Left 10 touch.
    return a.Left <= b.Right && b.Left <= a.Right && a.Top <= b.Bottom && b.Top <= a.Bottom;
}

bool TLabelPlacer::Fits(const TLabelRect& r) const {
    // Only labels starting within the widest label's reach to the left of this one can touch it.
    const auto byLeft = [](const TLabelRect& a, int left) { return a.Left < left; };
    // A touching label must end at or after r.Left and is at most widest wide, so it starts no
    // earlier than r.Left − widest. The scan stops once a left edge passes r.Right.
    auto it = std::lower_bound(drawn_.begin(), drawn_.end(), r.Left - widest_ - 1, byLeft);
    for (; it != drawn_.end() && it->Left <= r.Right; ++it)
        if (RectsTouch(r, *it)) return false;
    return true;
}

bool TLabelPlacer::Place(const TLabelRect& r) {
    if (!Fits(r)) return false;
    Insert(r);
    return true;
}

void TLabelPlacer::Reserve(const TLabelRect& r) {
    Insert(r);
    // Reserved rectangles are counted separately so that NextIsWhite alternates only over real
    // labels.
    ++reserved_;
}

void TLabelPlacer::Insert(const TLabelRect& r) {
    // upper_bound places the new rectangle after any with the same left edge, keeping the vector
    // sorted for Fits.
    const auto at = std::upper_bound(drawn_.begin(), drawn_.end(), r.Left,
                                     [](int left, const TLabelRect& a) { return left < a.Left; });
    drawn_.insert(at, r);
    widest_ = std::max(widest_, r.Right - r.Left);
}

TMarkColours HintColours(const THintEvent& hint, bool earlyClicksAllowed) {
    // Early hints get their own colours only when early clicks are allowed; otherwise only the
    // error flag decides.
    if (earlyClicksAllowed && hint.Early)
        return hint.Error ? TMarkColours{{128, 0, 128}, {255, 0, 255}} : TMarkColours{{128, 128, 0}, {255, 255, 0}};
    if (hint.Error) return {{128, 0, 0}, {255, 0, 0}};
    return {{128, 128, 128}, {255, 255, 255}};
}

TMarkColours ClickColours(const TClickEvent& click) {
    if (click.IsCorrect()) return {{0, 128, 0}, {0, 255, 0}};
    // Correct is checked first, so a click that is both correct and missed gets the correct
    // colours.
    if (click.Missed()) return {{50, 0, 0}, {100, 0, 0}};
    return {{128, 0, 0}, {200, 0, 0}};
}

bool EventMarkColours(const TEvent& event, TMarkColours& colours) {
    // Event kinds not listed here return false and leave colours untouched.
    if (std::holds_alternative<TBallSizeEvent>(event)) colours = {{150, 150, 0}, {200, 200, 0}};
    else if (std::holds_alternative<TBallSpeedEvent>(event)) colours = {{100, 100, 0}, {150, 150, 0}};
    else if (std::holds_alternative<THideContentEvent>(event)) colours = {{50, 50, 0}, {100, 100, 0}};
    else if (std::holds_alternative<TPhraseEvent>(event)) colours = {{25, 50, 0}, {50, 100, 0}};
    else if (std::holds_alternative<TMoveStopEvent>(event)) colours = {{25, 50, 25}, {50, 100, 50}};
    else return false;
    return true;
}

std::string RoundTo2Text(double value) {
    // A value that is not a finite number shows as 0.
    if (!std::isfinite(value)) return FloatToText(0);
    return FloatToText(static_cast<double>(RoundHalfEven(value * 100)) / 100);
}

float FieldNumber(std::string_view text) {
    // A parse result that is not a finite number becomes 0.
    return FiniteOrZero(protocolevents::ParseSeconds(text));
}

float FiniteOrZero(float v) {
    return std::isfinite(v) ? v : 0.0f;
}

} // namespace qx
