/*
 * Reads and writes a ball-set record and its string lists through the stream primitives.
 * LoadFromStream and SaveToStream visit the fields in one fixed order, which is the record layout,
 * so the two must change together. A list is a 32-bit count followed by that many strings. Clear
 * and CopyFrom reuse default construction and assignment.
 */
#include "shared/BallsCollection.h"

#include "shared/StreamIO.h"

namespace qx {

std::vector<std::string> ReadStreamStringList(TByteStream& s) {
    const int32_t count = ReadStreamInt32(s);
    std::vector<std::string> list;
    // A count of 0 or below skips the loop; each string read throws StreamReadError once the data
    // runs out, so the list grows only as far as the data reaches.
    for (int32_t i = 0; i < count; ++i)
        list.push_back(ReadStreamString(s));
    return list;
}

void WriteStreamStringList(TByteStream& s, const std::vector<std::string>& list) {
    WriteStreamInt32(s, static_cast<int32_t>(list.size()));
    for (const std::string& text : list)
        WriteStreamString(s, text);
}

void TBallsCollection::Clear() {
    *this = TBallsCollection();
}

void TBallsCollection::CopyFrom(const TBallsCollection& other) {
    *this = other;
}

void TBallsCollection::LoadFromStream(TByteStream& s) {
    GroupKind = ReadStreamByte(s);
    TableList = ReadStreamStringList(s);
    RandomOrder = ReadStreamByte(s);
    TextTable = ReadStreamString(s);
    ExcludeMainTexts = ReadStreamByte(s);
    ColorTable = ReadStreamString(s);
    ExcludeMainTextColors = ReadStreamByte(s);
    TextColorDiffers = ReadStreamByte(s);
    SecondColorTable = ReadStreamString(s);
    ExcludeMainBallColors = ReadStreamByte(s);
    SpareFlag = ReadStreamByte(s);
}

void TBallsCollection::SaveToStream(TByteStream& s) const {
    WriteStreamByte(s, GroupKind);
    WriteStreamStringList(s, TableList);
    WriteStreamByte(s, RandomOrder);
    WriteStreamString(s, TextTable);
    WriteStreamByte(s, ExcludeMainTexts);
    WriteStreamString(s, ColorTable);
    WriteStreamByte(s, ExcludeMainTextColors);
    WriteStreamByte(s, TextColorDiffers);
    WriteStreamString(s, SecondColorTable);
    WriteStreamByte(s, ExcludeMainBallColors);
    WriteStreamByte(s, SpareFlag);
}

} // namespace qx
