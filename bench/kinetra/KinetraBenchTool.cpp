// Helper of the training program's benchmark (kinetra_bench.sh):
//   scenario NAME BALLS 2d|3d texts|blank SECONDS   a generated scenario in the data folder
//   average on|off                                   the "AverageFPS" setting
//   clicks N INTERVAL_MS X Y FILE                    N left clicks through XTest, each sent at
//                                                    a known moment of the monotonic clock
//                                                    (ms, written to FILE)
//   protocol [FILE]                                  the frame figures of the protocol just
//                                                    handed back; with FILE, its clicks against
//                                                    the moments there (each pair on stderr
//                                                    with KINETRA_BENCH_VERBOSE set)

#include "shared/FileUtil.h"
#include "shared/QXSettings.h"
#include "shared/QuorixProtocol.h"
#include "tests/shell/ShellScenario.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

using namespace qx;

namespace {

double MonotonicMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1e6;
}

void SleepUntilMs(double ms) {
    timespec ts{};
    ts.tv_sec = static_cast<time_t>(ms / 1000.0);
    ts.tv_nsec = static_cast<long>((ms - static_cast<double>(ts.tv_sec) * 1000.0) * 1e6);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) != 0) {
    }
}

int Scenario(const std::string& name, int balls, bool mode3D, bool texts, int seconds) {
    LoadSettings();
    TQuorixScenario sc = qxtest::MakeShellScenario(seconds, false);
    sc.Parameters.SetValue("iBallsCount", std::to_string(balls));
    sc.Parameters.SetValue("iBallsCountMode", "2"); // dummies fill the count whatever their table holds
    sc.Parameters.SetValue("iBallsSpeed", "40");
    sc.Parameters.SetValue("iBallsSize", balls > 300 ? "30" : balls > 60 ? "45" : "80");
    sc.Parameters.SetValue("bBalls3DMode", mode3D ? "true" : "false");
    // Thirty distinct texts on the dummies, or none at all.
    TNamedTable<TQXTableBall>& dummies = sc.BallTables.back();
    TBallParameters model = dummies.Table.Entry(0);
    dummies.Table.Clear();
    for (int i = 0; i < 30; ++i) {
        model.Text = std::u16string(1, static_cast<char16_t>(u'A' + i % 26)) + (i >= 26 ? u"2" : u"");
        dummies.Table.Add(model);
    }
    for (TNamedTable<TQXTableBall>& t : sc.BallTables) {
        if (texts) break;
        std::vector<TBallParameters> entries;
        for (int i = 0; i < t.Table.Count(); ++i) entries.push_back(t.Table.Entry(i));
        t.Table.Clear();
        for (TBallParameters& e : entries) {
            e.Text.clear();
            t.Table.Add(e);
        }
    }
    ForceDirectories(Settings().GetValue("ScenariosPath"));
    sc.SaveToFile(Settings().GetValue("ScenariosPath") + name + ".qxs");
    return 0;
}

int Average(bool on) {
    LoadSettings();
    Settings().SetBool("AverageFPS", on);
    SaveSettings();
    return 0;
}

int Clicks(int n, int intervalMs, int x, int y, const char* file) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "no display\n");
        return 1;
    }
    XTestFakeMotionEvent(d, -1, x, y, CurrentTime);
    XSync(d, False);
    // Each moment with the time the request took to reach the server and come back: on a
    // busy machine the sender may be held up between reading the clock and the server
    // reading the request, and such a click says nothing about the program measured.
    std::vector<std::pair<double, double>> sent;
    const double start = MonotonicMs() + 200;
    for (int i = 0; i < n; ++i) {
        // Not a whole number of frames apart, so the presses fall anywhere within a frame.
        SleepUntilMs(start + i * (intervalMs + 0.37 * (i % 7)));
        const double before = MonotonicMs();
        XTestFakeButtonEvent(d, 1, True, CurrentTime);
        XSync(d, False);
        sent.emplace_back(before, MonotonicMs() - before);
        XTestFakeButtonEvent(d, 1, False, CurrentTime);
        XFlush(d);
    }
    XCloseDisplay(d);
    std::ofstream out(file);
    out.precision(12);
    for (const auto& [t, took] : sent) out << t << " " << took << "\n";
    return 0;
}

int Protocol(const char* moments) {
    LoadSettings();
    const std::string text = ReadHandBack();
    TQuorixProtocol p;
    if (text.size() < 2 || !p.LoadFromFile(Settings().GetValue("ProtocolsPath") + text.substr(1))) {
        std::printf("no protocol\n");
        return 1;
    }
    std::printf("FrameCount %s DroppedFrameCount %s LongestFrameTime %s TrainingTime %s\n",
                p.Results.GetValue("FrameCount").c_str(), p.Results.GetValue("DroppedFrameCount").c_str(),
                p.Results.GetValue("LongestFrameTime").c_str(), p.Results.GetValue("TrainingTime").c_str());
    if (!moments) return 0;
    std::vector<double> real, took, recorded;
    std::ifstream in(moments);
    for (double t, ms; in >> t >> ms;) {
        real.push_back(t / 1000.0);
        took.push_back(ms);
    }
    p.VisitEvents([&](int, float time, std::string_view name) {
        if (name.rfind("Click_", 0) == 0) recorded.push_back(time);
    });
    // Clicks before the countdown ended count for nothing: the first ones sent go unrecorded.
    if (recorded.size() < real.size()) {
        const long early = static_cast<long>(real.size() - recorded.size());
        real.erase(real.begin(), real.begin() + early);
        took.erase(took.begin(), took.begin() + early);
    }
    if (real.size() < 3 || recorded.size() != real.size()) {
        std::printf("clicks: %zu sent, %zu recorded: not compared\n", real.size(), recorded.size());
        return 1;
    }
    if (std::getenv("KINETRA_BENCH_VERBOSE"))
        for (size_t i = 0; i < real.size(); ++i) std::fprintf(stderr, "sent %.3f recorded %.3f\n", real[i] - real[0], recorded[i] - recorded[0]);
    constexpr double SendLimitMs = 2;
    double sum = 0, sum2 = 0;
    size_t n = 0, held = 0;
    for (size_t i = 1; i < real.size(); ++i) {
        if (took[i] > SendLimitMs || took[i - 1] > SendLimitMs) {
            ++held;
            continue;
        }
        const double e = ((recorded[i] - recorded[i - 1]) - (real[i] - real[i - 1])) * 1000.0;
        sum += e;
        sum2 += e * e;
        ++n;
    }
    if (n == 0) {
        std::printf("clicks %zu: every send was held up\n", real.size());
        return 1;
    }
    const double mean = sum / n, sd = std::sqrt(std::max(0.0, sum2 / n - mean * mean));
    const double ratio = (recorded.back() - recorded.front()) / (real.back() - real.front());
    std::printf("clicks %zu: interval error mean %+.2f ms, SD %.2f ms over %zu intervals (%zu left out: a send "
                "held up over %.0f ms); session/wall %.4f\n",
                real.size(), mean, sd, n, held, SendLimitMs, ratio);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string cmd = argc > 1 ? argv[1] : "";
    if (cmd == "scenario" && argc == 7)
        return Scenario(argv[2], std::atoi(argv[3]), std::string(argv[4]) == "3d", std::string(argv[5]) == "texts",
                        std::atoi(argv[6]));
    if (cmd == "average" && argc == 3) return Average(std::string(argv[2]) == "on");
    if (cmd == "clicks" && argc == 7)
        return Clicks(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), argv[6]);
    if (cmd == "protocol" && argc <= 3) return Protocol(argc == 3 ? argv[2] : nullptr);
    std::fprintf(stderr, "usage: see the head of KinetraBenchTool.cpp\n");
    return 2;
}
