/*
 * Reads and writes the ball table's one record. After the shared head, each ball is its two
 * colours, its text and, in version 2 only, a 16-bit key. The version read is kept, so the record
 * can be written back in the same layout.
 */
#include "shared/QXTableBall.h"
#include "shared/NumberUtil.h"

namespace qx {

bool TQXTableBall::ReadFromStream(TByteStream& s) {
    // Clearing first leaves the table empty when the version is refused.
    Clear();
    const int32_t version = ReadStreamInt32(s);
    if (version > Version) return false;
    recordVersion_ = version;
    const int32_t count = ReadHead(s);
    for (int32_t i = 0; i < count; ++i) {
        TBallParameters p;
        p.BallColor = static_cast<uint32_t>(ReadStreamInt32(s));
        p.TextColor = static_cast<uint32_t>(ReadStreamInt32(s));
        p.Text = ReadStreamWideString(s);
        // Older records carry no key, so Key keeps its default 0.
        if (version == 2) p.Key = ReadStreamInt16(s);
        entries_.push_back(std::move(p));
    }
    return true;
}

bool TQXTableBall::WriteToStream(TByteStream& s) const { return WriteToStream(s, Version); }

// Writing version 1 drops every Key, and reading that record back gives 0 for each.
bool TQXTableBall::WriteToStream(TByteStream& s, int32_t version) const {
    WriteHead(s, version);
    for (const TBallParameters& p : entries_) {
        WriteStreamInt32(s, static_cast<int32_t>(p.BallColor));
        WriteStreamInt32(s, static_cast<int32_t>(p.TextColor));
        WriteStreamWideString(s, p.Text);
        if (version == 2) WriteStreamInt16(s, p.Key);
    }
    return true;
}

void TQXTableBall::Shuffle() {
    ShuffleList(entries_, 1);
}

const TBallParameters& TQXTableBall::Entry(int i) const {
    return entries_.at(static_cast<size_t>(i));
}

} // namespace qx
