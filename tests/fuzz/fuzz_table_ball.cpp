// One ball table record.
#include "shared/QXTableBall.h"
#include "tests/fuzz/FuzzTableRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return FuzzTableRecord<qx::TQXTableBall>(data, size,
                                             [](const qx::TQXTableBall& a, const qx::TQXTableBall& b) {
                                                 // Two ball tables agree when each of a's entries
                                                 // equals b's entry at the same index; the loop walks
                                                 // a's count only.
                                                 for (int i = 0; i < a.Count(); ++i)
                                                     if (!(a.Entry(i) == b.Entry(i))) return false;
                                                 return true;
                                             });
}
