#pragma once
// The journal of a running training: an append-only file of whole records, each with its
// length and checksum, from which a training that never reached its own save is turned
// into an ordinary protocol. The first record names the station and the process and holds
// the protocol as it stood at the start; every later record is a batch of changes to the
// protocol's results. A file cut off inside a record reads up to its last whole record.

#include "shared/ItemData.h"
#include "shared/QuorixProtocol.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qx {

// Who writes a journal. Two processes are the same only with the same station, boot and
// process start: a process number alone is reused.
struct TJournalStation {
    std::string HostName;
    std::string MachineId; // /etc/machine-id; empty where there is none
    std::string BootId;    // changes with every start of the system
    int64_t ProcessId = 0;
    uint64_t ProcessStart = 0; // the process's start in clock ticks since boot; 0 unknown

    static TJournalStation OfThisProcess();
    // The same computer: the same host name, and the same machine id where both have one.
    bool SameStationAs(const TJournalStation& other) const;
    // On this station: whether that process still runs. A different boot, a missing
    // process or one started at another moment means it ended.
    bool ProcessRunsHere() const;
};

struct TJournalHeader {
    TJournalStation Station;
    // The protocol's file name without counter and extension, as the training program
    // would save it; a recovered protocol takes the same name.
    std::string BaseFileName;
    std::string ScenarioCategory, ScenarioName, UserName, GroupName;
    double StartTime = 0;
    std::vector<TItemDataField> Parameters;
    std::vector<TItemDataField> Results; // the results as they stood at the start
};

struct TJournalBatch {
    double WallTime = 0; // date-time when the batch was taken
    float Elapsed = 0;   // the training time then, seconds
    int32_t PassedStages = 0;
    std::vector<TItemDataField> Changes; // in the order of their first change
};

namespace journal {

inline constexpr char Magic[8] = {'Q', 'X', 'J', 'O', 'U', 'R', 'N', '1'};
inline constexpr size_t MagicSize = sizeof Magic;
// No record is larger; a larger stored length is damage.
inline constexpr uint32_t MaxRecordSize = 64u << 20;
inline constexpr char FolderName[] = ".journal/";
inline constexpr char Extension[] = ".qxj";

// The hidden folder of the journals beside the protocols, with its trailing "/".
std::string FolderOf(std::string_view protocolsFolder);
// The file's start: the magic and the header record.
std::vector<uint8_t> EncodeStart(const TJournalHeader& header);
void AppendBatch(std::vector<uint8_t>& out, const TJournalBatch& batch);
uint32_t Crc32(const uint8_t* data, size_t size);

} // namespace journal

// What a journal holds, up to its last whole record.
struct TJournalContents {
    bool HasHeader = false;
    TJournalHeader Header;
    // Header and batches applied in order; dates and totals still those of the start.
    TQuorixProtocol Protocol;
    size_t Batches = 0;
    size_t WholeBytes = 0; // bytes up to the end of the last whole record
    double LastEventWallTime = 0; // of the last batch that added an event; 0 none
    int32_t PassedStages = 0;     // of the last batch
};

// False when the data holds no whole header record (not a journal, or cut off before it).
bool ReadJournal(const uint8_t* data, size_t size, TJournalContents& out);

// The protocol of a training broken off at the journal's last event: broken off, its
// training time that of the last event, its finish the moment that event was written.
void FinishRecoveredProtocol(TJournalContents& contents);

} // namespace qx
