/*
 * Reads and writes a text table record: the shared head, then one wide string per entry.
 * Reordering and resizing work on the list in place through shared list helpers.
 */
#include "shared/QXTableText.h"
#include "shared/NumberUtil.h"

namespace qx {

bool TQXTableText::ReadFromStream(TByteStream& s) {
    // Clearing first leaves the table empty when the version is refused.
    Clear();
    if (ReadStreamInt32(s) != Version) return false;
    const int32_t count = ReadHead(s);
    for (int32_t i = 0; i < count; ++i)
        entries_.push_back(ReadStreamWideString(s));
    return true;
}

bool TQXTableText::WriteToStream(TByteStream& s) const {
    WriteHead(s, Version);
    for (const std::u16string& t : entries_)
        WriteStreamWideString(s, t);
    return true;
}

void TQXTableText::Shuffle() {
    ShuffleList(entries_, 0);
}

void TQXTableText::Reorder(const std::vector<int>& indices) {
    ReorderByIndices(entries_, indices, false);
}

void TQXTableText::Resize(int n) {
    ResizeRepeating(entries_, n);
}

} // namespace qx
