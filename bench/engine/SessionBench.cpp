// Time per training frame (session update with a clicking trainee and protocol recording),
// and a whole hour of training run headless.

#include "shared/QuorixScenario.h"
#include "training/engine/QuorixTraining.h"
#include "training/engine/SimulatedRun.h"
#include "shared/NumberUtil.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace qx;

// One main table of 5 balls and one dummy table; count mode 2 fills the stage up to n balls.
TQuorixScenario MakeScenario(int balls, int size) {
    TQuorixScenario sc;
    sc.FileName = "Bench@Session.qxs";
    sc.MainBalls.GroupKind = 1;
    sc.DummyBalls.GroupKind = 1;
    auto table = [](const std::string& name, int n, uint32_t color) {
        TNamedTable<TQXTableBall> t;
        t.Name = name;
        for (int i = 0; i < n; ++i) {
            TBallParameters e;
            e.BallColor = color;
            e.TextColor = 0xFFFFFF;
            const std::string s = name + std::to_string(i);
            e.Text.assign(s.begin(), s.end());
            t.Table.Add(e);
        }
        return t;
    };
    sc.BallTables.push_back(table("M", 5, 0x0000FF));
    sc.BallTables.push_back(table("D", 20, 0x00FF00));
    sc.MainBalls.TableList = {"M"};
    sc.DummyBalls.TableList = {"D"};
    TItemData& p = sc.Parameters;
    p.SetValue("iBallsCount", std::to_string(balls));
    p.SetValue("iBallsCountMode", "2");
    p.SetValue("iBallsSize", std::to_string(size));
    p.SetValue("bShowHint", "true");
    p.SetValue("iShowHintDelay", "4000");
    p.SetValue("iCorrectClickIncreaseBallsSpeedClickCount", "3");
    p.SetValue("iCorrectClickIncreaseBallsSpeedStep", "10");
    p.SetValue("iCorrectClickIncreaseBallsSpeedMax", "200");
    p.SetValue("iIncorrectClickDecreaseBallsSpeedStep", "10");
    p.SetValue("iIncorrectClickDecreaseBallsSpeedMin", "60");
    p.SetValue("bStageUseTimeLimit", "true");
    p.SetValue("iStageMaxTime", "10000");
    sc.StagePhrases.PhraseSettings.SetValue("iShowTimeMin", "0");
    return sc;
}

void BM_SessionUpdate(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const TQuorixScenario sc = MakeScenario(n, n > 100 ? 40 : 100);
    TItemData settings;
    SeedRandom(1);
    std::unique_ptr<TQuorixTraining> t;
    std::unique_ptr<TSyntheticTrainee> trainee;
    auto restart = [&] {
        t = std::make_unique<TQuorixTraining>(1920, 1080, true, sc, settings, "bench");
        t->DateNow = [] { return 46000.0; };
        t->LoadScenario();
        t->Start();
        while (t->Output().Running && t->Output().StartCountdown > 0) t->Update(-1, 0.5f);
        trainee = std::make_unique<TSyntheticTrainee>(TTraineeKind::Probability, 0.8, 3);
    };
    restart();
    const float dt = 1.0f / 60;
    int64_t frames = 0;
    for (auto _ : state) {
        const int picked = trainee->Act(*t, dt);
        t->Update(picked, dt);
        ++frames;
        // A training keeps its protocol growing; start afresh every simulated 10 minutes so
        // the figure is one of a realistic session length.
        if (!t->Output().Running || frames % 36000 == 0) {
            state.PauseTiming();
            restart();
            state.ResumeTiming();
        }
    }
    state.counters["balls"] = t->Balls().Count();
    state.counters["events"] = t->Protocol().GetEventsCount();
}
BENCHMARK(BM_SessionUpdate)->Arg(30)->Arg(100)->Arg(255)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A stage's build: tables, balls and the arrangement that pushes overlapping balls apart
// (2n + 1 collision passes), as every stage change pays it once.
void BM_StageBuild(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const TQuorixScenario sc = MakeScenario(n, 40);
    TItemData settings;
    SeedRandom(1);
    for (auto _ : state) {
        TQuorixTraining t(1920, 1080, true, sc, settings, "bench");
        t.LoadScenario();
        benchmark::DoNotOptimize(t.Balls().Count());
    }
}
BENCHMARK(BM_StageBuild)->Arg(100)->Arg(255)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_SimulateHour(benchmark::State& state) {
    const TQuorixScenario sc = MakeScenario(12, 100);
    for (auto _ : state) {
        TSimulationOptions o;
        o.Seconds = 3600;
        o.Fps = 60;
        o.Trainee = TTraineeKind::Probability;
        o.CorrectShare = 0.8;
        TSimulatedRun run(sc, o);
        const TSimulationResult r = run.Run();
        state.counters["frames"] = static_cast<double>(r.Frames);
        state.counters["stages"] = r.Stages;
        state.counters["events"] = r.Events;
        benchmark::DoNotOptimize(r.Responses);
    }
}
BENCHMARK(BM_SimulateHour)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
