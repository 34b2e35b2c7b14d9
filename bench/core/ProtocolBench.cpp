// A long training's protocol: recording, every figure, save and load, and the report.
#include "shared/FileUtil.h"
#include "shared/ProtocolEvent.h"
#include "shared/ProtocolEventRecords.h"
#include "shared/QuorixProtocol.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

using namespace qx;

namespace {

// Stages of ten events each (begin, phrase, hiding, five clicks, a hint, end), eight balls
// a stage of which two are main: the shape of a real training.
TQuorixProtocol TrainingOf(int events) {
    TQuorixProtocol p;
    p.UserName = "user";
    p.ScenarioCategory = "cat";
    p.ScenarioName = "name";
    p.Parameters.SetInt("iMinimumTrainingViewedBallsCount", 10);
    p.Parameters.SetBool("bPlayComputerSound", true);
    float t = 0;
    int added = 0;
    while (added < events) {
        for (int b = 0; b < 8; ++b) {
            TStageBallInfo ball;
            ball.Number = b;
            ball.Main = b < 2;
            ball.Text = u"42";
            p.AddStageBall(ball);
        }
        p.BeginStage(t += 0.1f);
        p.AddEvent("ShowPhrase_1,5_0_3_255", t += 0.1f);
        p.AddEvent("HideBallContent", t += 0.5f);
        for (int c = 0; c < 5; ++c)
            p.AddEvent(c == 3 ? "Click_0,412_Incorrect_-1_0" : "Click_0,7125_Correct_1_0", t += 0.7f);
        p.AddEvent("ShowHint_Error", t += 0.2f);
        p.EndStage(4.2f, t += 0.1f);
        added += 10;
    }
    p.Results.SetFloat("TrainingTime", t);
    return p;
}

std::string BenchFolder() {
    static const std::string dir = [] {
        char tmpl[] = "/tmp/qxbench-XXXXXX";
        const char* made = ::mkdtemp(tmpl);
        return std::string(made ? made : "/tmp") + "/";
    }();
    return dir;
}

void PerEvent(benchmark::State& state, int events) {
    state.counters["per_event"] =
        benchmark::Counter(static_cast<double>(events) * state.iterations(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void AllFigures(const TQuorixProtocol& p) {
    benchmark::DoNotOptimize(p.GetClicksCount());
    benchmark::DoNotOptimize(p.GetCorrectClicksCount());
    benchmark::DoNotOptimize(p.GetUserSoundsCount());
    benchmark::DoNotOptimize(p.GetCorrectUserSoundsCount());
    benchmark::DoNotOptimize(p.HasErrors());
    benchmark::DoNotOptimize(p.GetAccuracy(true));
    benchmark::DoNotOptimize(p.GetAccuracy(false));
    benchmark::DoNotOptimize(p.GetViewedBallsCount());
    benchmark::DoNotOptimize(p.GetMinimumViewedBallsCount());
    benchmark::DoNotOptimize(p.GetMinimumStageTime());
    benchmark::DoNotOptimize(p.GetMaximumStageTime());
    benchmark::DoNotOptimize(p.GetAverageStageTime());
    for (bool correct : {true, false}) {
        benchmark::DoNotOptimize(p.GetMinimumClickTime(correct));
        benchmark::DoNotOptimize(p.GetAverageClickTime(correct));
        benchmark::DoNotOptimize(p.GetMaximumClickTime(correct));
    }
    benchmark::DoNotOptimize(p.GetMissedClicksShare());
    benchmark::DoNotOptimize(p.GetMeanClickInterval());
    benchmark::DoNotOptimize(p.GetHarmonicClickInterval());
    benchmark::DoNotOptimize(p.IsLastStageCompleted());
    benchmark::DoNotOptimize(p.GetStagesCount());
    benchmark::DoNotOptimize(p.GetTotalMainBallsCount());
    benchmark::DoNotOptimize(p.IsCancelled());
}

TQuorixProtocol LoadedTrainingOf(int events) {
    TQuorixProtocol built = TrainingOf(events);
    const std::vector<uint8_t> bytes = built.SaveToBytes();
    TQuorixProtocol p;
    p.LoadFromBytes(bytes.data(), bytes.size());
    return p;
}

// The figures' reading of an event before events had types, kept to time against: the
// first fields compared as texts.
TEventView BeforeTypedView(std::string_view name) {
    const protocolevents::TTextFields f(name, '_', 5);
    TEventView v;
    if (f[2] == "Correct") v.Verdict = TVerdict::Correct;
    if (f[2] == "Incorrect") v.Verdict = TVerdict::Incorrect;
    if (f[0] == "Click") {
        v.Kind = TEventKind::Click;
        v.Seconds = protocolevents::ParseNumber(f[1]);
        v.Missed = f[3] == "-1" || f[3].empty();
    } else if (f[0] == "Sound" && f[1] == "User") {
        v.Kind = TEventKind::UserSound;
    } else if (f[0] == "Stage" && f[2] == "End") {
        v.Kind = TEventKind::StageEnd;
        v.Seconds = protocolevents::ParseNumber(f[3]);
    } else if (f[0] == "Stage" && f[2] == "Begin") {
        v.Kind = TEventKind::StageBegin;
    }
    return v;
}

// Every event decoded in full, then looked at: how the figures read events until they
// read only what they use.
TEventView FullDecodeView(std::string_view name) {
    return ViewEvent(DecodeEvent(name));
}

} // namespace

// Recording a long training; freeing the protocol afterwards is not part of it.
static void BM_ProtocolAddEvent(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto p = std::make_unique<TQuorixProtocol>();
        for (int i = 0; i < n; ++i)
            p->AddEvent("Click_0,7125_Correct_1_0", static_cast<float>(i) * 0.01f);
        benchmark::DoNotOptimize(p->GetEventsCount());
        state.PauseTiming();
        p.reset();
        state.ResumeTiming();
    }
    PerEvent(state, n);
}
BENCHMARK(BM_ProtocolAddEvent)->Arg(100000)->Unit(benchmark::kMillisecond);

// Every figure once on a protocol whose results just changed, so the events are parsed
// afresh each time: the cost of the first look at a protocol.
static void BM_ProtocolStatistics(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    TQuorixProtocol p = LoadedTrainingOf(n);
    int run = 0;
    for (auto _ : state) {
        p.Results.SetInt("BenchRun", ++run);
        AllFigures(p);
    }
    PerEvent(state, n);
}
BENCHMARK(BM_ProtocolStatistics)->Arg(100000)->Unit(benchmark::kMillisecond);

// BM_ProtocolStatistics with the events read three ways side by side: as the figures read
// them (view), decoded in full (full_decode) and by the walk from before events had types
// (before_typed). Each run builds the events' digest from fresh results with its reading and
// computes every figure from a digest built alike, so only the reading differs.
static void BM_StatisticsReading(benchmark::State& state, protocolevents::TEventReader read) {
    const int n = static_cast<int>(state.range(0));
    TQuorixProtocol p = LoadedTrainingOf(n);
    const TQuorixProtocol figures = LoadedTrainingOf(n);
    AllFigures(figures);
    int run = 0;
    for (auto _ : state) {
        p.Results.SetInt("BenchRun", ++run);
        const protocolevents::TEventDigest digest = protocolevents::BuildDigest(p.Results, p.GetEventsCount(), read);
        benchmark::DoNotOptimize(digest.Events.data());
        AllFigures(figures);
    }
    PerEvent(state, n);
}
BENCHMARK_CAPTURE(BM_StatisticsReading, view, ViewEvent)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StatisticsReading, full_decode, FullDecodeView)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StatisticsReading, before_typed, BeforeTypedView)->Arg(100000)->Unit(benchmark::kMillisecond);

// The reading alone, the same three ways, over the event texts of the same training.
static void BM_EventReading(benchmark::State& state, protocolevents::TEventReader read) {
    const int n = static_cast<int>(state.range(0));
    std::vector<std::string> texts;
    TrainingOf(n).VisitEvents([&](int, float, std::string_view name) { texts.emplace_back(name); });
    for (auto _ : state)
        for (const std::string& text : texts)
            benchmark::DoNotOptimize(read(text));
    PerEvent(state, n);
}
BENCHMARK_CAPTURE(BM_EventReading, view, ViewEvent)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EventReading, full_decode, FullDecodeView)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EventReading, before_typed, BeforeTypedView)->Arg(100000)->Unit(benchmark::kMillisecond);

// Every figure again on an unchanged protocol: each repaint of the viewer.
static void BM_ProtocolStatisticsRepeated(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const TQuorixProtocol p = LoadedTrainingOf(n);
    for (auto _ : state)
        AllFigures(p);
    PerEvent(state, n);
}
BENCHMARK(BM_ProtocolStatisticsRepeated)->Arg(100000)->Unit(benchmark::kMillisecond);

// Save to a file (atomic, flushed) and load it back.
static void BM_ProtocolSaveLoad(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    TQuorixProtocol p = TrainingOf(n);
    const std::string path = BenchFolder() + "bench.qxp";
    for (auto _ : state) {
        if (!p.SaveToFile(path).Ok) state.SkipWithError("save failed");
        TQuorixProtocol back;
        if (!back.LoadFromFile(path)) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(back.GetEventsCount());
    }
    state.counters["file_bytes"] = static_cast<double>(GetFileSize(path));
    PerEvent(state, n);
}
BENCHMARK(BM_ProtocolSaveLoad)->Arg(100000)->Unit(benchmark::kMillisecond);

static void BM_ExportToCsv(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const TQuorixProtocol p = TrainingOf(n);
    const std::string path = BenchFolder() + "bench.csv";
    for (auto _ : state)
        if (!p.ExportToCsv(path)) state.SkipWithError("export failed");
    state.counters["file_bytes"] = static_cast<double>(GetFileSize(path));
    PerEvent(state, n);
}
BENCHMARK(BM_ExportToCsv)->Arg(100000)->Unit(benchmark::kMillisecond);
