// Building the protocol list over a folder of realistic protocols (about 2 000 events each):
// the viewer's own rebuild (heads only, offscreen window), the same list from heads without
// widgets, and the list from every file loaded whole, for the ratio between the two.
// Start to filled list (a new main window and its first rebuild) side by side: every head
// read from its file (no usable cache), the first listing that fills the head cache, and a
// listing served from it; each of the last two the old way, every figure of the list read
// from its whole file before the listing is done, and the new way, the list shown first and
// its missing figures read afterwards (those the cache holds are not read at all). The 100 000 folder holds short protocols (about 60 events), so
// it fits on the disk; a head read costs the same whatever follows the head.

#include "shared/TextUtil.h"
#include "shared/FileUtil.h"
#include "shared/ProtocolHeader.h"
#include "shared/QXSettings.h"
#include "shared/QuorixProtocol.h"
#include "viewer/FormViewerMain.h"
#include "viewer/HeadCache.h"
#include "viewer/ProtocolList.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

std::string& TempRoot() {
    static std::string root;
    return root;
}

qx::TQuorixProtocol RealisticProtocol(int seed, int stages = 40) {
    qx::TQuorixProtocol p;
    const char* params[] = {"bPrimingMode", "bPlayComputerSound", "bPlayUserSound", "bAllowEarlyClick"};
    for (const char* name : params) p.Parameters.SetBool(name, seed % 2 == 0);
    for (int i = 0; i < 30; ++i) p.Parameters.SetInt("iParameter" + std::to_string(i), seed * 7 + i);
    p.Parameters.SetValue("sComputerSoundName", "beep.wav");
    float t = 0;
    // 40 stages of 50 events: 2 000 events.
    for (int stage = 0; stage < stages; ++stage) {
        for (int b = 0; b < 8; ++b) {
            qx::TStageBallInfo ball;
            ball.Number = b;
            ball.Main = b < 2;
            ball.Text = u"42";
            p.AddStageBall(ball);
        }
        p.BeginStage(t);
        const float stageStart = t;
        p.AddEvent("BallSpeed_" + qx::FloatToText(1.5 + stage * 0.01), t += 0.01f);
        p.AddEvent("BallSize_" + qx::FloatToText(40), t += 0.01f);
        for (int e = 0; e < 44; ++e) {
            t += 0.05f + static_cast<float>((seed + e) % 7) * 0.01f;
            if (e % 11 == 10) p.AddEvent("ShowHint_Early_None", t);
            else if (e % 5 == 4) p.AddEvent("Click_" + qx::FloatToText(0.3 + e * 0.01) + "_Incorrect_-1_0", t);
            else p.AddEvent("Click_" + qx::FloatToText(0.3 + e * 0.01) + "_Correct_" + std::to_string(e % 8) + "_0", t);
        }
        p.AddEvent("HideBallContent", t += 0.1f);
        p.AddEvent("MoveStop", t += 0.1f);
        p.EndStage(t - stageStart, t);
    }
    p.SetTotalMainBallsCount(80);
    return p;
}

// A folder with count protocols, made once per count.
const std::string& ProtocolFolder(int count) {
    static std::map<int, std::string> folders;
    auto it = folders.find(count);
    if (it != folders.end()) return it->second;
    const std::string folder = TempRoot() + "/p" + std::to_string(count) + "/";
    qx::ForceDirectories(folder);
    // A few dozen distinct trainings, each saved under many trainees, groups and dates.
    std::vector<qx::TQuorixProtocol> templates;
    for (int i = 0; i < 32; ++i) templates.push_back(RealisticProtocol(i, count > 10000 ? 1 : 40));
    for (int i = 0; i < count; ++i) {
        qx::TQuorixProtocol& p = templates[static_cast<size_t>(i) % templates.size()];
        p.UserName = "User " + std::to_string(i % 150);
        p.GroupName = i % 3 == 0 ? std::string() : "Group " + std::to_string(i % 12);
        p.ScenarioCategory = "Category " + std::to_string(i % 4);
        p.ScenarioName = "Scenario " + std::to_string(i % 25);
        p.StartTime = 44000 + i * 0.37;
        p.FinishTime = p.StartTime + 0.01;
        // Without a flush per file: a hundred thousand of them would take minutes.
        const std::vector<uint8_t> bytes = p.SaveToBytes();
        std::FILE* f = std::fopen((folder + qx::Md5Hex(std::to_string(i)) + ".qxp").c_str(), "wb");
        if (!f) continue;
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    // On the disk before anything is timed, so no listing waits for the folder's writing.
    ::sync();
    return folders.emplace(count, folder).first->second;
}

void BM_FillProtocolList(benchmark::State& state) {
    const std::string& folder = ProtocolFolder(static_cast<int>(state.range(0)));
    qx::Settings().SetValue("ProtocolsPath", folder);
    qx::TFormViewerMain form;
    for (auto _ : state) {
        form.FillProtocolList();
        benchmark::DoNotOptimize(form.ListedRows().data());
    }
    state.counters["rows"] = static_cast<double>(form.ListedRows().size());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Where the window keeps its head cache: a path below a file, where no cache can be made
// (every head is read from its file); a fresh folder; one holding heads alone, as the cache
// kept them before it kept the figures; one holding heads and figures.
enum class TCache { None, Cold, HeadsOnly, Warm };

// From a new main window to its filled list. whole: until every figure of the list is read
// too, as a listing that reads each protocol whole before it shows the list (the old way);
// otherwise until the list shows, its missing figures read afterwards (the new way).
void StartToFilledList(benchmark::State& state, TCache cache, bool whole) {
    const int count = static_cast<int>(state.range(0));
    const std::string& folder = ProtocolFolder(count);
    qx::Settings().SetValue("ProtocolsPath", folder);
    const std::string blocker = TempRoot() + "/blocker";
    std::FILE* f = std::fopen(blocker.c_str(), "wb");
    if (f) std::fclose(f);
    const std::string warm = TempRoot() + (cache == TCache::Warm ? "/warm" : "/heads") + std::to_string(count);
    int cold = 0;
    size_t rows = 0, known = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string home = cache == TCache::None ? blocker
                                 : cache == TCache::Cold ? TempRoot() + "/cold" + std::to_string(++cold)
                                                         : warm;
        setenv("XDG_CACHE_HOME", home.c_str(), 1);
        if (cache == TCache::Warm && !std::filesystem::exists(warm)) {
            qx::TFormViewerMain first;
            first.FillProtocolList();
            first.WaitForListFigures();
        } else if (cache == TCache::HeadsOnly && !std::filesystem::exists(warm)) {
            qx::THeadCache heads(qx::THeadCache::DefaultPath());
            heads.ReadHeads(folder, qx::ListFilesStamped(folder + "*.qxp"), [](const std::string&, const auto&) {});
        }
        state.ResumeTiming();
        auto form = std::make_unique<qx::TFormViewerMain>();
        form->FillProtocolList();
        if (whole) form->WaitForListFigures();
        state.PauseTiming();
        rows = form->ListedRows().size();
        known = static_cast<size_t>(std::count_if(form->ListedRows().begin(), form->ListedRows().end(),
                                                  [](const qx::TProtocolListRow& r) { return r.FiguresKnown; }));
        form.reset(); // stops a reading of figures under way
        if (cache == TCache::Cold) std::filesystem::remove_all(home);
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["figures"] = static_cast<double>(known);
}

void BM_StartToListNoCache(benchmark::State& state) {
    StartToFilledList(state, TCache::None, false);
}
void BM_StartToListFirstCached_Old(benchmark::State& state) {
    StartToFilledList(state, TCache::Cold, true);
}
void BM_StartToListFirstCached(benchmark::State& state) {
    StartToFilledList(state, TCache::Cold, false);
}
void BM_StartToListFromCache_Old(benchmark::State& state) {
    StartToFilledList(state, TCache::HeadsOnly, true);
}
void BM_StartToListFromCache(benchmark::State& state) {
    StartToFilledList(state, TCache::Warm, false);
}

template <bool Whole>
void ListFromFiles(benchmark::State& state) {
    const std::string& folder = ProtocolFolder(static_cast<int>(state.range(0)));
    size_t rows = 0;
    for (auto _ : state) {
        qx::TProtocolListBuilder builder(
            qx::TProtocolListFilters::FromListTexts(qx::AllGroupsText(), qx::AllUsersText(), qx::AllScenariosText()));
        for (const std::string& file : qx::ListProtocolFiles(folder)) {
            qx::TListedProtocol listed;
            if constexpr (Whole) {
                if (!qx::ReadListedProtocol(file, listed)) continue;
            } else if (!qx::ReadProtocolHeader(file, listed.Head)) {
                continue;
            }
            builder.Add(listed, file);
        }
        builder.SortNewestFirst();
        rows = builder.Rows().size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ProtocolListFromHeads(benchmark::State& state) {
    ListFromFiles<false>(state);
}

void BM_ProtocolListFromWholeFiles(benchmark::State& state) {
    ListFromFiles<true>(state);
}

BENCHMARK(BM_FillProtocolList)->Arg(200)->Arg(10000)->Unit(benchmark::kMillisecond);
// Old and new one after another; the 100 000 rows are left out of CI's smoke run.
#define QX_START_TO_LIST(name) BENCHMARK(name)->Arg(200)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime()
QX_START_TO_LIST(BM_StartToListNoCache);
QX_START_TO_LIST(BM_StartToListFirstCached_Old);
QX_START_TO_LIST(BM_StartToListFirstCached);
QX_START_TO_LIST(BM_StartToListFromCache_Old);
QX_START_TO_LIST(BM_StartToListFromCache);
BENCHMARK(BM_ProtocolListFromHeads)->Arg(200)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProtocolListFromWholeFiles)->Arg(200)->Arg(10000)->Unit(benchmark::kMillisecond);

// The offscreen platform cannot stack windows and says so on every raise.
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(QStringLiteral("does not support raise()"))) return;
    qt_message_output(type, context, message);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QuietHandler);
    std::string root = (std::filesystem::temp_directory_path() / "qx-bench-viewer-XXXXXX").string();
    if (!mkdtemp(root.data())) return 2;
    TempRoot() = root;
    int rc = 0;
    {
        QApplication app(argc, argv);
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) rc = 1;
        else benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    return rc;
}
