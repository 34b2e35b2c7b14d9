// One repaint of the time line at full-HD size: every event walked, every mark drawn, the
// pointer on a click so the preview is looked up too.

#include "shared/QuorixProtocol.h"
#include "viewer/FormProtocolView.h"
#include "viewer/TimeLineGeometry.h"

#include <QImage>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// n events in stages of 10: clicks (correct and wrong), hints, speed and size changes.
qx::TQuorixProtocol TimeLineProtocol(int n) {
    qx::TQuorixProtocol p;
    p.Parameters.SetBool("bPlayComputerSound", true);
    p.Parameters.SetInt("iComputerSoundInterval", 1500);
    p.Parameters.SetBool("bAllowEarlyClick", true);
    float t = 0;
    int events = 0;
    while (events < n) {
        p.BeginStage(t);
        ++events;
        for (int k = 0; k < 8 && events < n; ++k, ++events) {
            t += 0.7f;
            switch (k % 4) {
            case 0: p.AddEvent("Click_" + std::to_string(0.3 + k * 0.11) + "_Correct_" + std::to_string(k) + "_65", t); break;
            case 1: p.AddEvent("Click_1,2_Incorrect_-1_0", t); break;
            case 2: p.AddEvent("ShowHint_Early_Error", t); break;
            default: p.AddEvent("BallSpeed_1,5", t); break;
            }
        }
        if (events < n) {
            p.EndStage(5, t);
            ++events;
        }
    }
    p.Results.SetFloat("TrainingTime", t + 1);
    return p;
}

// A form holding the generated protocol, its picture at full-HD size.
bool LoadForm(qx::TFormProtocolView& form, int n) {
    std::string path = (std::filesystem::temp_directory_path() / "qx-bench-timeline-XXXXXX").string();
    const int fd = mkstemp(path.data());
    if (fd < 0) return false;
    close(fd);
    const bool loaded = TimeLineProtocol(n).SaveToFile(path).Ok && form.LoadProtocol(path);
    std::filesystem::remove(path);
    form.ImageMap->resize(1920, 1080);
    return loaded;
}

void BM_PaintTimeLine(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    qx::TFormProtocolView form;
    if (!LoadForm(form, n)) {
        state.SkipWithError("protocol did not load");
        return;
    }
    QImage image;
    // The first picture lays out the label texts once; BM_FirstPaintTimeLine measures it.
    form.PaintTimeLineInto(image);
    for (auto _ : state) {
        form.PaintTimeLineInto(image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["events"] = n;
}

// The picture the window shows right after opening a protocol.
void BM_FirstPaintTimeLine(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        qx::TFormProtocolView form;
        const bool loaded = LoadForm(form, n);
        QImage image;
        state.ResumeTiming();
        if (!loaded) {
            state.SkipWithError("protocol did not load");
            break;
        }
        form.PaintTimeLineInto(image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["events"] = n;
}

BENCHMARK(BM_FirstPaintTimeLine)->Arg(10000)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_PaintTimeLine)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Dragging the scroll bar at 1 000 %: every repaint shows another stretch of the training.
void BM_PaintTimeLineScrolling(benchmark::State& state) {
    qx::TFormProtocolView form;
    if (!LoadForm(form, static_cast<int>(state.range(0)))) {
        state.SkipWithError("protocol did not load");
        return;
    }
    const QSignalBlocker blockScale(form.SpinEditScale), blockScroll(form.ScrollBarEvents);
    form.SpinEditScale->setValue(1000);
    QImage image;
    form.PaintTimeLineInto(image);
    int position = 0;
    for (auto _ : state) {
        form.ScrollBarEvents->setValue(position);
        position = (position + 7 * qx::TTimeLineGeometry::ScrollFine) % (form.ScrollBarEvents->maximum() + 1);
        form.PaintTimeLineInto(image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

BENCHMARK(BM_PaintTimeLineScrolling)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
