// qxtool csv over folders of n protocols, side by side in one run: the command as it is
// (the output folder scanned for stale temporary files once per run) and the write loop
// as it was (a scan of the output folder before every report). Prints seconds and the
// growth from the smallest count to each larger one; asserts nothing.
//
//   bench_csv_batch [--new-only] [COUNT...]     (default counts: 2500 10000)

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

// The csv command's loop as it was: load, name, scan, write.
void OldCsv(const std::vector<std::string>& files, const std::string& folder) {
    qx::ForceDirectories(folder);
    qx::TExportNames names;
    for (const std::string& file : files) {
        qx::TQuorixProtocol p;
        if (!p.LoadFromFile(file)) continue;
        const std::string target = folder + names.Next(p.GroupName, p.UserName,
                                                       p.ScenarioCategory + " - " + p.ScenarioName, p.FinishTime, ".csv");
        const std::string csv = p.CsvReport();
        OldStaleScan(folder);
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
    bool newOnly = false;
    std::vector<int> counts;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--new-only") newOnly = true;
        else counts.push_back(std::atoi(argv[i]));
    }
    if (counts.empty()) counts = {2500, 10000};
    const char* tmp = std::getenv("TMPDIR");
    const std::string root = std::string(tmp && *tmp ? tmp : "/tmp") + "/bench_csv_batch." + std::to_string(::getpid());

    std::printf("%8s %10s %10s %12s %12s\n", "count", "old s", "new s", "old growth", "new growth");
    double oldFirst = 0, newFirst = 0;
    for (size_t i = 0; i < counts.size(); ++i) {
        const int n = counts[i];
        const std::string in = root + "/in" + std::to_string(n) + "/";
        const std::vector<std::string> files = MakeProtocols(in, n);
        const std::string outNew = root + "/new" + std::to_string(n) + "/";
        const std::string outOld = root + "/old" + std::to_string(n) + "/";
        const double newS = Seconds([&] { NewCsv(files, outNew); });
        const double oldS = newOnly ? 0 : Seconds([&] { OldCsv(files, outOld); });
        if (CountFiles(outNew) != files.size() || (!newOnly && CountFiles(outOld) != files.size()))
            std::fprintf(stderr, "count %d: not every report was written\n", n);
        if (i == 0) {
            oldFirst = oldS;
            newFirst = newS;
        }
        std::printf("%8d %10.2f %10.2f %11.2fx %11.2fx\n", n, oldS, newS, oldFirst > 0 ? oldS / oldFirst : 0,
                    newS / newFirst);
        std::fflush(stdout);
        std::filesystem::remove_all(root);
    }
    return 0;
}
