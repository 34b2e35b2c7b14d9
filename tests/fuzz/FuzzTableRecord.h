#pragma once
// The shared body of the table record fuzz targets: any bytes give a table, a refusal or
// a read error; what was read is written back and read again unchanged.

#include "shared/ByteStream.h"

#include <cstddef>
#include <cstdint>

template <typename Table, typename SameEntries>
int FuzzTableRecord(const uint8_t* data, size_t size, SameEntries sameEntries) {
    qx::TByteStream s(data, size);
    Table t;
    try {
        if (!t.ReadFromStream(s)) return 0;
    } catch (const qx::StreamReadError&) {
        return 0;
    }
    qx::TByteStream out;
    t.WriteToStream(out);
    out.Seek(0);
    Table back;
    if (!back.ReadFromStream(out) || out.Remaining() != 0 || back.Count() != t.Count() ||
        back.RandomOrder() != t.RandomOrder() || !sameEntries(back, t))
        __builtin_trap();
    return 0;
}
