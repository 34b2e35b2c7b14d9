#pragma once
// A text table: wide texts for ball texts, stage phrases and priming texts.

#include "shared/QXTable.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qx {

class TQXTableText : public TQXTable<TQXTableText, std::u16string> {
  public:
    static constexpr int32_t Version = 1;

    // Clear, then one record. False unless the version is exactly 1, read no further; a
    // record that runs past the data throws StreamReadError. A text longer than 65535
    // units keeps 65535 and the rest is skipped, so the record stays in step.
    bool ReadFromStream(TByteStream& s);
    bool WriteToStream(TByteStream& s) const;
    // One pass of the program-wide generator.
    void Shuffle();
    const std::vector<std::u16string>& Lines() const { return entries_; }
    // The old entries at the given indexes, in that order; indexes out of range are skipped.
    void Reorder(const std::vector<int>& indices);
    // Grows by repeating the texts in their order, or cuts from the end; empty stays empty.
    void Resize(int n);
};

} // namespace qx
