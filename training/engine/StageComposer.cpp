/*
 * Chooses each stage's balls from the scenario's main and dummy groups. Load keeps pointers to the
 * scenario and to the parameters and copies the groups' table lists. ShuffleStageOrder reorders
 * those lists, keeping the priming table and the phrase order in step. SelectStageTables picks the
 * stage's tables by stage index and settles how many main and dummy balls the stage gets.
 * BuildBalls then fills the ball set through the add callback. Chosen tables are copied into
 * member tables, so each selection overwrites the previous stage's.
 */
#include "training/engine/StageComposer.h"

#include "shared/NumberUtil.h"

#include <algorithm>
#include <numeric>

namespace qx {

namespace {

int32_t ListLength(const TBallsCollection& g) { return static_cast<int32_t>(g.TableList.size()); }

// Wrap(7, 3) = 1. An empty list gives 0 instead of dividing by zero.
int32_t Wrap(int32_t k, int32_t n) { return n > 0 ? k % n : 0; }

// Works on a copy, so reshuffling never reorders the scenario's own table.
template <typename Table> void CopyShuffled(Table& to, const Table& from) {
    to.CopyFrom(from);
    if (to.RandomOrder()) to.Shuffle();
}

} // namespace

void TStageComposer::TGroupTables::Clear() {
    Balls.Clear();
    Texts.Clear();
    TextColors.Clear();
    BallColors.Clear();
}

// Only pointers are kept, so the scenario and the parameters must outlive their use here.
void TStageComposer::Load(const TQuorixScenario& scenario, const TScenarioParameters& p) {
    scenario_ = &scenario;
    p_ = &p;
    ReloadGroups();
}

void TStageComposer::ResizeDummyToMain() {
    // With DummySyncWithMain the dummy list takes the main list's length, so one stage index
    // addresses both lists.
    if (p_->DummySyncWithMain && !dummy_.TableList.empty()) ResizeRepeating(dummy_.TableList, ListLength(main_));
}

// Copying from the scenario again undoes the order set by earlier shuffles.
void TStageComposer::ReloadGroups() {
    main_.CopyFrom(scenario_->MainBalls);
    dummy_.CopyFrom(scenario_->DummyBalls);
    ResizeDummyToMain();
}

void TStageComposer::ShuffleStageOrder(TQXTableText* primingWork, std::vector<int>& phraseOrder,
                                       bool tablesRandomOrder) {
    auto indexList = [](int32_t n) {
        // max(0, n) guards against a negative length. The result is a shuffled permutation of
        // 0..n-1.
        std::vector<int> idx(static_cast<size_t>(std::max(0, n)));
        std::iota(idx.begin(), idx.end(), 0);
        ShuffleList(idx, 1);
        return idx;
    };
    // Unsynced groups shuffle independently, and the dummy list uses its own RandomOrder. The
    // priming table always follows the main order. The phrase order follows it too unless
    // tablesRandomOrder asks for a shuffle of its own.
    if (!p_->DummySyncWithMain) {
        if (main_.RandomOrder) {
            const auto idx = indexList(ListLength(main_));
            ReorderByIndices(main_.TableList, idx, false);
            if (primingWork != nullptr) primingWork->Reorder(idx);
            if (tablesRandomOrder) ShuffleList(phraseOrder, 1);
            else ReorderLike(phraseOrder, idx);
        }
        if (dummy_.RandomOrder) ShuffleList(dummy_.TableList, 0);
    } else if (main_.RandomOrder) {
        // Synced groups share one permutation, sized to the longer list, and the dummy group's own
        // RandomOrder is not consulted. With tablesRandomOrder the phrase order is left as it is.
        const auto idx = indexList(std::max(ListLength(main_), ListLength(dummy_)));
        ReorderByIndices(main_.TableList, idx, false);
        ReorderByIndices(dummy_.TableList, idx, false);
        if (primingWork != nullptr) primingWork->Reorder(idx);
        if (!tablesRandomOrder) ReorderLike(phraseOrder, idx);
    }
}

int32_t TStageComposer::CycleLength() const {
    // Groups built from text tables count 0. Main with 3 ball tables and dummy with 5 gives a
    // cycle of 5.
    const int32_t m = main_.UsesBallTables() ? ListLength(main_) : 0;
    const int32_t d = dummy_.UsesBallTables() ? ListLength(dummy_) : 0;
    return std::max(m, d);
}

// A missing text or colour table clears everything and returns false. The one colour table is
// copied twice and shuffled separately for the text and ball colours.
bool TStageComposer::SelectTextsWithColours(const TBallsCollection& g, TGroupTables& t) {
    const TQXTableText* texts = scenario_->FindTextTable(g.TextTable);
    const TQXTableColor* colors = scenario_->FindColorTable(g.ColorTable);
    t.Balls.Clear();
    if (texts == nullptr || colors == nullptr) {
        t.Texts.Clear();
        t.TextColors.Clear();
        t.BallColors.Clear();
        return false;
    }
    CopyShuffled(t.Texts, *texts);
    CopyShuffled(t.TextColors, *colors);
    CopyShuffled(t.BallColors, *colors);
    return true;
}

bool TStageComposer::SelectStageTables(int32_t index, const TQXTableText* primingWork, TStagePriming& priming) {
    priming = {};
    int32_t d = 0, m = 0;
    // The dummy group is resolved first. Its text tables may be missing without failing the stage,
    // which leaves d = 0; a listed ball table that is missing fails.
    if (dummy_.UsesBallTables()) {
        dummyTables_.Clear();
        if (!dummy_.TableList.empty()) {
            const TQXTableBall* t = scenario_->FindBallTable(dummy_.TableList[static_cast<size_t>(Wrap(index, ListLength(dummy_)))]);
            if (t == nullptr) return false;
            CopyShuffled(dummyTables_.Balls, *t);
            d = dummyTables_.Balls.Count();
        }
    } else if (SelectTextsWithColours(dummy_, dummyTables_)) {
        d = dummyTables_.Texts.Count();
    }

    const bool primingFollows = primingWork != nullptr && !primingWork->IsEmpty();
    if (main_.UsesBallTables()) {
        mainTables_.Clear();
        if (main_.TableList.empty()) return false;
        const int32_t pos = Wrap(index, ListLength(main_));
        const TQXTableBall* t = scenario_->FindBallTable(main_.TableList[static_cast<size_t>(pos)]);
        if (t == nullptr) return false;
        CopyShuffled(mainTables_.Balls, *t);
        m = mainTables_.Balls.Count();
        // With ball tables the priming entry follows the main list position modulo the priming
        // table's length. Text groups only mark that the next priming line is due.
        if (primingFollows) priming.Entry = pos % primingWork->Count();
    } else {
        if (!SelectTextsWithColours(main_, mainTables_)) return false;
        m = std::min(mainTables_.Texts.Count(), p_->BallsCount);
        if (primingFollows) priming.Next = true;
    }

    // With b = 10 in the non-fill mode, m = 3 and d = 12 cut d to 7, while m = 3 and d = 4 stay at
    // 7 balls in all. In fill mode, m = 3 with any dummies gives d = 7. When m reaches b, m
    // becomes 10 and d becomes 0 in either mode.
    const int32_t b = p_->BallsCount;
    const bool mode2 = p_->BallsCountMode == TBallsCountMode::FillToBallsCount;
    if (m < b) {
        if (mode2) {
            if (d > 0) d = b - m;
        } else if (m + d > b) {
            d = b - m;
        }
    } else {
        m = b;
        if (mode2) d = 0;
        else if (m + d > b) d = b - m;
    }
    mainCount_ = m;
    dummyCount_ = d;
    return true;
}

namespace {

// The filtered choice: the candidates without the excluded values, in order (reshuffled when
// the candidate table is random), starting one after position k, which moves back for every
// excluded candidate before it.
template <typename Table, typename T>
bool FilteredChoice(const Table& candidates, const std::vector<T>& values, const std::vector<T>& excluded, int32_t k,
                    Table& scratch, const std::vector<T>& (Table::*items)() const, T& out) {
    // With candidates A, B, C, D, B excluded and k = 2, and no reshuffle: B lies at or before p,
    // so p drops to 1. The filtered list is A, C, D, and the pick is (1 + 1) % 3 = 2, which is D.
    int32_t p = Wrap(k, candidates.Count());
    scratch.Clear();
    scratch.SetRandomOrder(candidates.RandomOrder());
    for (int32_t i = 0; i < candidates.Count(); ++i) {
        if (std::find(excluded.begin(), excluded.end(), values[static_cast<size_t>(i)]) == excluded.end())
            scratch.Add(values[static_cast<size_t>(i)]);
        else if (i <= p)
            p = std::max(0, p - 1);
    }
    // When every candidate is excluded, out is left unchanged and false returns.
    if (scratch.IsEmpty()) return false;
    if (scratch.RandomOrder()) scratch.Shuffle();
    out = (scratch.*items)()[static_cast<size_t>((p + 1) % scratch.Count())];
    return true;
}

} // namespace

bool TStageComposer::FilteredText(const TQXTableText& candidates, const TQXTableText& excluded, int32_t k,
                                  std::u16string& out) {
    return FilteredChoice(candidates, candidates.Lines(), excluded.Lines(), k, scratchText_, &TQXTableText::Lines, out);
}

bool TStageComposer::FilteredColor(const TQXTableColor& candidates, const std::vector<uint32_t>& excluded, int32_t k,
                                   uint32_t& out) {
    return FilteredChoice(candidates, candidates.Values(), excluded, k, scratchColor_, &TQXTableColor::Values, out);
}

bool TStageComposer::DifferingColor(uint32_t ballColor, const TQXTableColor& textColors, int32_t k, uint32_t& out) {
    const int32_t n = textColors.Count();
    // Fails only when the table is empty or every colour in it equals the ball's colour, since all
    // n positions are tried.
    if (n == 0) return false;
    const int32_t p = Wrap(k, n);
    CopyShuffled(scratchColor_, textColors);
    const auto& v = scratchColor_.Values();
    // From p + 1 round to p itself, last: skipping p would fail a two-colour table whenever
    // the shuffle puts the ball's colour one place after it.
    for (int32_t step = 1; step <= n; ++step) {
        const uint32_t c = v[static_cast<size_t>((p + step) % n)];
        if (c != ballColor) {
            out = c;
            return true;
        }
    }
    return false;
}

bool TStageComposer::DummyContent(int32_t k, TBallContent& c) {
    const TGroupTables& t = dummyTables_;
    if (dummy_.UsesBallTables()) {
        // An entry of a ball table supplies colours, text and key together, so this path cannot
        // fail.
        const TBallParameters& e = t.Balls.Entry(Wrap(k, t.Balls.Count()));
        c = {e.BallColor, e.TextColor, e.Text, static_cast<uint16_t>(e.Key)};
        return true;
    }
    // The text path requires all three tables to be non-empty. DummyRule checks this before it
    // calls here.
    c.Key = 0;
    c.Text = t.Texts.Lines()[static_cast<size_t>(Wrap(k, t.Texts.Count()))];
    if (dummy_.ExcludeMainTexts && !FilteredText(t.Texts, mainTables_.Texts, k, c.Text)) return false;
    c.BallColor = t.BallColors.Values()[static_cast<size_t>(Wrap(k, t.BallColors.Count()))];
    if (dummy_.ExcludeMainBallColors &&
        !FilteredColor(t.BallColors, mainTables_.BallColors.Values(), k, c.BallColor))
        return false;
    c.TextColor = t.TextColors.Values()[static_cast<size_t>(Wrap(k, t.TextColors.Count()))];
    if (dummy_.ExcludeMainTextColors) {
        std::vector<uint32_t> excluded = mainTables_.TextColors.Values();
        // The ball colour is added to the excluded list, so a single filter covers both the main
        // colours and the differing-colour rule.
        if (dummy_.TextColorDiffers) excluded.push_back(c.BallColor);
        return FilteredColor(t.TextColors, excluded, k, c.TextColor);
    }
    if (dummy_.TextColorDiffers) return DifferingColor(c.BallColor, t.TextColors, k, c.TextColor);
    return true;
}

bool TStageComposer::DummyRule(int32_t n, bool pool, const TAddBall& add) {
    const TGroupTables& t = dummyTables_;
    const bool empty = dummy_.UsesBallTables() ? t.Balls.IsEmpty()
                                               : (t.Texts.IsEmpty() || t.TextColors.IsEmpty() || t.BallColors.IsEmpty());
    // Empty tables satisfy the rule only when no dummy is wanted.
    if (empty) return n <= 0;
    TBallContent c;
    for (int32_t k = 0; k < n; ++k) {
        // The first content failure fails the rule; balls already added stay in the set.
        if (!DummyContent(k, c)) return false;
        add(c, false, pool);
    }
    return true;
}

bool TStageComposer::BuildBalls(TBallsManager& set, int32_t extraBalls, const TAddBall& add) {
    set.ClearBalls(true, set.SameContent());
    const TGroupTables& t = mainTables_;
    if (main_.UsesBallTables()) {
        if (mainCount_ > 0 && t.Balls.IsEmpty()) return false;
        for (int32_t k = 0; k < mainCount_; ++k) {
            // Entries cycle when mainCount_ exceeds the table: 3 entries for 5 balls give 0, 1, 2,
            // 0, 1.
            const TBallParameters& e = t.Balls.Entry(k % t.Balls.Count());
            add({e.BallColor, e.TextColor, e.Text, static_cast<uint16_t>(e.Key)}, true, false);
        }
    } else if (!t.Texts.IsEmpty() && !t.TextColors.IsEmpty() && !t.BallColors.IsEmpty()) {
        for (int32_t k = 0; k < mainCount_; ++k) {
            TBallContent c;
            c.Text = t.Texts.Lines()[static_cast<size_t>(k % t.Texts.Count())];
            c.BallColor = t.BallColors.Values()[static_cast<size_t>(k % t.BallColors.Count())];
            c.TextColor = t.TextColors.Values()[static_cast<size_t>(k % t.TextColors.Count())];
            if (main_.TextColorDiffers && !DifferingColor(c.BallColor, t.TextColors, k, c.TextColor)) return false;
            add(c, true, false);
        }
    }
    if (!DummyRule(dummyCount_, false, add)) return false;
    if (set.Count() == 0) return false;
    // In fill mode a stage short of BallsCount fails.
    if (p_->BallsCountMode == TBallsCountMode::FillToBallsCount && set.Count() < p_->BallsCount) return false;
    if (extraBalls > 0) {
        // Extra balls are capped by the room left under BallsCountMax: 18 balls, a max of 20 and 5
        // extras give 2. A failure while adding them is ignored.
        const int32_t n = std::min(extraBalls, p_->BallsCountMax - set.Count());
        if (n > 0) DummyRule(n, false, add);
    }
    // Pool dummies, as many as the main balls, are added with pool set. Their result does not fail
    // the stage.
    DummyRule(set.MainCount(), true, add);
    return true;
}

int32_t TStageComposer::TotalMainBalls() const {
    const int32_t b = p_->BallsCount;
    if (main_.UsesBallTables()) {
        // One main ball per stage counts one per listed table, at most BallsCount.
        if (p_->OneMainBallOnStage) return std::min(ListLength(main_), b);
        int32_t sum = 0;
        for (const auto& name : main_.TableList) {
            const TQXTableBall* t = scenario_->FindBallTable(name);
            // Each table counts at most BallsCount, and missing tables count nothing. Tables of 4
            // and 12 with b = 10 give 14.
            if (t != nullptr) sum += std::min(t->Count(), b);
        }
        return sum;
    }
    const TQXTableText* texts = scenario_->FindTextTable(main_.TextTable);
    if (texts == nullptr) return 0;
    if (p_->OneMainBallOnStage) return std::min(ListLength(main_), b);
    // A text group counts its text lines, at most BallsCount. A missing text table gives 0.
    return std::min(texts->Count(), b);
}

} // namespace qx
