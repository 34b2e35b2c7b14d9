#include "training/engine/BallsManager.h"

#include "shared/NumberUtil.h"
#include "shared/KeyNames.h"

#include <algorithm>
#include <cmath>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qx {

TBallsManager::TBallsManager(TVector3 box)
    : box_(box), minCorner_{-box.x / 2, -box.y / 2, 0}, maxCorner_{box.x / 2, box.y / 2, box.z} {}

void TBallsManager::SetLineMode(bool line, bool sideMain, bool sameContent) {
    line_ = line;
    sideMain_ = sideMain;
    sameContent_ = sameContent;
}

void TBallsManager::ClearBalls(bool keepPrevious, bool matchByText) {
    previous_.clear();
    relayout_ = false;
    if (keepPrevious || matchByText) previous_.swap(balls_);
    balls_.clear();
    drawOrder_.clear();
    pool_.clear();
    keepPrevious_ = keepPrevious;
    matchByText_ = matchByText;
}

TBall& TBallsManager::AddBall(TBallSettings s, bool resetPosition) {
    TBall* candidate = nullptr;
    const size_t k = balls_.size();
    // A previous ball already taken by text is never a second ball's place: two balls of a
    // line would stand on one spot.
    if (!resetPosition && k < previous_.size() && !previous_[k]->Taken) candidate = previous_[k].get();
    if (matchByText_) {
        for (auto& p : previous_) {
            if (!p->Taken && p->PriorText == s.Text) {
                p->Taken = true;
                candidate = p.get();
                break;
            }
        }
    }
    if (keepPrevious_ && candidate) {
        s.Position = candidate->Position;
        s.PreviousPosition = candidate->PreviousPosition;
        s.Velocity = candidate->Velocity;
        s.Angle = candidate->Angle;
        s.Velocity = s.Speed != 0 ? s.Velocity.SetLength(s.Speed, !s.Is3D) : TVector3::RandomDirection(1);
    } else {
        relayoutNeeded_ = true;
        const float d = 2 * s.Radius;
        s.Position.x = RandomFloatBetween(maxCorner_.x - d, minCorner_.x + d);
        s.Position.y = RandomFloatBetween(maxCorner_.y - d, minCorner_.y + d);
        s.Position.z = s.Is3D ? RandomFloatBetween(maxCorner_.z - d, minCorner_.z + d) : 0.0f;
        s.PreviousPosition = s.Position;
        s.Velocity = TVector3::RandomDirection(s.Speed != 0 ? s.Speed : 1);
    }
    balls_.push_back(std::make_unique<TBall>(s));
    drawOrder_.push_back(static_cast<int>(k));
    return *balls_.back();
}

TBall& TBallsManager::AddPoolBall(const TBallSettings& settings) {
    pool_.push_back(std::make_unique<TBall>(settings));
    return *pool_.back();
}

void TBallsManager::Arrange() {
    if (line_)
        ArrangeLine();
    else
        Relax();
    relayoutNeeded_ = false;
}

void TBallsManager::ArrangeLine() {
    const int n = Count();
    if (previous_.size() != balls_.size() || !sameContent_ || sideMain_ || relayoutNeeded_) relayout_ = true;
    std::vector<int>& order = otherOrder_;
    order.clear();
    if (sideMain_) {
        mainOrder_.clear();
        for (int i = 0; i < n; ++i) (balls_[i]->IsMain ? mainOrder_ : order).push_back(i);
        ShuffleList(mainOrder_, 1);
        ShuffleList(order, 1);
        const int c = Random(2);
        for (int i = 0; i < static_cast<int>(mainOrder_.size()); ++i) {
            if ((c + i) % 2 == 0)
                order.insert(order.begin(), mainOrder_[i]);
            else
                order.push_back(mainOrder_[i]);
        }
    } else {
        for (int i = 0; i < n; ++i) order.push_back(i);
        ShuffleList(order, 1);
    }
    // An empty set has no line to lay out (and no spacing to divide by).
    if (n == 0) return;
    float total = 0;
    for (const auto& b : balls_) total = static_cast<float>(total + 2.1 * b->Radius);
    total = std::min(total, box_.x);
    const float spacing = total / static_cast<float>(n);
    if (relayout_ || previous_.empty()) {
        float x = -static_cast<float>(n - 1) * spacing / 2;
        for (int idx : order) {
            TBall& b = *balls_[idx];
            b.Position = {x, 0, 0};
            b.PreviousPosition = b.Position;
            x += spacing;
        }
        relayout_ = false;
    }
}

void TBallsManager::Relax() {
    stillBalls_.clear();
    for (int i = 0; i < Count(); ++i) {
        if (balls_[i]->Speed == 0) {
            stillBalls_.push_back(i);
            balls_[i]->SetSpeed(10);
        }
    }
    // With dt 0 nothing moves by its velocity; the passes only push overlaps apart and
    // balls back inside the walls.
    for (int pass = 0; pass < 2 * Count() + 1; ++pass) Step(true, true, false, 0);
    for (int i : stillBalls_) balls_[i]->SetSpeed(0);
}

void TBallsManager::Step(bool collide, bool move, bool rotate, float dt) {
    for (auto& b : balls_) {
        b->Update(move, rotate, dt);
        if (b->Speed != 0) collide = true;
    }
    if (collide && !line_) Collide();
    // Both tests of an axis run, so a box narrower than the ball leaves it at the far wall.
    auto wall = [](float& pos, float& vel, float r, float lo, float hi) {
        if (pos - r < lo) {
            vel = -vel;
            pos = lo + r;
        }
        if (pos + r > hi) {
            vel = -vel;
            pos = hi - r;
        }
    };
    for (auto& bp : balls_) {
        TBall& b = *bp;
        wall(b.Position.x, b.Velocity.x, b.Radius, minCorner_.x, maxCorner_.x);
        wall(b.Position.y, b.Velocity.y, b.Radius, minCorner_.y, maxCorner_.y);
        if (b.Position.z != 0 || b.Velocity.z != 0) wall(b.Position.z, b.Velocity.z, b.Radius, minCorner_.z, maxCorner_.z);
    }
    SortByDepth();
}

namespace {

// d2 a hair above reach^2 already proves dist >= reach after rounding, so a pair that
// fails this never collides; the exact test then decides the few that pass.
constexpr float NearSlack = 1.000001f;

// A far-away body that pads the arrays so the scan may read whole blocks.
constexpr float Far = 1e18f;
constexpr int Pad = 8;

} // namespace

#if defined(__x86_64__) && defined(__GNUC__)
// Eight pairs at a time where the processor has the wide registers; the answer is the same
// as the four-wide scan's, which every x86-64 processor has.
__attribute__((target("avx2"))) static int NextNearPairWide(const float* px, const float* py, const float* pz,
                                                            const float* pr, int i, int j, int n) {
    const __m256 xi = _mm256_set1_ps(px[i]), yi = _mm256_set1_ps(py[i]), zi = _mm256_set1_ps(pz[i]);
    const __m256 ri = _mm256_set1_ps(pr[i]), slack = _mm256_set1_ps(NearSlack), zero = _mm256_setzero_ps();
    for (; j < n; j += 8) {
        const __m256 dx = _mm256_sub_ps(xi, _mm256_loadu_ps(px + j));
        const __m256 dy = _mm256_sub_ps(yi, _mm256_loadu_ps(py + j));
        const __m256 dz = _mm256_sub_ps(zi, _mm256_loadu_ps(pz + j));
        const __m256 d2 =
            _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(dx, dx), _mm256_mul_ps(dy, dy)), _mm256_mul_ps(dz, dz));
        const __m256 reach = _mm256_add_ps(ri, _mm256_loadu_ps(pr + j));
        const __m256 limit = _mm256_mul_ps(_mm256_mul_ps(reach, reach), slack);
        const __m256 near = _mm256_and_ps(_mm256_cmp_ps(d2, limit, _CMP_LE_OQ), _mm256_cmp_ps(d2, zero, _CMP_NEQ_OQ));
        const int mask = _mm256_movemask_ps(near);
        if (mask) return j + __builtin_ctz(static_cast<unsigned>(mask));
    }
    return n;
}

static const bool HasWideScan = [] {
    __builtin_cpu_init(); // may run before the library's own processor check
    return __builtin_cpu_supports("avx2") != 0;
}();
static bool UseWideScan = HasWideScan;
#endif

bool TBallsManager::SetWideScan(bool on) {
#if defined(__x86_64__) && defined(__GNUC__)
    const bool was = UseWideScan;
    UseWideScan = on && HasWideScan;
    return was;
#else
    (void)on;
    return false;
#endif
}

// The first j >= from (below n) whose pair with i passes the cheap test, else n.
int TBallsManager::NextNearPair(int i, int from, int n) const {
    const float* px = px_.data();
    const float* py = py_.data();
    const float* pz = pz_.data();
    const float* pr = pr_.data();
    int j = from;
#if defined(__x86_64__) && defined(__GNUC__)
    if (UseWideScan) return NextNearPairWide(px, py, pz, pr, i, j, n);
#endif
#if defined(__SSE2__)
    const __m128 xi = _mm_set1_ps(px[i]), yi = _mm_set1_ps(py[i]), zi = _mm_set1_ps(pz[i]);
    const __m128 ri = _mm_set1_ps(pr[i]), slack = _mm_set1_ps(NearSlack), zero = _mm_setzero_ps();
    for (; j < n; j += 4) {
        const __m128 dx = _mm_sub_ps(xi, _mm_loadu_ps(px + j));
        const __m128 dy = _mm_sub_ps(yi, _mm_loadu_ps(py + j));
        const __m128 dz = _mm_sub_ps(zi, _mm_loadu_ps(pz + j));
        const __m128 d2 = _mm_add_ps(_mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dy, dy)), _mm_mul_ps(dz, dz));
        const __m128 reach = _mm_add_ps(ri, _mm_loadu_ps(pr + j));
        const __m128 limit = _mm_mul_ps(_mm_mul_ps(reach, reach), slack);
        const int mask = _mm_movemask_ps(_mm_and_ps(_mm_cmple_ps(d2, limit), _mm_cmpneq_ps(d2, zero)));
        if (mask) return j + __builtin_ctz(static_cast<unsigned>(mask));
    }
    return n;
#else
    for (; j < n; ++j) {
        const float dx = px[i] - px[j], dy = py[i] - py[j], dz = pz[i] - pz[j];
        const float d2 = dx * dx + dy * dy + dz * dz;
        const float reach = pr[i] + pr[j];
        if (d2 != 0 && d2 <= reach * reach * NearSlack) return j;
    }
    return n;
#endif
}

// Pairs in set order, each seeing what the earlier ones left, as equal masses exchanging
// their velocity components along the line of centres. Positions and velocities are
// worked on in flat arrays so the scan over the far pairs is cheap.
void TBallsManager::Collide() {
    const int n = Count();
    for (auto* v : {&px_, &py_, &pz_, &pr_, &vx_, &vy_, &vz_}) v->resize(n + Pad);
    for (int i = 0; i < n; ++i) {
        const TBall& b = *balls_[i];
        px_[i] = b.Position.x, py_[i] = b.Position.y, pz_[i] = b.Position.z, pr_[i] = b.Radius;
        vx_[i] = b.Velocity.x, vy_[i] = b.Velocity.y, vz_[i] = b.Velocity.z;
    }
    for (int i = n; i < n + Pad; ++i) px_[i] = py_[i] = pz_[i] = Far, pr_[i] = 0;
    for (int i = 0; i < n; ++i) {
        for (int j = NextNearPair(i, i + 1, n); j < n; j = NextNearPair(i, j + 1, n)) {
            const float dx = px_[i] - px_[j], dy = py_[i] - py_[j], dz = pz_[i] - pz_[j];
            const float dist = std::sqrt(dx * dx + dy * dy + dz * dz);
            const float reach = pr_[i] + pr_[j];
            if (!(dist > 0 && dist < reach)) continue;
            const TVector3 nrm = TVector3{px_[j] - px_[i], py_[j] - py_[i], pz_[j] - pz_[i]} / dist;
            const TVector3 va{vx_[i], vy_[i], vz_[i]}, vc{vx_[j], vy_[j], vz_[j]};
            const TVector3 dv = nrm * (va.Dot(nrm) - vc.Dot(nrm));
            vx_[i] -= dv.x, vy_[i] -= dv.y, vz_[i] -= dv.z;
            vx_[j] += dv.x, vy_[j] += dv.y, vz_[j] += dv.z;
            const TVector3 push = nrm * (reach - dist);
            px_[i] -= push.x, py_[i] -= push.y, pz_[i] -= push.z;
            px_[j] += push.x, py_[j] += push.y, pz_[j] += push.z;
        }
    }
    for (int i = 0; i < n; ++i) {
        TBall& b = *balls_[i];
        b.Position = {px_[i], py_[i], pz_[i]};
        b.Velocity = {vx_[i], vy_[i], vz_[i]};
    }
}

// Deepest first; equal depths keep set order (in 2-D every depth is 0 and the order is the
// set's). The order is a unique total order, so sorting last frame's order again gives the
// same result as sorting 0..n-1, and an insertion sort of a nearly sorted list is linear.
void TBallsManager::SortByDepth() {
    const int n = Count();
    if (static_cast<int>(drawOrder_.size()) != n) {
        drawOrder_.resize(n);
        for (int i = 0; i < n; ++i) drawOrder_[i] = i;
    }
    auto before = [this](int a, int b) {
        const float za = balls_[a]->Position.z, zb = balls_[b]->Position.z;
        return za > zb || (za == zb && a < b);
    };
    for (int i = 1; i < n; ++i) {
        const int v = drawOrder_[i];
        int j = i - 1;
        while (j >= 0 && before(v, drawOrder_[j])) {
            drawOrder_[j + 1] = drawOrder_[j];
            --j;
        }
        drawOrder_[j + 1] = v;
    }
}

TBall* TBallsManager::Ball(int index) const {
    return index >= 0 && index < Count() ? balls_[index].get() : nullptr;
}

TBall* TBallsManager::BallInDrawOrder(int index) const {
    return index >= 0 && index < static_cast<int>(drawOrder_.size()) ? Ball(drawOrder_[index]) : nullptr;
}

int TBallsManager::MainCount() const {
    return static_cast<int>(std::count_if(balls_.begin(), balls_.end(), [](const auto& b) { return b->IsMain; }));
}

TBall* TBallsManager::MainBall(int n) const {
    if (n < 0) return nullptr;
    for (const auto& b : balls_)
        if (b->IsMain && n-- == 0) return b.get();
    return nullptr;
}

int TBallsManager::MainOrdinal(int index) const {
    if (index < 0 || index >= Count()) return -1;
    int count = 0;
    for (int i = 0; i <= index; ++i)
        if (balls_[i]->IsMain) ++count;
    return count - 1;
}

int TBallsManager::FindByKey(int key) const {
    for (int i = 0; i < Count(); ++i)
        if (!balls_[i]->Selected && balls_[i]->Key == key) return i;
    return -1;
}

bool TBallsManager::HasNoResponseBall() const {
    return std::any_of(balls_.begin(), balls_.end(),
                       [](const auto& b) { return b->IsMain && !b->Selected && b->Key == NoResponseKey; });
}

TBall* TBallsManager::PoolBall(int index) const {
    return index >= 0 && index < PoolCount() ? pool_[index].get() : nullptr;
}

TBall* TBallsManager::PreviousBall(int index) const {
    return index >= 0 && index < PreviousCount() ? previous_[index].get() : nullptr;
}

} // namespace qx
