// qxtool csv over folders of n protocols, side by side in one run: the command as it is
// (the reports written aside and flushed together, a batch at a time, then renamed), the
// write loop of the last version (each report flushed on its own) and the loop before it
// (besides, a scan of the output folder before every report). Prints seconds and the
// growth from the smallest count to each larger one; asserts nothing.
//
//   bench_csv_batch [--new-only] [--no-scan] [COUNT...]     (default counts: 2500 10000)
//   --no-scan leaves out the oldest loop, which takes minutes at 10 000.

#include "shared/FileUtil.h"
#include "shared/ProtocolExportName.h"
#include "shared/QuorixProtocol.h"
#include "shared/TextUtil.h"
#include "tools/qxtool/Commands.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

qx::TQuorixProtocol ShortProtocol(int seed) {
    qx::TQuorixProtocol p;
    p.GroupName = "Group " + std::to_string(seed % 7);
    p.UserName = "User " + std::to_string(seed);
    p.ScenarioCategory = "Attention";
    p.ScenarioName = "Tracking";
    p.StartTime = 46000 + seed * 0.001;
    p.FinishTime = p.StartTime + 0.002;
    for (int i = 0; i < 20; ++i) p.Parameters.SetInt("iParameter" + std::to_string(i), seed + i);
    float t = 0;
    p.BeginStage(t);
    for (int e = 0; e < 50; ++e) {
        t += 0.4f;
        p.AddEvent("Click_" + qx::FloatToText(0.3 + e * 0.01) + (e % 5 ? "_Correct_1_0" : "_Incorrect_-1_0"), t);
    }
    p.EndStage(t, t);
    return p;
}

// count protocols, written plainly (the setup is not what is measured).
std::vector<std::string> MakeProtocols(const std::string& folder, int count) {
    std::filesystem::create_directories(folder);
    std::vector<std::string> files;
    for (int i = 0; i < count; ++i) {
        const std::vector<uint8_t> bytes = ShortProtocol(i).SaveToBytes();
        files.push_back(folder + "p" + std::to_string(i) + ".qxp");
        std::ofstream(files.back(), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                            static_cast<std::streamsize>(bytes.size()));
    }
    return files;
}

// The scan every atomic write made before: the whole folder read for names of the form
// <name>.tmp-XXXXXX older than a minute.
void OldStaleScan(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    const std::string_view mark = ".tmp-";
    const time_t now = ::time(nullptr);
    while (const dirent* e = ::readdir(dir)) {
        const std::string_view name(e->d_name);
        if (name.size() <= mark.size() + 6 || name.substr(name.size() - 6 - mark.size(), mark.size()) != mark) continue;
        struct stat st {};
        const std::string path = folder + std::string(name);
        if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && now - st.st_mtime >= qx::StaleTemporarySeconds)
            ::unlink(path.c_str());
    }
    ::closedir(dir);
}

// The csv command's loop as it was: load, name, scan when asked, write and flush each.
void OldCsv(const std::vector<std::string>& files, const std::string& folder, bool scan) {
    qx::ForceDirectories(folder);
    qx::TExportNames names;
    for (const std::string& file : files) {
        qx::TQuorixProtocol p;
        if (!p.LoadFromFile(file)) continue;
        const std::string target = folder + names.Next(p.GroupName, p.UserName,
                                                       p.ScenarioCategory + " - " + p.ScenarioName, p.FinishTime, ".csv");
        const std::string csv = p.CsvReport();
        if (scan) OldStaleScan(folder);
        qx::WriteFileAtomic(target, csv.data(), csv.size());
    }
}

void NewCsv(const std::vector<std::string>& files, const std::string& folder) {
    std::vector<std::string> args{"csv"};
    args.insert(args.end(), files.begin(), files.end());
    args.push_back("-o");
    args.push_back(folder);
    std::ostringstream out, err;
    if (qxtool::RunQxtool(args, out, err) != qxtool::ExitOk) std::fprintf(stderr, "csv failed: %s\n", err.str().c_str());
}

template <typename F> double Seconds(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

size_t CountFiles(const std::string& folder) {
    size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder)) ++n;
    return n;
}

} // namespace

int main(int argc, char** argv) {
    bool newOnly = false, noScan = false;
    std::vector<int> counts;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--new-only") newOnly = true;
        else if (std::string(argv[i]) == "--no-scan") noScan = true;
        else counts.push_back(std::atoi(argv[i]));
    }
    if (counts.empty()) counts = {2500, 10000};
    const char* tmp = std::getenv("TMPDIR");
    const std::string root = std::string(tmp && *tmp ? tmp : "/tmp") + "/bench_csv_batch." + std::to_string(::getpid());

    std::printf("%8s %10s %10s %10s %12s %12s %12s\n", "count", "scan s", "flush s", "new s", "scan growth",
                "flush growth", "new growth");
    double scanFirst = 0, flushFirst = 0, newFirst = 0;
    for (size_t i = 0; i < counts.size(); ++i) {
        const int n = counts[i];
        const std::string in = root + "/in" + std::to_string(n) + "/";
        const std::vector<std::string> files = MakeProtocols(in, n);
        const std::string outNew = root + "/new" + std::to_string(n) + "/";
        const std::string outFlush = root + "/flush" + std::to_string(n) + "/";
        const std::string outScan = root + "/scan" + std::to_string(n) + "/";
        // The files' data reach the disk before each run, so no run pays for another's.
        ::sync();
        const double newS = Seconds([&] { NewCsv(files, outNew); });
        ::sync();
        const double flushS = newOnly ? 0 : Seconds([&] { OldCsv(files, outFlush, false); });
        ::sync();
        const double scanS = newOnly || noScan ? 0 : Seconds([&] { OldCsv(files, outScan, true); });
        if (CountFiles(outNew) != files.size() || (!newOnly && CountFiles(outFlush) != files.size()) ||
            (!newOnly && !noScan && CountFiles(outScan) != files.size()))
            std::fprintf(stderr, "count %d: not every report was written\n", n);
        if (i == 0) {
            scanFirst = scanS;
            flushFirst = flushS;
            newFirst = newS;
        }
        const auto growth = [](double s, double first) { return first > 0 ? s / first : 0; };
        std::printf("%8d %10.2f %10.2f %10.2f %11.2fx %11.2fx %11.2fx\n", n, scanS, flushS, newS, growth(scanS, scanFirst),
                    growth(flushS, flushFirst), growth(newS, newFirst));
        std::fflush(stdout);
        std::filesystem::remove_all(root);
    }
    return 0;
}
