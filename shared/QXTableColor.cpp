/*
 * Reads and writes a colour table record: the shared head, then one 32-bit system colour per
 * entry. An entry becomes ARGB only when it is asked for.
 */
#include "shared/QXTableColor.h"
#include "shared/NumberUtil.h"
#include "shared/Colors.h"

namespace qx {

bool TQXTableColor::ReadFromStream(TByteStream& s) {
    Clear();
    if (ReadStreamInt32(s) != Version) return false;
    const int32_t count = ReadHead(s);
    for (int32_t i = 0; i < count; ++i)
        entries_.push_back(static_cast<uint32_t>(ReadStreamInt32(s)));
    return true;
}

bool TQXTableColor::WriteToStream(TByteStream& s) const {
    WriteHead(s, Version);
    for (uint32_t c : entries_)
        WriteStreamInt32(s, static_cast<int32_t>(c));
    return true;
}

void TQXTableColor::Shuffle() {
    ShuffleList(entries_, 1);
}

uint32_t TQXTableColor::Color(int i) const {
    // An index out of range gives 0 rather than throwing.
    if (i < 0 || i >= Count()) return 0;
    return SystemColorToArgb(entries_[static_cast<size_t>(i)]);
}

} // namespace qx
