/*
 * Stores one training's protocol as a file, and records its events and stage results while the
 * training runs. A file holds the version, four header texts (each XORed with its own byte), the
 * start and finish times, and two key-protected containers, Parameters then Results. Recording
 * appends numbered entries to Results and keeps counts beside them. The readers clamp those
 * counts, so damaged values cannot drive them past the stored entries.
 */
#include "shared/QuorixProtocol.h"

#include "shared/TextUtil.h"
#include "shared/StreamIO.h"
#include "shared/FileUtil.h"
#include "shared/TimeUtil.h"
#include "shared/FormatKeys.h"
#include "shared/ProtocolEventRecords.h"
#include "shared/ProtocolHeader.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <fcntl.h>
#include <unistd.h>

namespace qx {

namespace {

// Computed once and used for both containers, on save and on load.
const std::string& ProtocolKey() {
    static const std::string key = Md5Hex(formatkeys::ProtocolKeyText);
    return key;
}

// Reads one container. False when the data ends inside it (the file was cut short);
// damage inside a complete container only leaves its store empty, and sets damaged.
bool ReadContainer(TByteStream& s, TItemData& store, bool& damaged) {
    // Peeks at the magic and the declared size, then seeks back so LoadFromStream reads the
    // container from its start.
    const size_t start = s.Position();
    if (s.Remaining() < TItemData::MagicSize + 4) return false;
    char magic[TItemData::MagicSize];
    s.Read(magic, sizeof magic);
    const int32_t size = ReadStreamInt32(s);
    s.Seek(start);
    // A declared size larger than the bytes after the head means the file was cut short: with 60
    // bytes after the magic and size, a size of 100 returns false.
    if (std::memcmp(magic, TItemData::Magic, TItemData::MagicSize) == 0 && size > 0 &&
        static_cast<size_t>(size) > s.Remaining() - TItemData::MagicSize - 4)
        return false;
    // A container with the magic and size 0 is an empty store, not damage, even when
    // LoadFromStream reports failure.
    const bool emptyStore = std::memcmp(magic, TItemData::Magic, TItemData::MagicSize) == 0 && size == 0;
    try {
        damaged = !store.LoadFromStream(s, ProtocolKey(), true) && !emptyStore;
    } catch (const StreamReadError&) {
        // The container's bytes were all there (checked above), so the stream has moved past it.
        store.Clear();
        damaged = true;
    }
    return true;
}

} // namespace

void TQuorixProtocol::Clear() {
    ScenarioCategory.clear();
    ScenarioName.clear();
    UserName.clear();
    GroupName.clear();
    FileName.clear();
    StartTime = 0;
    FinishTime = 0;
    Parameters.Clear();
    Results.Clear();
    ParametersDamaged = false;
    ResultsDamaged = false;
}

// ---- File ------------------------------------------------------------------------------

std::vector<uint8_t> TQuorixProtocol::SaveToBytes() {
    TByteStream s;
    WriteStreamInt32(s, FileVersion);
    const std::string* texts[4] = {&ScenarioCategory, &ScenarioName, &UserName, &GroupName};
    for (int i = 0; i < 4; ++i)
        WriteStreamString(s, XorText(*texts[i], formatkeys::HeaderXorBytes[i]));
    WriteStreamDouble(s, StartTime);
    WriteStreamDouble(s, FinishTime);
    Parameters.SaveToStream(s, ProtocolKey());
    Results.SaveToStream(s, ProtocolKey());
    return std::move(s.Bytes());
}

// A write failure comes back as a failed TSaveResult rather than an exception.
TSaveResult TQuorixProtocol::SaveToFile(std::string_view path) {
    try {
        WriteFileAtomic(path, SaveToBytes());
        return {};
    } catch (const FileWriteError& e) {
        return TSaveResult::Failed(e);
    }
}

// The same user, scenario, start time text and machine give the same name, which SaveToFolder
// numbers on a clash.
std::string TQuorixProtocol::BaseFileName() const {
    return Md5Hex(UserName + "@" + ScenarioCategory + "@" + ScenarioName + "@" + DateTimeToFileText(StartTime) + "@" +
                  MachineTag());
}

TSaveResult TQuorixProtocol::SaveToFolder(std::string_view folder) { return SaveToFolder(folder, BaseFileName()); }

TSaveResult TQuorixProtocol::SaveToFolder(std::string_view folder, std::string_view baseName) {
    // FileName is cleared first, so it stays empty after any failure. errno is zeroed so that a
    // directory failure that sets none reports ENOTDIR.
    FileName.clear();
    errno = 0;
    if (!ForceDirectories(folder)) return {false, errno != 0 ? errno : ENOTDIR, ToFsPath(folder)};
    const std::string digest(baseName);
    const std::vector<uint8_t> bytes = SaveToBytes();
    // Two trainings may share the digest (one second, one user and scenario, stations
    // writing one folder): the later one takes the next free numbered name.
    for (int n = 1; n <= MaxNameCounter; ++n) {
        // Names run digest.qxp, digest-2.qxp, digest-3.qxp and so on up to MaxNameCounter. An
        // EEXIST error moves on to the next name; any other error ends the save.
        const std::string name = digest + (n == 1 ? std::string() : "-" + std::to_string(n)) + ".qxp";
        try {
            WriteNewFile(WithTrailingSlash(folder) + name, bytes.data(), bytes.size());
            FileName = name;
            return {};
        } catch (const FileWriteError& e) {
            if (e.Error() != EEXIST) return TSaveResult::Failed(e);
        }
    }
    // Every numbered name was taken, so EEXIST is reported against the unnumbered name.
    return {false, EEXIST, ToFsPath(WithTrailingSlash(folder) + digest + ".qxp")};
}

TLoadError TQuorixProtocol::Load(std::string_view path) {
    Clear();
    if (!FileExists(path)) return {TLoadCause::Missing};
    // A large file is read whole only when its head and containers are complete: a
    // file of zeros just under the limit would otherwise cost a gigabyte to reject.
    if (TProtocolHeader head; GetFileSize(path) > HeadFirstSize && GetFileSize(path) <= filelimits::Protocol &&
                              !ReadProtocolHeader(path, head)) {
        // Its first part tells why: a container that runs past the file runs past it too.
        std::vector<uint8_t> first(static_cast<size_t>(HeadFirstSize));
        int error = 0;
        const int fd = ::open(ToFsPath(path).c_str(), O_RDONLY | O_CLOEXEC);
        const ssize_t n = fd < 0 ? -1 : ::pread(fd, first.data(), first.size(), 0);
        if (n < 0) error = errno;
        if (fd >= 0) ::close(fd);
        if (n < 0) return {TLoadCause::NotReadable, 0, error};
        // LoadBytes on the prefix finds damage inside it. When the prefix parses cleanly, the file
        // is reported Truncated at n bytes, and Clear drops what the prefix load filled in.
        const TLoadError why = LoadBytes(first.data(), static_cast<size_t>(n));
        Clear();
        return why ? why : TLoadError{TLoadCause::Truncated, static_cast<uint64_t>(n)};
    }
    // Small files, files whose header checks out and files above the limit come here;
    // ReadFileBounded refuses the last kind as TooLarge.
    std::vector<uint8_t> bytes;
    int error = 0;
    switch (ReadFileBounded(path, bytes, filelimits::Protocol, &error)) {
    case TReadStatus::Ok: break;
    case TReadStatus::TooLarge: return {TLoadCause::TooLarge};
    case TReadStatus::Failed: return {TLoadCause::NotReadable, 0, error};
    }
    return LoadBytes(bytes.data(), bytes.size());
}

TLoadError TQuorixProtocol::LoadBytes(const uint8_t* data, size_t size) {
    // Every failure path clears the protocol, so a caller never sees a partly loaded header.
    Clear();
    TByteStream s(data, size);
    TLoadError why;
    try {
        const int32_t version = ReadStreamInt32(s);
        // Any version other than FileVersion is reported as NewerVersion, carrying the version
        // read.
        if (version != FileVersion) {
            Clear();
            return {TLoadCause::NewerVersion, 0, 0, version};
        }
        std::string* texts[4] = {&ScenarioCategory, &ScenarioName, &UserName, &GroupName};
        for (int i = 0; i < 4; ++i)
            *texts[i] = XorText(ReadStreamString(s), formatkeys::HeaderXorBytes[i]);
        StartTime = ReadStreamDouble(s);
        FinishTime = ReadStreamDouble(s);
        // at holds the offset where the container that fell short begins: the Results offset when
        // Parameters read but Results did not.
        size_t at = s.Position();
        if (ReadContainer(s, Parameters, ParametersDamaged)) {
            at = s.Position();
            if (ReadContainer(s, Results, ResultsDamaged)) return {};
        }
        why = {TLoadCause::Truncated, at};
    } catch (const StreamReadError&) {
        // A header read that runs out reports the stream position reached.
        why = {TLoadCause::Truncated, s.Position()};
    }
    Clear();
    return why;
}

std::string TQuorixProtocol::MachineTag() {
    // Computed once per process from the volume that holds the running program.
    static const std::string tag = [] {
        // The file system id of the program's volume (on most file systems derived from its
        // serial number); the device number where the file system reports none.
        uint64_t id = 0;
        struct statvfs vfs {};
        if (::statvfs("/proc/self/exe", &vfs) == 0) id = vfs.f_fsid;
        struct stat st {};
        if (id == 0 && ::stat("/proc/self/exe", &st) == 0) id = st.st_dev;
        const std::string digest = Md5Hex("QuorixMachine@" + std::to_string(id));
        // The first eight hex digits of the digest become decimal text: "0000001f..." gives "31",
        // and the result is at most ten digits.
        return std::to_string(std::stoul(digest.substr(0, 8), nullptr, 16));
    }();
    return tag;
}

// ---- Recording -------------------------------------------------------------------------

void TQuorixProtocol::AddEvent(std::string_view name, float time) {
    // The new event takes index i, the stored count, and is written as time text, '@', then the
    // name; the count then becomes i + 1, which cannot overflow given StoredEventsCount's cap.
    const int i = StoredEventsCount();
    char buf[32];
    std::string record = FloatToText(time);
    record += '@';
    record += name;
    Results.SetValue(protocolevents::EventKey(buf, i), record);
    Results.SetInt("EventsCount", i + 1);
}

void TQuorixProtocol::AddEvent(const TEvent& event, float time) {
    AddEvent(EncodeEvent(event), time);
}

void TQuorixProtocol::BeginStage(float time) {
    // The stage index is the current StagesCount. EndStage raises it, so BeginStage, the stage's
    // balls and EndStage of one stage all use the same n.
    AddEvent(TStageBeginEvent{.Stage = GetStagesCount()}, time);
}

void TQuorixProtocol::EndStage(float stageTime, float time) {
    const int n = GetStagesCount();
    AddEvent(TStageEndEvent{.Stage = n, .Seconds = stageTime}, time);
    Results.SetInt("StagesCount", n + 1);
    const float minimum = GetMinimumStageTime();
    // A stored minimum of 0 counts as none: stages of 12.5 then 10 seconds give a minimum of 12.5,
    // then 10. The maximum starts from 0, the reading of a missing entry.
    Results.SetFloat("MinimumStageTime", minimum == 0 ? stageTime : std::min(minimum, stageTime));
    Results.SetFloat("MaximumStageTime", std::max(GetMaximumStageTime(), stageTime));
}

void TQuorixProtocol::AddStageBall(const TStageBallInfo& ball) {
    const int n = GetStagesCount();
    // A negative stored count restarts at 0; the ball goes under the stage not yet ended.
    const int64_t m = std::max<int64_t>(0, ResultInt(stageball::CountKey(n)));
    Results.SetValue(stageball::DataKey(n, m), stageball::Encode(ball));
    Results.SetValue(stageball::TextKey(n, m), PackWideText(ball.Text));
    Results.SetInt64(stageball::CountKey(n), m + 1);
}

void TQuorixProtocol::AddIncorrectBall(int32_t ballNumber, uint32_t bodyColor, uint32_t textColor,
                                       std::u16string_view text) {
    // Keyed by the caller's ball number; no count is kept for these entries.
    const int n = GetStagesCount();
    Results.SetValue(stageball::IncorrectColorsKey(n, ballNumber), stageball::EncodeIncorrectColors(bodyColor, textColor));
    Results.SetValue(stageball::IncorrectTextKey(n, ballNumber), PackWideText(text));
}

int64_t TQuorixProtocol::GetStageBallsCount(int64_t stage) const {
    // No stage holds more balls than Results has entries, so the clamp keeps a damaged count from
    // driving readers past them; a negative count reads as 0.
    return std::clamp<int64_t>(ResultInt(stageball::CountKey(stage)), 0, static_cast<int64_t>(Results.Count()));
}

TStageBallInfo TQuorixProtocol::GetStageBall(int64_t stage, int64_t ball) const {
    TStageBallInfo b = stageball::Decode(Results.GetValue(stageball::DataKey(stage, ball)));
    b.Text = UnpackWideText(Results.GetValue(stageball::TextKey(stage, ball)));
    return b;
}

TIncorrectBallInfo TQuorixProtocol::GetIncorrectBall(int64_t stage, int64_t number) const {
    TIncorrectBallInfo b;
    stageball::DecodeIncorrectColors(Results.GetValue(stageball::IncorrectColorsKey(stage, number)), b.BodyColor,
                                     b.TextColor);
    b.Text = UnpackWideText(Results.GetValue(stageball::IncorrectTextKey(stage, number)));
    return b;
}

// ---- Plain reads -----------------------------------------------------------------------

// A missing entry, or one that is not a number, reads as 0.
int64_t TQuorixProtocol::ResultInt(std::string_view key) const {
    return protocolevents::ParseInteger(Results.GetValue(key));
}

float TQuorixProtocol::ResultFloat(std::string_view key) const {
    return static_cast<float>(TextToFloatDef(Results.GetValue(key), 0.0));
}

// Clamped to 0 .. min(entry count, INT_MAX - 1), since each event is one entry.
int TQuorixProtocol::StoredEventsCount() const {
    return static_cast<int>(std::clamp<int64_t>(
        ResultInt("EventsCount"), 0, std::min<int64_t>(static_cast<int64_t>(Results.Count()), INT_MAX - 1)));
}

int TQuorixProtocol::GetEventsCount() const {
    // The cached count is reused while Results' stamp and entry count are unchanged.
    if (eventsCount_.Stamp == Results.Stamp() && eventsCount_.Entries == Results.Count()) return eventsCount_.Count;
    // Events are appended in index order, so one pass over the entries finds the run of
    // present events; any stored out of order is looked up by name afterwards.
    const int stored = StoredEventsCount();
    char buf[32];
    int present = 0;
    std::string_view key = protocolevents::EventKey(buf, present);
    for (const TItemDataField& f : Results.Entries()) {
        // Example: stored 4, with events 0, 1 and 3 present. The pass reaches present 2, event 2
        // is absent, and the answer is 2; only the unbroken run from index 0 counts.
        if (present >= stored) break;
        if (f.Name == key) key = protocolevents::EventKey(buf, ++present);
    }
    // Events stored before their predecessors are missed by the pass and picked up here by name.
    while (present < stored && Results.HasName(protocolevents::EventKey(buf, present)))
        ++present;
    eventsCount_ = {Results.Stamp(), Results.Count(), present};
    return present;
}

TProtocolEvent TQuorixProtocol::GetEvent(int index) const {
    char buf[32];
    const std::string record = Results.GetValue(protocolevents::EventKey(buf, index));
    std::string_view timeText, name;
    protocolevents::SplitEventRecord(record, timeText, name);
    return {protocolevents::ParseSeconds(timeText), std::string(name)};
}

void TQuorixProtocol::VisitEvents(
    const std::function<void(int index, float time, std::string_view name)>& visit) const {
    protocolevents::ForEachEvent(Results, GetEventsCount(),
                                 [&](int i, std::string_view timeText, std::string_view name) {
                                     visit(i, protocolevents::ParseSeconds(timeText), name);
                                 });
}

int TQuorixProtocol::GetStagesCount() const {
    // Capped at INT_MAX - 1 so that EndStage's n + 1 fits in an int.
    return static_cast<int>(std::clamp<int64_t>(ResultInt("StagesCount"), 0, INT_MAX - 1));
}

void TQuorixProtocol::SetTotalMainBallsCount(int32_t count) {
    Results.SetInt("TotalMainBallsCount", count);
}

int TQuorixProtocol::GetTotalMainBallsCount() const {
    // A stored value beyond int range is clamped rather than wrapped.
    return static_cast<int>(std::clamp<int64_t>(ResultInt("TotalMainBallsCount"), INT_MIN, INT_MAX));
}

bool TQuorixProtocol::IsCancelled() const {
    // A missing entry reads as not cancelled.
    return Results.GetBool("Cancelled", false);
}

float TQuorixProtocol::GetMinimumStageTime() const {
    return ResultFloat("MinimumStageTime");
}

float TQuorixProtocol::GetMaximumStageTime() const {
    return ResultFloat("MaximumStageTime");
}

} // namespace qx
