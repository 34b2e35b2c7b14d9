#pragma once
// The ball set of one stage: placement, motion with wall bounces and collisions, the
// draw order by depth, the previous stage's balls (for carried-over places) and the pool
// of balls that only lend their content.

#include "training/engine/Ball.h"
#include "training/engine/Vector3.h"

#include <memory>
#include <vector>

namespace qx {

class TBallsManager {
public:
    // Box width, height and depth; the box is centred on x and y and runs from 0 in depth.
    explicit TBallsManager(TVector3 box);

    void SetLineMode(bool line, bool sideMain, bool sameContent);
    // Ends a stage's set: with keepPrevious or matchByText the current balls become the
    // previous ones (those two stages back are freed); the pool is emptied.
    void ClearBalls(bool keepPrevious, bool matchByText);
    // Places and appends a ball; settings' position, previous position and velocity are
    // filled here (carried over from a previous ball or drawn at random).
    TBall& AddBall(TBallSettings settings, bool resetPosition);
    TBall& AddPoolBall(const TBallSettings& settings);
    // Places a new stage's balls: a line, or random places relaxed apart.
    void Arrange();
    // One frame of motion.
    void Step(bool collide, bool move, bool rotate, float dt);

    int Count() const { return static_cast<int>(balls_.size()); }
    TBall* Ball(int index) const;
    TBall* BallInDrawOrder(int index) const;
    const std::vector<int>& DrawOrder() const { return drawOrder_; }
    int MainCount() const;
    TBall* MainBall(int n) const;
    // Main balls among 0..index, minus 1: the 0-based rank of a main ball among the main
    // balls (-1 for an index outside the set).
    int MainOrdinal(int index) const;
    int FindByKey(int key) const;
    bool HasNoResponseBall() const;
    int PoolCount() const { return static_cast<int>(pool_.size()); }
    TBall* PoolBall(int index) const;
    int PreviousCount() const { return static_cast<int>(previous_.size()); }
    TBall* PreviousBall(int index) const;

    // The pair scan uses eight-wide registers where the processor has them; tests switch
    // to the narrow scan to check that both agree. Returns the previous setting.
    static bool SetWideScan(bool on);

    bool SameContent() const { return sameContent_; }
    bool LineMode() const { return line_; }
    TVector3 MinCorner() const { return minCorner_; }
    TVector3 MaxCorner() const { return maxCorner_; }

private:
    void ArrangeLine();
    void Relax();
    void Collide();
    int NextNearPair(int i, int from, int n) const;
    void SortByDepth();

    TVector3 box_;
    TVector3 minCorner_, maxCorner_;
    bool line_ = false, sideMain_ = false, sameContent_ = false;
    bool relayoutNeeded_ = false;
    bool relayout_ = false;
    bool keepPrevious_ = false, matchByText_ = false;
    std::vector<std::unique_ptr<TBall>> balls_;
    std::vector<std::unique_ptr<TBall>> previous_;
    std::vector<std::unique_ptr<TBall>> pool_;
    std::vector<int> drawOrder_;
    // Flat copies for the pair pass, kept between frames so a step allocates nothing.
    std::vector<float> px_, py_, pz_, pr_, vx_, vy_, vz_;
    std::vector<int> mainOrder_, otherOrder_;
    std::vector<int> stillBalls_;
};

} // namespace qx
