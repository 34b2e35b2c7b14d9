#pragma once
// How one ball set of a scenario is made: from whole ball tables, or from a text table
// and a colour table, with the exclusions the dummy set applies against the main set.

#include "shared/ByteStream.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qx {

class TBallsCollection {
  public:
    // The member defaults are the state after Clear.
    TBallsCollection() = default;

    // Only exactly 1 means ball tables; any other value means text and colour tables.
    uint8_t GroupKind = 0;
    std::vector<std::string> TableList;
    // The flags are bytes as stored: any value but 0 means on, and is written back as read.
    uint8_t RandomOrder = 0;
    std::string TextTable;
    uint8_t ExcludeMainTexts = 1;
    std::string ColorTable;
    uint8_t ExcludeMainTextColors = 0;
    uint8_t TextColorDiffers = 0;
    std::string SecondColorTable; // kept and copied; nothing reads it
    uint8_t ExcludeMainBallColors = 0;
    uint8_t SpareFlag = 0; // kept and copied; nothing reads it

    bool UsesBallTables() const { return GroupKind == 1; }

    void Clear();
    void CopyFrom(const TBallsCollection& other);
    // One record at the stream's position; a record that runs past the data throws
    // StreamReadError. A negative table count means no tables.
    void LoadFromStream(TByteStream& s);
    void SaveToStream(TByteStream& s) const;
};

// A 32-bit count, then that many texts. A negative count means none; texts are read one
// by one, so a count is never trusted beyond the bytes that exist.
std::vector<std::string> ReadStreamStringList(TByteStream& s);
void WriteStreamStringList(TByteStream& s, const std::vector<std::string>& list);

} // namespace qx
