// What the training's journal adds to a frame on the training's own thread: the frame's
// figures written into the results with and without the journal watching, and a frame
// with an event, which hands a batch to the writer's thread.
#include "shared/FileUtil.h"
#include "shared/JournalWriter.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

using namespace qx;

namespace {

std::string TempFolder() {
    char pattern[] = "/tmp/qxjournalXXXXXX";
    const char* dir = ::mkdtemp(pattern);
    return dir ? std::string(dir) + "/" : std::string("/tmp/");
}

// arg 0: without a journal; 1: with one.
void BM_JournalFrame(benchmark::State& state) {
    TQuorixProtocol p;
    p.ScenarioName = "bench";
    TJournalWriter w;
    const std::string folder = TempFolder();
    if (state.range(0) == 1 && !w.Open(folder, p)) state.SkipWithError("no journal");
    int64_t frame = 0;
    const auto now = [] { return 46000.5; };
    for (auto _ : state) {
        ++frame;
        p.Results.SetInt64("FrameCount", frame);
        p.Results.SetInt64("DroppedFrameCount", frame / 100);
        p.Results.SetFloat("LongestFrameTime", 0.02);
        w.Commit(now, static_cast<float>(frame) / 60.0f, 0);
    }
    w.Discard();
    ::rmdir((folder + ".journal").c_str());
    ::rmdir(folder.c_str());
}
BENCHMARK(BM_JournalFrame)->Arg(0)->Arg(1);

void BM_JournalEventFrame(benchmark::State& state) {
    TQuorixProtocol p;
    p.ScenarioName = "bench";
    TJournalWriter w;
    const std::string folder = TempFolder();
    if (state.range(0) == 1 && !w.Open(folder, p)) state.SkipWithError("no journal");
    float t = 0;
    const auto now = [] { return 46000.5; };
    for (auto _ : state) {
        t += 0.016f;
        p.AddEvent("Click_0,5_Correct_1_0", t);
        w.Commit(now, t, 0);
    }
    w.Discard();
    ::rmdir((folder + ".journal").c_str());
    ::rmdir(folder.c_str());
}
BENCHMARK(BM_JournalEventFrame)->Arg(0)->Arg(1);

} // namespace
