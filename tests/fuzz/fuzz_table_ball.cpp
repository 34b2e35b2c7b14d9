// One ball table record: any bytes give a table, a refusal or a read error; what was read
// is written back and read again unchanged.
#include "shared/QXTableBall.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qx::TByteStream s(data, size);
    qx::TQXTableBall t;
    try {
        if (!t.ReadFromStream(s)) return 0;
    } catch (const qx::StreamReadError&) {
        return 0;
    }
    qx::TByteStream out;
    t.WriteToStream(out);
    out.Seek(0);
    qx::TQXTableBall back;
    if (!back.ReadFromStream(out) || out.Remaining() != 0 || back.Count() != t.Count() ||
        back.RandomOrder() != t.RandomOrder())
        __builtin_trap();
    for (int i = 0; i < t.Count(); ++i)
        if (!(back.Entry(i) == t.Entry(i))) __builtin_trap();
    return 0;
}
