// The keyed-store container reader, with and without a key.
#include "shared/ItemData.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (const char* key : {"", "0123456789abcdef0123456789abcdef"}) {
        qx::TByteStream s(data, size);
        qx::TItemData d;
        try {
            while (s.Remaining() > 0 && d.LoadFromStream(s, key, false)) {
            }
        } catch (const qx::StreamReadError&) {
        }
        // Whatever was read must survive a round trip.
        qx::TByteStream out;
        d.SaveToStream(out, key);
        out.Seek(0);
        qx::TItemData back;
        if (!d.IsEmpty() && (!back.LoadFromStream(out, key, true) || back.Count() != d.Count())) __builtin_trap();
    }
    return 0;
}
