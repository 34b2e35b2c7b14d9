#pragma once
// A colour table: system colour values, handed out as opaque ARGB.

#include "shared/QXTable.h"

#include <cstdint>

namespace qx {

class TQXTableColor : public TQXTable<TQXTableColor, uint32_t> {
  public:
    static constexpr int32_t Version = 1;

    // Clear, then one record. False unless the version is exactly 1, read no further; a
    // record that runs past the data throws StreamReadError.
    bool ReadFromStream(TByteStream& s);
    bool WriteToStream(TByteStream& s) const;
    // Two passes of the program-wide generator.
    void Shuffle();
    // Entry i as opaque ARGB; 0 when i is out of range.
    uint32_t Color(int i) const;
    // The stored system colour values.
    const std::vector<uint32_t>& Values() const { return entries_; }
};

} // namespace qx
