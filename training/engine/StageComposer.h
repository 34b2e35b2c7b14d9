#pragma once
// What each stage shows: the tables chosen from the scenario's two ball groups, the main
// and dummy counts, the content of every ball, the order of the table lists from cycle to
// cycle and the total of main balls a training announces. Describing and adding a ball
// (size, speed, protocol record) is the session's business; the composer hands it contents.

#include "shared/BallsCollection.h"
#include "shared/QXTableBall.h"
#include "shared/QXTableColor.h"
#include "shared/QXTableText.h"
#include "shared/QuorixScenario.h"
#include "training/engine/BallsManager.h"
#include "training/engine/ScenarioParameters.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qx {

// What a ball carries; colours are system colours.
struct TBallContent {
    uint32_t BallColor = 0;
    uint32_t TextColor = 0;
    std::u16string Text;
    uint16_t Key = 0;
};

// Adds one ball described from the content: main or not, into the pool or the set.
using TAddBall = std::function<void(const TBallContent&, bool isMain, bool isPool)>;

// The priming text the stage's tables ask for (priming texts aligned with the stages).
struct TStagePriming {
    int32_t Entry = -1;   // take this entry of the working table, without moving the index
    bool Next = false;    // take the next text
};

class TStageComposer {
public:
    // The working copies of both groups.
    void Load(const TQuorixScenario& scenario, const TScenarioParameters& p);
    // A new cycle: the groups copied again (the caller restarts phrases and priming first).
    void ReloadGroups();
    // Reorders the table lists for a cycle. primingWork is the priming table to keep
    // aligned with the main list, or null.
    void ShuffleStageOrder(TQXTableText* primingWork, std::vector<int>& phraseOrder, bool tablesRandomOrder);
    int32_t CycleLength() const;

    // False on a session error. primingWork as above; non-empty when priming follows the stages.
    bool SelectStageTables(int32_t index, const TQXTableText* primingWork, TStagePriming& priming);
    // Empties the set (keeping the previous balls) and makes the stage's balls; false on a
    // session error.
    bool BuildBalls(TBallsManager& set, int32_t extraBalls, const TAddBall& add);
    int32_t TotalMainBalls() const;

    int32_t MainCount() const { return mainCount_; }
    int32_t DummyCount() const { return dummyCount_; }
    const TBallsCollection& MainGroup() const { return main_; }
    const TBallsCollection& DummyGroup() const { return dummy_; }

private:
    struct TGroupTables {
        TQXTableBall Balls;
        TQXTableText Texts;
        TQXTableColor TextColors;
        TQXTableColor BallColors;
        void Clear();
    };
    bool SelectTextsWithColours(const TBallsCollection& g, TGroupTables& t);
    bool DummyRule(int32_t n, bool pool, const TAddBall& add);
    bool DummyContent(int32_t k, TBallContent& c);
    bool FilteredText(const TQXTableText& candidates, const TQXTableText& excluded, int32_t k, std::u16string& out);
    bool FilteredColor(const TQXTableColor& candidates, const std::vector<uint32_t>& excluded, int32_t k,
                       uint32_t& out);
    bool DifferingColor(uint32_t ballColor, const TQXTableColor& textColors, int32_t k, uint32_t& out);
    void ResizeDummyToMain();

    const TQuorixScenario* scenario_ = nullptr;
    const TScenarioParameters* p_ = nullptr;
    TBallsCollection main_, dummy_;
    TGroupTables mainTables_, dummyTables_;
    TQXTableText scratchText_;
    TQXTableColor scratchColor_;
    int32_t mainCount_ = 0, dummyCount_ = 0;
};

} // namespace qx
