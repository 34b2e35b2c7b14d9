/*
 * Writes and reads an append-only binary journal of one training run. It holds a magic prefix, one
 * header record with station, scenario, user and field lists, then batch records of changed result
 * fields. Each record is a little-endian body length, a CRC-32 of the body, then the body: a type
 * byte and its payload. ReadJournal replays records into a protocol until the first short, damaged
 * or misplaced record, so a torn tail is ignored, and FinishRecoveredProtocol then closes that
 * protocol as cancelled. TJournalStation identifies the writing process so a reader can tell
 * whether it still runs.
 */
#include "shared/TrainingJournal.h"

#include "shared/FileUtil.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace qx {

namespace {

enum TRecordType : uint8_t { HeaderRecord = 1, BatchRecord = 2 };

// Gives an empty text when the file cannot be opened or is empty.
std::string FirstLineOf(const char* path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// Field 22 of /proc/<pid>/stat: the start in clock ticks since boot. The name in field 2
// may hold spaces and parentheses, so the count starts after its last ")".
uint64_t ProcessStartOf(int64_t pid) {
    const std::string stat = FirstLineOf(("/proc/" + std::to_string(pid) + "/stat").c_str());
    const size_t close = stat.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream rest(stat.substr(close + 1));
    std::string field;
    // After the last ')' the first token is field 3, so counting from 3 reaches field 22; a
    // shorter line gives 0.
    for (int i = 3; i <= 22 && rest >> field; ++i)
        if (i == 22) return std::strtoull(field.c_str(), nullptr, 10);
    return 0;
}

// ---- Encoding -----------------------------------------------------------------------

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    // Lowest byte first, as TCursor::U32 reads it back.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutU64(std::vector<uint8_t>& out, uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutDouble(std::vector<uint8_t>& out, double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    PutU64(out, bits);
}
// A 32-bit length, then the raw bytes with no terminator.
void PutText(std::vector<uint8_t>& out, std::string_view text) {
    PutU32(out, static_cast<uint32_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}
void PutFields(std::vector<uint8_t>& out, const std::vector<TItemDataField>& fields) {
    PutU32(out, static_cast<uint32_t>(fields.size()));
    for (const TItemDataField& f : fields) {
        PutText(out, f.Name);
        PutText(out, f.Value);
    }
}

// Length and checksum in front of the record's body (its type and payload).
void CloseRecord(std::vector<uint8_t>& out, size_t start) {
    // The eight bytes at start were reserved by OpenRecord. Length counts the type byte, so an
    // empty payload has length 1.
    const size_t bodyStart = start + 8;
    const uint32_t length = static_cast<uint32_t>(out.size() - bodyStart);
    const uint32_t crc = journal::Crc32(out.data() + bodyStart, length);
    for (int i = 0; i < 4; ++i) {
        out[start + i] = static_cast<uint8_t>(length >> (8 * i));
        out[start + 4 + i] = static_cast<uint8_t>(crc >> (8 * i));
    }
}

// Reserves eight zero bytes for length and checksum, which CloseRecord fills once the payload is
// written, so each OpenRecord needs its CloseRecord.
size_t OpenRecord(std::vector<uint8_t>& out, TRecordType type) {
    const size_t start = out.size();
    out.resize(start + 8);
    out.push_back(type);
    return start;
}

// ---- Decoding -----------------------------------------------------------------------

// Bounds-checked reads over one record's payload; any short read marks it bad.
struct TCursor {
    const uint8_t* p;
    size_t left;
    bool ok = true;

    bool Take(void* out, size_t n) {
        // Once a read fails, the cursor stays failed and later reads give zeros or empty values.
        if (!ok || n > left) return ok = false;
        std::memcpy(out, p, n);
        p += n;
        left -= n;
        return true;
    }
    uint32_t U32() {
        uint8_t b[4] = {};
        Take(b, 4);
        return uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 | uint32_t{b[3]} << 24;
    }
    uint64_t U64() {
        const uint64_t lo = U32();
        return lo | uint64_t{U32()} << 32;
    }
    double Double() {
        const uint64_t bits = U64();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    std::string Text() {
        const uint32_t n = U32();
        if (!ok || n > left) {
            ok = false;
            return {};
        }
        std::string s(reinterpret_cast<const char*>(p), n);
        p += n;
        left -= n;
        return s;
    }
    // Each field takes at least 8 bytes, so a count beyond that is damage, never an allocation.
    std::vector<TItemDataField> Fields() {
        const uint32_t n = U32();
        std::vector<TItemDataField> fields;
        if (!ok || n > left / 8) {
            ok = false;
            return fields;
        }
        fields.reserve(n);
        for (uint32_t i = 0; i < n && ok; ++i) {
            std::string name = Text();
            std::string value = Text();
            fields.push_back({std::move(name), std::move(value)});
        }
        return fields;
    }
};

// The cursor is a copy. Reads must follow exactly the order EncodeStart writes, and the record is
// good only if every read succeeded and no byte is left over.
bool DecodeHeader(TCursor c, TJournalHeader& h) {
    h.Station.HostName = c.Text();
    h.Station.MachineId = c.Text();
    h.Station.BootId = c.Text();
    h.Station.ProcessId = static_cast<int64_t>(c.U64());
    h.Station.ProcessStart = c.U64();
    h.BaseFileName = c.Text();
    h.ScenarioCategory = c.Text();
    h.ScenarioName = c.Text();
    h.UserName = c.Text();
    h.GroupName = c.Text();
    h.StartTime = c.Double();
    h.Parameters = c.Fields();
    h.Results = c.Fields();
    return c.ok && c.left == 0;
}

bool DecodeBatch(TCursor c, TJournalBatch& b) {
    b.WallTime = c.Double();
    const uint32_t elapsed = c.U32();
    std::memcpy(&b.Elapsed, &elapsed, sizeof elapsed);
    b.PassedStages = static_cast<int32_t>(c.U32());
    b.Changes = c.Fields();
    return c.ok && c.left == 0;
}

} // namespace

// ---- Station ------------------------------------------------------------------------

TJournalStation TJournalStation::OfThisProcess() {
    TJournalStation s;
    char host[256] = {};
    // One byte is held back so the name stays terminated even if gethostname truncates it; on
    // failure HostName stays empty.
    if (::gethostname(host, sizeof host - 1) == 0) s.HostName = host;
    s.MachineId = FirstLineOf("/etc/machine-id");
    s.BootId = FirstLineOf("/proc/sys/kernel/random/boot_id");
    s.ProcessId = ::getpid();
    s.ProcessStart = ProcessStartOf(s.ProcessId);
    return s;
}

bool TJournalStation::SameStationAs(const TJournalStation& other) const {
    if (HostName != other.HostName) return false;
    // Host names must match; machine ids are compared only when both are known.
    return MachineId.empty() || other.MachineId.empty() || MachineId == other.MachineId;
}

bool TJournalStation::ProcessRunsHere() const {
    // A different boot id means the machine restarted since, so the process is gone; an unknown
    // boot id skips this test.
    if (!BootId.empty() && BootId != FirstLineOf("/proc/sys/kernel/random/boot_id")) return false;
    if (ProcessId <= 0) return false;
    // Only ESRCH proves there is no such process. Other failures, such as a lack of permission,
    // leave it counted as possibly alive.
    if (::kill(static_cast<pid_t>(ProcessId), 0) != 0 && errno == ESRCH) return false;
    // The number may have gone to a later process.
    const uint64_t start = ProcessStartOf(ProcessId);
    // A zero start on either side means unknown and counts as a match.
    return ProcessStart == 0 || start == 0 || start == ProcessStart;
}

// ---- Format -------------------------------------------------------------------------

namespace journal {

std::string FolderOf(std::string_view protocolsFolder) {
    return WithTrailingSlash(protocolsFolder) + FolderName;
}

uint32_t Crc32(const uint8_t* data, size_t size) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            // The reflected CRC-32 polynomial 0xEDB88320, with the usual all-ones start and final
            // inversion.
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::vector<uint8_t> EncodeStart(const TJournalHeader& h) {
    std::vector<uint8_t> out(Magic, Magic + MagicSize);
    const size_t start = OpenRecord(out, HeaderRecord);
    PutText(out, h.Station.HostName);
    PutText(out, h.Station.MachineId);
    PutText(out, h.Station.BootId);
    PutU64(out, static_cast<uint64_t>(h.Station.ProcessId));
    PutU64(out, h.Station.ProcessStart);
    PutText(out, h.BaseFileName);
    PutText(out, h.ScenarioCategory);
    PutText(out, h.ScenarioName);
    PutText(out, h.UserName);
    PutText(out, h.GroupName);
    PutDouble(out, h.StartTime);
    PutFields(out, h.Parameters);
    PutFields(out, h.Results);
    CloseRecord(out, start);
    return out;
}

void AppendBatch(std::vector<uint8_t>& out, const TJournalBatch& b) {
    const size_t start = OpenRecord(out, BatchRecord);
    PutDouble(out, b.WallTime);
    uint32_t elapsed;
    std::memcpy(&elapsed, &b.Elapsed, sizeof elapsed);
    PutU32(out, elapsed);
    PutU32(out, static_cast<uint32_t>(b.PassedStages));
    PutFields(out, b.Changes);
    CloseRecord(out, start);
}

} // namespace journal

// ---- Reading ------------------------------------------------------------------------

bool ReadJournal(const uint8_t* data, size_t size, TJournalContents& out) {
    out = TJournalContents();
    if (size < journal::MagicSize || std::memcmp(data, journal::Magic, journal::MagicSize) != 0) return false;
    size_t pos = journal::MagicSize;
    TQuorixProtocol& p = out.Protocol;
    // Nine bytes is the smallest record: eight of framing and the type byte.
    while (size - pos >= 9) {
        TCursor head{data + pos, 8};
        const uint32_t length = head.U32();
        const uint32_t crc = head.U32();
        // A zero, oversize or truncated length stops reading, as does a checksum mismatch, so only
        // the records before it count.
        if (length < 1 || length > journal::MaxRecordSize || length > size - pos - 8) break;
        const uint8_t* body = data + pos + 8;
        if (journal::Crc32(body, length) != crc) break;
        const TCursor payload{body + 1, length - 1};
        if (!out.HasHeader) {
            // Only a header opens a journal.
            if (body[0] != HeaderRecord || !DecodeHeader(payload, out.Header)) break;
            const TJournalHeader& h = out.Header;
            p.ScenarioCategory = h.ScenarioCategory;
            p.ScenarioName = h.ScenarioName;
            p.UserName = h.UserName;
            p.GroupName = h.GroupName;
            p.StartTime = h.StartTime;
            for (const TItemDataField& f : h.Parameters) p.Parameters.SetValue(f.Name, f.Value);
            for (const TItemDataField& f : h.Results) p.Results.SetValue(f.Name, f.Value);
            out.HasHeader = true;
        } else {
            TJournalBatch b;
            if (body[0] != BatchRecord || !DecodeBatch(payload, b)) break;
            bool event = false;
            for (const TItemDataField& f : b.Changes) {
                p.Results.SetValue(f.Name, f.Value);
                // A batch counts as an event when any changed field name starts with "Event_", and
                // its wall time then becomes the last event time.
                event = event || f.Name.rfind("Event_", 0) == 0;
            }
            if (event) out.LastEventWallTime = b.WallTime;
            out.PassedStages = b.PassedStages;
            ++out.Batches;
        }
        pos += 8 + length;
        // Covers the magic and every record accepted so far.
        out.WholeBytes = pos;
    }
    return out.HasHeader;
}

void FinishRecoveredProtocol(TJournalContents& c) {
    TQuorixProtocol& p = c.Protocol;
    const int events = p.GetEventsCount();
    // TrainingTime is the Time of the protocol's last event, or 0 with none. FinishTime falls back
    // to StartTime when no batch carried an event.
    const float lastEvent = events > 0 ? p.GetEvent(events - 1).Time : 0.0f;
    p.Results.SetInt("PassedStagesCount", c.PassedStages);
    p.Results.SetFloat("TrainingTime", lastEvent);
    p.Results.SetBool("Cancelled", true);
    p.FinishTime = c.LastEventWallTime > 0 ? c.LastEventWallTime : p.StartTime;
}

} // namespace qx
