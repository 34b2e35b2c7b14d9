#pragma once
// The phrases shown between stages: which text tables they come from, the colour tables
// matched to them, the order in which the tables are used, and the phrase parameters.

#include "shared/ByteStream.h"
#include "shared/ItemData.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qx {

class TStagePhrasesCollection {
  public:
    TStagePhrasesCollection() { Clear(); }

    std::vector<std::string> PhraseTableNames;
    // Matched to PhraseTableNames by index modulo this list's length; may be empty.
    std::vector<std::string> PhraseColorTableNames;
    // 0 .. count - 1 of PhraseTableNames after loading, possibly shuffled.
    std::vector<int> PhraseOrder;
    TItemData PhraseSettings;

    // Empties the lists and enters the phrase defaults that files below version 2 keep.
    void Clear();
    void CopyFrom(const TStagePhrasesCollection& other);
    // One phrases record of a file of the given version; a record that runs past the data
    // throws StreamReadError.
    void LoadFromStream(TByteStream& s, int32_t fileVersion);
    // Writes the record of that version (the settings container clears its Modified flag).
    void SaveToStream(TByteStream& s, int32_t fileVersion);
    // One Fisher-Yates pass over PhraseOrder.
    void Shuffle();
};

} // namespace qx
