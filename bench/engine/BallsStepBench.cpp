// Time of one frame step of the ball set with collisions on, as the training runs it every
// frame: BM_BallsStep/N in 2-D, BM_BallsStep3D/N with depth, BM_BallsStepSmall/N with small
// balls in 2-D.

#include "shared/NumberUtil.h"
#include "training/engine/BallsManager.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

// Counts heap allocations so the figures show that a step makes none.
static std::atomic<long> g_allocations{0};

void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// The replaced operator new allocates with malloc, so free is the matching release.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

void RunSteps(benchmark::State& state, bool is3D, float size) {
    const int n = static_cast<int>(state.range(0));
    qx::SeedRandom(1);
    // A 1920 x 1080 screen; sizes in pixels of the 1366-wide reference screen.
    qx::TBallsManager set({1920, 1080, 1080});
    set.ClearBalls(true, false);
    for (int i = 0; i < n; ++i) {
        qx::TBallSettings s;
        s.Is3D = is3D;
        s.Number = i;
        s.IsMain = i < 4;
        s.Radius = size * 0.5f * 1920 / 1366.0f;
        s.Speed = 500;
        s.Text = u"ball";
        set.AddBall(s, false);
    }
    set.Arrange();
    for (int i = 0; i < 120; ++i) set.Step(true, true, true, 1.0f / 60);
    const long before = g_allocations.load();
    for (auto _ : state) set.Step(true, true, true, 1.0f / 60);
    state.counters["allocs_per_step"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
}

// The default size 100: from about 100 balls on the screen is packed and every frame
// resolves hundreds of collisions, the worst case.
void BM_BallsStep(benchmark::State& state) { RunSteps(state, false, 100); }
void BM_BallsStep3D(benchmark::State& state) { RunSteps(state, true, 100); }
// Size 30, as a scenario with many balls would choose them.
void BM_BallsStepSmall(benchmark::State& state) { RunSteps(state, false, 30); }

} // namespace

BENCHMARK(BM_BallsStep)->Arg(30)->Arg(100)->Arg(255)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BallsStep3D)->Arg(30)->Arg(100)->Arg(255)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BallsStepSmall)->Arg(100)->Arg(255)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMicrosecond);
