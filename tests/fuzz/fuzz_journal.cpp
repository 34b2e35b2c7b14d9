// The training journal: any bytes read up to a whole record and no further; reading only
// those bytes again gives the same protocol, and the recovered protocol saves and loads.
#include "shared/TrainingJournal.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qx::TJournalContents c;
    if (!qx::ReadJournal(data, size, c)) return 0;
    if (c.WholeBytes > size) __builtin_trap();
    qx::TJournalContents again;
    if (!qx::ReadJournal(data, c.WholeBytes, again) || again.Batches != c.Batches ||
        again.Protocol.Results.Entries() != c.Protocol.Results.Entries())
        __builtin_trap();
    qx::FinishRecoveredProtocol(c);
    const std::vector<uint8_t> bytes = c.Protocol.SaveToBytes();
    qx::TQuorixProtocol back;
    if (!back.LoadFromBytes(bytes.data(), bytes.size()) || !back.IsCancelled()) __builtin_trap();
    return 0;
}
