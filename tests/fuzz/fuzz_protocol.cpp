// The protocol file reader, and every figure and report read from what it loaded.
#include "shared/TextUtil.h"
#include "shared/ProtocolEventRecords.h"
#include "shared/QuorixProtocol.h"

#include <cstdint>

// A refused load must leave the protocol empty, with no result rows and no user name, so a failed
// read leaves nothing half-filled behind for the caller.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qx::TQuorixProtocol p;
    if (!p.LoadFromBytes(data, size)) {
        if (!p.Results.IsEmpty() || !p.UserName.empty()) __builtin_trap();
        return 0;
    }
    const int events = p.GetEventsCount();
    // The event count has to lie between 0 and the number of result rows, because the events are
    // walked out of those same rows just below.
    if (events < 0 || static_cast<size_t>(events) > p.Results.Count()) __builtin_trap();
    // The fast walk and the look-up by index must see the same events.
    qx::protocolevents::ForEachEvent(p.Results, events, [&](int i, std::string_view, std::string_view name) {
        if (p.GetEvent(i).Name != name) __builtin_trap();
        // TTextFields splits the name at '_' once, and each of its first five fields must equal
        // what GetField yields for the same index.
        const qx::protocolevents::TTextFields f(name, '_');
        for (int k = 0; k < 5; ++k)
            if (f[k] != qx::GetField(name, "_", "", k)) __builtin_trap();
    });
    // Each figure's result is dropped: these calls only have to survive whatever the loader
    // accepted, including odd counts and empty stages.
    p.GetClicksCount();
    p.GetCorrectClicksCount();
    p.GetUserSoundsCount();
    p.GetCorrectUserSoundsCount();
    p.HasErrors();
    p.GetAccuracy(true);
    p.GetAccuracy(false);
    p.GetViewedBallsCount();
    p.GetMinimumViewedBallsCount();
    p.GetMinimumStageTime();
    p.GetMaximumStageTime();
    p.GetAverageStageTime();
    for (bool correct : {true, false}) {
        p.GetMinimumClickTime(correct);
        p.GetAverageClickTime(correct);
        p.GetMaximumClickTime(correct);
    }
    p.GetMissedClicksShare();
    p.GetMeanClickInterval();
    p.GetHarmonicClickInterval();
    p.IsLastStageCompleted();
    p.GetTotalMainBallsCount();
    p.IsCancelled();
    // Kept so the reloaded protocol's report can be compared with it, text for text.
    const std::string report = p.CsvReport();

    // What was loaded saves and loads back to the same protocol.
    const std::vector<uint8_t> saved = p.SaveToBytes();
    qx::TQuorixProtocol back;
    if (!back.LoadFromBytes(saved.data(), saved.size())) __builtin_trap();
    if (back.Results.Count() != p.Results.Count() || back.Parameters.Count() != p.Parameters.Count() ||
        back.UserName != p.UserName || back.CsvReport() != report)
        __builtin_trap();
    return 0;
}
