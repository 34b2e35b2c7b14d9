#pragma once
// The record of one training: who trained which scenario and when, the parameters in
// force, the time-ordered events and the balls of every stage. The training program
// fills and saves it; the launcher and the viewer load it and read figures from it.

#include "shared/ItemData.h"
#include "shared/FileUtil.h"
#include "shared/LoadError.h"
#include "shared/StageBallRecord.h"
#include "shared/ProtocolEvent.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qx {

// A text cell of the reports: a text a spreadsheet would run as a formula gets an
// apostrophe in front; one holding the separator, a quote or a line break is quoted.
std::string ReportTextCell(std::string_view text);

namespace protocolevents {
struct TEventDigest;
}

struct TProtocolEvent {
    float Time = 0; // training time in seconds
    std::string Name;
};

class TQuorixProtocol {
  public:
    static constexpr int32_t FileVersion = 1;

    std::string ScenarioCategory;
    std::string ScenarioName;
    std::string UserName;
    std::string GroupName;
    double StartTime = 0;
    double FinishTime = 0;
    TItemData Parameters;
    TItemData Results;
    // Name (no folder) of the last SaveToFolder; not part of the file.
    std::string FileName;
    // A store whose container was complete but did not read (checksum, size or magic):
    // the load goes on with that store empty. Not part of the file.
    bool ParametersDamaged = false;
    bool ResultsDamaged = false;

    TQuorixProtocol() { Clear(); }

    void Clear();

    // ---- File ----------------------------------------------------------------------
    // The file image of the protocol.
    std::vector<uint8_t> SaveToBytes();
    // Atomic: a failed save leaves any earlier file in place and says why.
    TSaveResult SaveToFile(std::string_view path);
    // Creates the folder, names the file from user, scenario, start time and machine
    // (the MD5 digest of them). Never replaces a file: when that name is taken the digest
    // gets a counter, "-2", "-3" and so on up to MaxNameCounter.
    TSaveResult SaveToFolder(std::string_view folder);
    // The same under a name taken earlier (BaseFileName of another moment or program).
    TSaveResult SaveToFolder(std::string_view folder, std::string_view baseName);
    // The file name SaveToFolder starts from, without counter and extension.
    std::string BaseFileName() const;
    static constexpr int MaxNameCounter = 9999;
    const std::string& GetFileName() const { return FileName; }
    // False (and the protocol left empty) for a missing file, a version other than 1,
    // or data that ends before the layout does.
    bool LoadFromFile(std::string_view path) { return !Load(path); }
    // The same, with the reason a file does not load.
    TLoadError Load(std::string_view path);
    // Above this size the head is checked before the file is read whole.
    static constexpr int64_t HeadFirstSize = int64_t{1} << 20;
    bool LoadFromBytes(const uint8_t* data, size_t size) { return !LoadBytes(data, size); }
    TLoadError LoadBytes(const uint8_t* data, size_t size);
    // A stable number for the file system that holds the running program; a digest,
    // so no serial number shows through.
    static std::string MachineTag();

    // ---- Recording -----------------------------------------------------------------
    void AddEvent(const TEvent& event, float time);
    // An event text as stored; recorders build a TEvent instead.
    void AddEvent(std::string_view name, float time);
    void BeginStage(float time);
    void EndStage(float stageTime, float time);
    void AddStageBall(const TStageBallInfo& ball);
    // The colours and the content of a ball picked wrongly, under the current stage.
    void AddIncorrectBall(int32_t ballNumber, uint32_t bodyColor, uint32_t textColor,
                          std::u16string_view text);

    // ---- Plain reads ---------------------------------------------------------------
    // The stored count, cut at the first event record that is missing: a damaged count
    // never sends a walk on through records that do not exist.
    int GetEventsCount() const;
    // Callers ask for indexes below GetEventsCount; others read as an empty event.
    TProtocolEvent GetEvent(int index) const;
    // Every event in index order, as GetEvent gives them, without a look-up per event:
    // for callers that walk all events, such as a repaint.
    void VisitEvents(const std::function<void(int index, float time, std::string_view name)>& visit) const;
    int GetStagesCount() const;
    // A stage's balls as recorded: the count (a damaged one is cut at the records that can
    // exist), each ball decoded with its text, and a ball picked wrongly.
    int64_t GetStageBallsCount(int64_t stage) const;
    TStageBallInfo GetStageBall(int64_t stage, int64_t ball) const;
    TIncorrectBallInfo GetIncorrectBall(int64_t stage, int64_t number) const;
    void SetTotalMainBallsCount(int32_t count);
    int GetTotalMainBallsCount() const;
    bool IsCancelled() const;

    // ---- Statistics -------------------------------------------------------------------
    // Each is one walk over the events. The events are parsed once and kept until Results
    // changes, since the viewer asks for every figure on every repaint; so even these
    // const reads must not run on one protocol from two threads at once.
    int GetClicksCount() const;
    int GetCorrectClicksCount() const;
    int GetUserSoundsCount() const;
    int GetCorrectUserSoundsCount() const;
    bool HasErrors() const;
    float GetAccuracy(bool applyViewedMinimum) const;
    int GetViewedBallsCount() const;
    int GetMinimumViewedBallsCount() const;
    float GetMinimumStageTime() const;
    float GetMaximumStageTime() const;
    float GetAverageStageTime() const;
    float GetMinimumClickTime(bool correct) const;
    float GetAverageClickTime(bool correct) const;
    float GetMaximumClickTime(bool correct) const;
    float GetMissedClicksShare() const;
    float GetMeanClickInterval() const;
    float GetHarmonicClickInterval() const;
    bool IsLastStageCompleted() const;

    // ---- Report ----------------------------------------------------------------------
    // The semicolon-separated report (Windows-1251, CR LF). False when it cannot be written.
    bool ExportToCsv(std::string_view path) const;
    std::string CsvReport() const;

  private:
    int StoredEventsCount() const;
    int64_t ResultInt(std::string_view key) const;
    float ResultFloat(std::string_view key) const;
    int MainBallsOfStage(int64_t stage) const;
    const protocolevents::TEventDigest& Digest() const;

    mutable std::shared_ptr<const protocolevents::TEventDigest> digest_;
    struct TEventsCountCache {
        uint64_t Stamp = 0;
        size_t Entries = 0;
        int Count = 0;
    };
    mutable TEventsCountCache eventsCount_;
};

} // namespace qx
