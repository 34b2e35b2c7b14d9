// Per-frame cost of the drawing decisions: the quad list of a full scene and picking.

#include "shared/NumberUtil.h"
#include "training/shell/SceneQuads.h"

#include <benchmark/benchmark.h>

using namespace qx;

namespace {

constexpr int W = 1920, H = 1080;

// The static pointer is replaced on every call, which destroys the previous manager, so a returned
// reference stays valid only until the next call. The fixed seed gives every run the same scene.
TBallsManager& Scene(int n, bool mode3D) {
    static std::unique_ptr<TBallsManager> m;
    m = std::make_unique<TBallsManager>(TVector3{W, H, H});
    SeedRandom(12345);
    for (int i = 0; i < n; ++i) {
        TBallSettings s;
        s.Number = i;
        s.Radius = 20;
        s.Is3D = mode3D;
        s.Text = u"7";
        TBall& b = m->AddBall(s, true);
        // Renderer slots cycle through 0 to 9, every seventh ball (0, 7, 14, …) is hinted, and the
        // angles grow by 0.1 per ball, so the balls are not all alike.
        b.RendererSlots[1] = i % 10;
        b.Hinted = i % 7 == 0;
        b.Angle = 0.1f * i;
    }
    m->Step(false, false, false, 0);
    return *m;
}

TSceneView View(bool mode3D) {
    TSceneView v;
    v.Width = W;
    v.Height = H;
    v.BoxHeight = H;
    v.BoxDepth = H;
    v.Balls3DMode = mode3D;
    v.HintBorderFactor = 1.2f;
    v.CenterBallSize = 5;
    return v;
}

// The scene is built before timing starts, and result and pick are reused across iterations. The
// quads counter adds the sizes of both lists from the last iteration.
void BuildQuadList(benchmark::State& state, bool mode3D) {
    TBallsManager& balls = Scene(static_cast<int>(state.range(0)), mode3D);
    const TSceneView view = View(mode3D);
    TSceneResult result;
    std::vector<TQuad> pick;
    for (auto _ : state) {
        BuildSceneQuads(view, balls, result);
        BuildPickQuads(view, balls, pick);
        benchmark::DoNotOptimize(result.Quads.data());
        benchmark::DoNotOptimize(pick.data());
    }
    state.counters["quads"] = static_cast<double>(result.Quads.size() + pick.size());
}
void BM_BuildQuadList(benchmark::State& state) { BuildQuadList(state, false); }
void BM_BuildQuadList3D(benchmark::State& state) { BuildQuadList(state, true); }
BENCHMARK(BM_BuildQuadList)->Arg(100)->Arg(255)->Arg(576)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildQuadList3D)->Arg(576)->Unit(benchmark::kMicrosecond);

void BM_Pick(benchmark::State& state) {
    TBallsManager& balls = Scene(static_cast<int>(state.range(0)), true);
    const TSceneView view = View(true);
    int x = 0;
    for (auto _ : state) {
        // x steps by 37 modulo W, and y is 7x modulo H, so the picks spread over the screen: x 37
        // gives y 259, x 74 gives y 518.
        x = (x + 37) % W;
        benchmark::DoNotOptimize(PickBall(view, balls, x, (x * 7) % H));
    }
}
BENCHMARK(BM_Pick)->Arg(255)->Unit(benchmark::kMicrosecond);

} // namespace
