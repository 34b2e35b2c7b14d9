#pragma once
// Keeps the journal of one running training. The training's thread only gathers changes
// and hands them over; a thread of the writer's own writes them, so no frame waits for the
// disk. The file stays locked while the training runs; a normal end removes it.

#include "shared/TrainingJournal.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace qx {

class TJournalWriter {
public:
    // Longest a change waits in memory before it goes to the file.
    static constexpr std::chrono::milliseconds HandOverEvery{2000};

    TJournalWriter() = default;
    // Without Discard the file stays for recovery, as after a crash.
    ~TJournalWriter();
    TJournalWriter(const TJournalWriter&) = delete;
    TJournalWriter& operator=(const TJournalWriter&) = delete;

    // Creates the journal in the protocols folder's journal folder and starts writing it
    // from the protocol as it stands; from then on the protocol's results report their
    // changes here. False (and no journal kept) when the file cannot be made.
    bool Open(std::string_view protocolsFolder, TQuorixProtocol& protocol);
    bool IsOpen() const { return fd_ >= 0; }
    const std::string& Path() const { return path_; }

    // End of a frame: the changes gathered since the last hand-over go to the file when
    // they add an entry (an event, a ball), when a stage ended, or HandOverEvery after the
    // last hand-over. A stage end also makes the file durable (fsync).
    void Commit(const std::function<double()>& wallTime, float elapsed, int32_t passedStages);
    // The normal end: the protocol was saved its own way. Stops the writer and removes the file.
    void Discard();

private:
    void Note(const TItemDataField& field, bool added);
    void HandOver(std::vector<uint8_t> bytes, bool sync);
    void Run();
    void Stop();
    // Writes everything or fails; the test hook may end the process half-way.
    bool WriteOut(const uint8_t* data, size_t size);

    TQuorixProtocol* protocol_ = nullptr;
    int fd_ = -1;
    std::string path_;   // file-system path
    int64_t killAt_ = -1; // QUORIX_JOURNAL_KILL_AT: the file offset at which to die
    int64_t written_ = 0;

    // Training thread: the changes of the coming batch, each name once in first-change order.
    std::vector<TItemDataField> changes_;
    std::unordered_map<std::string, size_t> changeIndex_;
    bool added_ = false;
    bool stageEnded_ = false;
    std::chrono::steady_clock::time_point lastHandOver_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<uint8_t> queued_;
    bool syncWanted_ = false;
    bool stopping_ = false;
    bool failed_ = false;
    std::thread thread_;
};

} // namespace qx
