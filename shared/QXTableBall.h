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
    bool WriteToStream(TByteStream& s) const;
    // Two passes of the program-wide generator.
    void Shuffle();
    // i must be within 0 .. Count() - 1 (std::out_of_range otherwise).
    const TBallParameters& Entry(int i) const;
};

} // namespace qx
