// One colour table record.
#include "shared/QXTableColor.h"
#include "tests/fuzz/FuzzTableRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Colour records are compared by their whole value lists, so both order and length have to
    // match.
    return FuzzTableRecord<qx::TQXTableColor>(
        data, size,
        [](const qx::TQXTableColor& a, const qx::TQXTableColor& b) { return a.Values() == b.Values(); });
}
