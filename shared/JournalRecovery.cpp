/*
 * Scans the journal folder of a protocols folder and turns each abandoned journal into a saved
 * protocol. For each file it takes a non-blocking exclusive lock and checks that the locked file
 * is still the one under that name. It then reads and parses the file and goes on only when the
 * journal is from this station and its process no longer runs. A journal whose protocol already
 * exists is just removed; otherwise the rebuilt protocol is saved when worth keeping, and the
 * journal is unlinked while still locked.
 */
#include "shared/JournalRecovery.h"

#include "shared/FileUtil.h"
#include "shared/TrainingJournal.h"

#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qx {

namespace {

bool ReadAll(int fd, std::vector<uint8_t>& out) {
    struct stat st {};
    // Only regular files up to the protocol size limit are read. A short read, at end of file or
    // on an error, keeps what was read and still reports success.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > filelimits::Protocol) return false;
    out.resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    while (got < out.size()) {
        const ssize_t n = ::pread(fd, out.data() + got, out.size() - got, static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    out.resize(got);
    return true;
}

// The training's protocol is already in the folder under its name or a numbered one.
bool AlreadySaved(const std::string& folder, const std::string& base, const TQuorixProtocol& p) {
    for (int n = 1; n <= TQuorixProtocol::MaxNameCounter; ++n) {
        const std::string path = folder + base + (n == 1 ? std::string() : "-" + std::to_string(n)) + ".qxp";
        // Names are tried as base, base-2, base-3 and so on, and the first missing name ends the
        // search.
        if (!FileExists(path)) return false;
        TQuorixProtocol saved;
        if (saved.LoadFromFile(path) && saved.StartTime == p.StartTime && saved.UserName == p.UserName &&
            saved.ScenarioCategory == p.ScenarioCategory && saved.ScenarioName == p.ScenarioName)
            return true;
    }
    return false;
}

// The rule of the training's own save: a second of training and at least one response.
bool WorthKeeping(const TQuorixProtocol& p) {
    // For example, a training of 0.5 seconds, or one with no clicks and no user sounds, is not
    // saved.
    return p.Results.GetFloat("TrainingTime", 0) >= 1 && (p.GetClicksCount() > 0 || p.GetUserSoundsCount() > 0);
}

// Closing the descriptor on every exit from the loop body also drops the lock.
struct TLockedFile {
    int Fd = -1;
    ~TLockedFile() {
        if (Fd >= 0) ::close(Fd);
    }
};

} // namespace

std::vector<TRecoveredTraining> RecoverJournals(std::string_view protocolsFolder) {
    std::vector<TRecoveredTraining> recovered;
    if (protocolsFolder.empty()) return recovered;
    const std::string folder = WithTrailingSlash(protocolsFolder);
    std::vector<std::string> journals;
    ListFilesToStrings(journals, journal::FolderOf(folder) + "*" + journal::Extension, true, false, true);
    const TJournalStation here = TJournalStation::OfThisProcess();
    for (const std::string& path : journals) {
        const std::string fsPath = ToFsPath(path);
        TLockedFile file{::open(fsPath.c_str(), O_RDONLY | O_CLOEXEC)};
        // A held lock: the training still writes it, or another program recovers it now.
        if (file.Fd < 0 || ::flock(file.Fd, LOCK_EX | LOCK_NB) != 0) continue;
        struct stat opened {}, named {};
        if (::fstat(file.Fd, &opened) != 0 || ::stat(fsPath.c_str(), &named) != 0 || opened.st_ino != named.st_ino ||
            opened.st_dev != named.st_dev)
            continue; // taken and removed by another recovery meanwhile
        std::vector<uint8_t> bytes;
        if (!ReadAll(file.Fd, bytes)) continue;
        TJournalContents c;
        if (!ReadJournal(bytes.data(), bytes.size(), c)) {
            // A young unreadable journal is left alone, since a writer creates its file before it
            // locks it and may not have written the header yet.
            if (std::time(nullptr) - opened.st_mtime > EmptyJournalSeconds) ::unlink(fsPath.c_str());
            continue;
        }
        const TJournalStation& station = c.Header.Station;
        if (!here.SameStationAs(station) || station.ProcessRunsHere()) continue;
        FinishRecoveredProtocol(c);
        TQuorixProtocol& p = c.Protocol;
        const std::string base = c.Header.BaseFileName.empty() ? p.BaseFileName() : c.Header.BaseFileName;
        if (AlreadySaved(folder, base, p)) {
            ::unlink(fsPath.c_str());
            continue;
        }
        TRecoveredTraining r{p.ScenarioName, {}};
        if (WorthKeeping(p)) {
            // A failed save leaves the journal in place for the next recovery. A training not
            // worth keeping gets an empty FileName, yet its journal is still removed.
            if (!p.SaveToFolder(folder, base).Ok) continue; // kept for a later try
            r.FileName = p.GetFileName();
        }
        ::unlink(fsPath.c_str());
        recovered.push_back(std::move(r));
    }
    return recovered;
}

} // namespace qx
