/*
 * Drives the phrase and priming texts frame by frame. NextPhrase and NextPrimingText choose the
 * text, StartPhrase and StartPriming reset the character run, the CharStep functions alternate
 * shown and hidden intervals, and PlaceText and MoveText position the text. State lives in
 * TPhraseState and TPrimingState, which are shared with the window; the window writes Motion.Rect
 * back after drawing, and MoveText wraps by that rectangle. A finished character pass sets
 * RelayoutNeeded, and UpdatePhrase then calls PlaceText before moving, so each pass starts from a
 * fresh place.
 */
#include "training/engine/TextDisplay.h"

#include "shared/NumberUtil.h"

#include <algorithm>

namespace qx {

// Random picks the sign anew on each call, so each placement of a text may turn its direction.
float MotionVelocity(TTextDirection mode, float speed) {
    if (mode == TTextDirection::Random) return speed * static_cast<float>(RandomSign());
    if (mode == TTextDirection::Reverse) return -speed;
    return speed;
}

namespace {

// The visible half of a character step: the next character, or the end of a pass.
void ShowNextChar(TCharPresentation& c, bool& relayout, float showTime, float hideTime) {
    // The show time is set even for an empty text, which then shows no character.
    c.CharTimer = showTime;
    if (c.Text.empty()) {
        c.Char.clear();
        return;
    }
    ++c.CharIndex;
    // Steps run one past the last character. For "ab" the visible steps show 'a' at index 1 and
    // 'b' at index 2. The third sees 3 > 2, ends the pass, resets the index, asks for a new layout
    // and starts a hidden interval.
    if (c.CharIndex > static_cast<int32_t>(c.Text.size())) {
        c.Finished = true;
        c.CharIndex = 0;
        relayout = true;
        c.Visible = false;
        c.CharTimer = hideTime;
        c.Char.clear();
    } else {
        c.Char.assign(1, c.Text[static_cast<size_t>(c.CharIndex - 1)]);
    }
}

} // namespace

void PhraseCharStep(TPhraseState& s, float showTime, float hideTime) {
    auto& c = s.Chars;
    // Finished lasts only until the next step, so a reader must catch it in the step where the
    // pass ends.
    c.Finished = false;
    // With a hide time of 0 every step is a visible one. A hidden step leaves the last character
    // in Char and only resets the timer.
    c.Visible = hideTime == 0 ? true : !c.Visible;
    if (!c.Visible) c.CharTimer = hideTime;
    else ShowNextChar(c, s.Motion.RelayoutNeeded, showTime, hideTime);
    s.Changed = true;
}

void PrimingCharStep(TPrimingState& s, float showTime, float hideTime) {
    auto& c = s.Chars;
    c.Finished = false;
    c.Visible = !c.Visible;
    if (!c.Visible) c.CharTimer = hideTime;
    else ShowNextChar(c, s.Motion.RelayoutNeeded, showTime, hideTime);
    s.Changed = true;
}

void StartPhrase(TPhraseState& s, std::u16string text, float showTime, float hideTime) {
    s.Chars.Text = std::move(text);
    s.Changed = true;
    s.Motion.RelayoutNeeded = true;
    s.Chars.CharIndex = 0;
    // Set hidden so the first step's toggle makes it visible: the phrase opens on its first
    // character at once, with or without a hide time.
    s.Chars.Visible = false;
    PhraseCharStep(s, showTime, hideTime);
}

void StartPriming(TPrimingState& s, std::u16string text, float showTime, float hideTime) {
    s.Chars.Text = std::move(text);
    s.Changed = true;
    s.Motion.RelayoutNeeded = true;
    s.Chars.CharIndex = 0;
    s.Chars.Visible = true; // the step hides it: a new text begins with one hide time
    PrimingCharStep(s, showTime, hideTime);
}

bool PlaceText(TTextMotion& m, const TTextMotionParameters& p, TVector3 minCorner, TVector3 maxCorner) {
    bool random = false;
    if (p.PositionMode == TTextPlace::Centre) {
        m.X = 0;
        m.Y = 0;
    } else {
        m.X = RandomFloatBetween(maxCorner.x, minCorner.x);
        m.Y = RandomFloatBetween(maxCorner.y, minCorner.y);
        random = true;
    }
    // A random rotation mode also starts at a random angle in [0, 2π); other modes start level.
    m.Angle = p.RotationMode == TTextDirection::Random ? RandomFloatBetween(6.2831855f, 0) : 0;
    // The linear velocities take the opposite sign of MotionVelocity, while the angular one keeps
    // it. For a positive speed the default mode therefore moves the text towards smaller X and Y.
    m.Vx = -MotionVelocity(p.HorizontalMode, p.HorizontalSpeed);
    m.Vy = -MotionVelocity(p.VerticalMode, p.VerticalSpeed);
    m.AngularVelocity = MotionVelocity(p.RotationMode, p.RotationSpeed);
    m.RelayoutNeeded = false;
    return random;
}

void MoveText(TTextMotion& m, float dt, TVector3 minCorner, TVector3 maxCorner) {
    // The wrap tests below read Rect from the window's last draw, not the position just computed.
    m.X += m.Vx * dt;
    m.Y += m.Vy * dt;
    m.Angle += m.AngularVelocity * dt;
    const auto& r = m.Rect;
    const float halfW = static_cast<float>(r.Right - r.Left) / 2;
    const float halfH = static_cast<float>(r.Bottom - r.Top) / 2;
    // A text leaving one side reappears with its edge on the opposite side. With a 100-wide rect
    // and corners at x -400 and 400, moving right and reaching 400 puts X at -350. A zero velocity
    // takes the positive branch.
    if (m.Vx >= 0 && static_cast<float>(r.Right) >= maxCorner.x) m.X = minCorner.x + halfW;
    else if (m.Vx < 0 && static_cast<float>(r.Left) <= minCorner.x) m.X = maxCorner.x - halfW;
    if (m.Vy >= 0 && static_cast<float>(r.Bottom) >= maxCorner.y) m.Y = minCorner.y + halfH;
    else if (m.Vy < 0 && static_cast<float>(r.Top) <= minCorner.y) m.Y = maxCorner.y - halfH;
}

void NextPhrase(TPhraseState& s, TStagePhrasesCollection& work, const TQuorixScenario& scenario, bool advance,
                bool tablesRandomOrder) {
    const int tables = static_cast<int>(work.PhraseTableNames.size());
    // Without phrase tables the state keeps its previous text and colour.
    if (tables == 0) return;
    if (advance) ++s.OrderIndex;
    // Passing the last table wraps to the first and, in random order, reshuffles the order list
    // for the next round.
    if (s.OrderIndex >= tables) {
        s.OrderIndex = 0;
        if (tablesRandomOrder) ShuffleList(work.PhraseOrder, 1);
    }
    // A repeated first stage keeps the index at -1; it then shows the first table.
    const int order = std::max(0, s.OrderIndex);
    const int orderLen = static_cast<int>(work.PhraseOrder.size());
    // An empty order list uses the index itself. Any out-of-range entry is folded into range: with
    // 3 tables, -1 gives 2 and 5 gives 2.
    int t = orderLen > 0 ? work.PhraseOrder[static_cast<size_t>(order % orderLen)] : order;
    if (t < 0 || t >= tables) t = ((t % tables) + tables) % tables;
    s.TableName = work.PhraseTableNames[static_cast<size_t>(t)];
    const auto& names = scenario.StagePhrases.PhraseTableNames;
    const auto it = std::find(names.begin(), names.end(), s.TableName);
    // TableIndex is the position in the scenario's full table list, not in the working list, and
    // -1 if the name is absent.
    s.TableIndex = it == names.end() ? -1 : static_cast<int32_t>(it - names.begin());

    const TQXTableColor* colors = nullptr;
    // Colour tables pair with phrase tables by index modulo their count, so with 2 colour tables,
    // table index 3 takes colour table index 1.
    if (!work.PhraseColorTableNames.empty())
        colors = scenario.FindColorTable(
            work.PhraseColorTableNames[static_cast<size_t>(t) % work.PhraseColorTableNames.size()]);

    const TQXTableText* texts = scenario.FindTextTable(s.TableName);
    if (texts == nullptr || texts->IsEmpty()) {
        s.Chars.Text.clear();
        s.PhraseIndex = -1;
    } else {
        // Without random order the first line is taken every time; the line never advances between
        // stages.
        s.PhraseIndex = texts->RandomOrder() ? Random(texts->Count()) : 0;
        s.Chars.Text = texts->Lines()[static_cast<size_t>(s.PhraseIndex)];
    }
    // No colour table, or an empty one, leaves the previous colour.
    if (colors != nullptr && !colors->IsEmpty())
        s.Color = colors->Color(colors->RandomOrder() ? Random(colors->Count()) : 0);
}

void NextPrimingText(TPrimingState& s, bool advance, TPrimingNextText nextStringMode) {
    // An empty working table clears the text but leaves Index as it was.
    if (s.Work.IsEmpty()) {
        s.Chars.Text.clear();
        return;
    }
    if (advance) ++s.Index;
    if (s.Index < 0) s.Index = 0; // a repeated first stage before any text was taken
    if (s.Index >= s.Work.Count()) {
        s.Index = 0;
        // After the last text it starts over. A random-order table is reshuffled then, except in
        // ByStageTable mode, which keeps the table's current order.
        if (nextStringMode != TPrimingNextText::ByStageTable && s.Work.RandomOrder()) s.Work.Shuffle();
    }
    s.Chars.Text = s.Work.Lines()[static_cast<size_t>(s.Index)];
}

void UpdatePhrase(TPhraseState& s, const TScenarioParameters& p, float dt, TVector3 minCorner, TVector3 maxCorner) {
    // Nothing steps or moves while there is no text.
    if (s.Chars.Text.empty()) return;
    if (p.PhraseBySingleChars) {
        s.Chars.CharTimer -= dt;
        // At most one step per frame, however far the timer overshoots.
        if (s.Chars.CharTimer <= 0) PhraseCharStep(s, p.PhraseBySingleCharsShowTime, p.PhraseBySingleCharsHideTime);
    }
    // This runs after the character step, so a pass that ends this frame is placed anew before it
    // moves. PlacedAtRandom is only ever set here, never cleared.
    if (s.Motion.RelayoutNeeded && PlaceText(s.Motion, p.PhraseMotion, minCorner, maxCorner)) s.PlacedAtRandom = true;
    MoveText(s.Motion, dt, minCorner, maxCorner);
}

} // namespace qx
