#pragma once
// A ball table: complete balls (ball colour, text colour, text, answer key).

#include "shared/QXTable.h"

#include <cstdint>
#include <string>

namespace qx {

struct TBallParameters {
    uint32_t BallColor = 0; // system colour value (red in the low byte)
    uint32_t TextColor = 0;
    std::u16string Text;
    // Virtual-key code of the answer; 0 none; NoResponseKey for "no response".
    int16_t Key = 0;

    bool operator==(const TBallParameters&) const = default;
};

class TQXTableBall : public TQXTable<TQXTableBall, TBallParameters> {
  public:
    static constexpr int32_t Version = 2;

    // Clear, then one record. False for a version above 2, read no further; a record that
    // runs past the data throws StreamReadError.
    bool ReadFromStream(TByteStream& s);
    // A record of the current version (a table file).
    bool WriteToStream(TByteStream& s) const;
    // A record of the given version; versions below 2 carry no keys.
    bool WriteToStream(TByteStream& s, int32_t version) const;
    // The version of the record read, Version for a table made here. A scenario writes its
    // embedded tables back in the versions they came in.
    int32_t RecordVersion() const { return recordVersion_; }
    void SetRecordVersion(int32_t version) { recordVersion_ = version; }
    // Two passes of the program-wide generator.
    void Shuffle();
    // i must be within 0 .. Count() - 1 (std::out_of_range otherwise).
    const TBallParameters& Entry(int i) const;

  private:
    int32_t recordVersion_ = Version;
};

} // namespace qx
