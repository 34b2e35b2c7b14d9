/*
 * Writes a training's journal. Open creates a uniquely named file, locks it, queues the start
 * record, starts a writer thread and installs a watch, so every change to the protocol's results
 * calls Note on the training thread. Note merges changes per name; Commit turns them into a batch
 * record when due and hands the bytes to the queue under the mutex. Run takes the queue out,
 * writes it outside the lock and syncs when asked. Stop has to run before the file is closed or
 * removed, and both Discard and the destructor call it.
 */
#include "shared/JournalWriter.h"

#include "shared/FileUtil.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qx {

namespace {

// Letters and digits of the host name: enough to tell stations' files apart by eye.
std::string PlainName(const std::string& text) {
    std::string out;
    for (char c : text)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-') out += c;
    // For example "pc_01.lab" gives "pc01lab". A name with none of these characters falls back to
    // "station", and the result is cut to 64 characters.
    return out.empty() ? std::string("station") : out.substr(0, 64);
}

} // namespace

TJournalWriter::~TJournalWriter() {
    Stop();
    if (fd_ >= 0) ::close(fd_);
}

bool TJournalWriter::Open(std::string_view protocolsFolder, TQuorixProtocol& protocol) {
    const std::string folder = journal::FolderOf(protocolsFolder);
    if (fd_ >= 0 || !ForceDirectories(folder)) return false;
    TJournalHeader h;
    h.Station = TJournalStation::OfThisProcess();
    h.BaseFileName = protocol.BaseFileName();
    h.ScenarioCategory = protocol.ScenarioCategory;
    h.ScenarioName = protocol.ScenarioName;
    h.UserName = protocol.UserName;
    h.GroupName = protocol.GroupName;
    h.StartTime = protocol.StartTime;
    h.Parameters = protocol.Parameters.Entries();
    h.Results = protocol.Results.Entries();

    const std::string stem = ToFsPath(folder) + PlainName(h.Station.HostName) + "-" +
                             std::to_string(h.Station.ProcessId) + "-" + std::to_string(h.Station.ProcessStart);
    // O_EXCL makes each attempt claim a fresh name, from stem and stem-2 up to stem-99; any error
    // other than an existing file stops the search.
    for (int n = 1; n < 100 && fd_ < 0; ++n) {
        path_ = stem + (n == 1 ? std::string() : "-" + std::to_string(n)) + journal::Extension;
        fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd_ < 0 && errno != EEXIST) break;
    }
    if (fd_ < 0) {
        path_.clear();
        return false;
    }
    // Held until the process ends: a recovery never takes a journal that is still written.
    ::flock(fd_, LOCK_EX | LOCK_NB);
    if (const char* at = std::getenv("QUORIX_JOURNAL_KILL_AT"); at && *at) killAt_ = std::strtoll(at, nullptr, 10);

    protocol_ = &protocol;
    protocol.Results.SetWatch([this](const TItemDataField& f, bool added) { Note(f, added); });
    lastHandOver_ = std::chrono::steady_clock::now();
    // Set before the thread starts, so the start record is the thread's first write and is synced
    // to disk.
    queued_ = journal::EncodeStart(h);
    syncWanted_ = true;
    thread_ = std::thread([this] { Run(); });
    return true;
}

void TJournalWriter::Note(const TItemDataField& field, bool added) {
    added_ = added_ || added;
    // The count of ended stages changes only at a stage's end.
    stageEnded_ = stageEnded_ || field.Name == "StagesCount";
    // Several changes of one name before a hand-over become one field with the latest value, so a
    // score set three times in a frame costs one entry.
    const auto [it, fresh] = changeIndex_.try_emplace(field.Name, changes_.size());
    if (fresh) changes_.push_back(field);
    else changes_[it->second].Value = field.Value;
}

void TJournalWriter::Commit(const std::function<double()>& wallTime, float elapsed, int32_t passedStages) {
    if (fd_ < 0 || changes_.empty()) return;
    const auto now = std::chrono::steady_clock::now();
    // Read before the flags are reset below, since it decides whether this batch is synced.
    const bool stageEnded = stageEnded_;
    if (!added_ && !stageEnded && now - lastHandOver_ < HandOverEvery) return;
    TJournalBatch batch{wallTime(), elapsed, passedStages, std::move(changes_)};
    std::vector<uint8_t> bytes;
    journal::AppendBatch(bytes, batch);
    changes_.clear();
    changeIndex_.clear();
    added_ = stageEnded_ = false;
    lastHandOver_ = now;
    HandOver(std::move(bytes), stageEnded);
}

void TJournalWriter::HandOver(std::vector<uint8_t> bytes, bool sync) {
    {
        std::lock_guard lock(mutex_);
        // Bytes the writer thread has not yet taken stay first, so records reach the file in
        // hand-over order and sync requests add up.
        if (queued_.empty()) queued_ = std::move(bytes);
        else queued_.insert(queued_.end(), bytes.begin(), bytes.end());
        syncWanted_ = syncWanted_ || sync;
    }
    wake_.notify_one();
}

void TJournalWriter::Run() {
    std::vector<uint8_t> bytes;
    for (;;) {
        bool sync = false, stop = false;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
            // Takes the whole queue and leaves an empty one, so the disk write below runs without
            // the mutex and the training thread never waits on it. On a stop, the last queued
            // bytes are still written before the thread returns.
            bytes.swap(queued_);
            queued_.clear();
            sync = syncWanted_;
            syncWanted_ = false;
            stop = stopping_;
        }
        if (!bytes.empty() && !failed_) {
            // A record that did not go out whole ends the journal there: what follows
            // could not be read past it anyway.
            failed_ = !WriteOut(bytes.data(), bytes.size());
            if (!failed_ && sync) ::fdatasync(fd_);
        }
        bytes.clear();
        if (stop) return;
    }
}

bool TJournalWriter::WriteOut(const uint8_t* data, size_t size) {
    if (killAt_ >= 0 && written_ + static_cast<int64_t>(size) > killAt_) {
        // The test hook: the file ends inside this write, as when the process dies in it.
        const size_t part = static_cast<size_t>(std::max<int64_t>(0, killAt_ - written_));
        // For example, with 100 bytes written, killAt_ at 150 and an 80-byte record, 50 bytes go
        // out before the process kills itself.
        if (part > 0 && ::write(fd_, data, part) < 0) return false;
        ::raise(SIGKILL);
    }
    while (size > 0) {
        const ssize_t n = ::write(fd_, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
        written_ += n;
    }
    return true;
}

void TJournalWriter::Stop() {
    // The watch is removed first, so no Note runs once stopping begins, and the stop also asks for
    // a final sync. A second call finds no joinable thread and returns.
    if (protocol_) protocol_->Results.SetWatch({});
    protocol_ = nullptr;
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        syncWanted_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void TJournalWriter::Discard() {
    Stop();
    if (fd_ < 0) return;
    // Removed while still locked, so no recovery ever sees it unlocked.
    ::unlink(path_.c_str());
    ::close(fd_);
    fd_ = -1;
    path_.clear();
}

} // namespace qx
