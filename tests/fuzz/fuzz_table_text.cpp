// One text table record.
#include "shared/QXTableText.h"
#include "tests/fuzz/FuzzTableRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Text records match when their line lists compare equal, with every line in the same order.
    return FuzzTableRecord<qx::TQXTableText>(
        data, size,
        [](const qx::TQXTableText& a, const qx::TQXTableText& b) { return a.Lines() == b.Lines(); });
}
