/*
 * Holds the phrase table names, their colour tables, the order in which tables are used and the
 * phrase settings. These are read and written as one record whose layout depends on the file
 * version. Loading resets the order to identity, and Shuffle then permutes it in place.
 */
#include "shared/StagePhrasesCollection.h"

#include "shared/BallsCollection.h"
#include "shared/NumberUtil.h"

#include <numeric>

namespace qx {

void TStagePhrasesCollection::Clear() {
    PhraseTableNames.clear();
    PhraseColorTableNames.clear();
    PhraseOrder.clear();
    PhraseSettings.Clear();
    // Defaults are entered after clearing, so a file below version 2, which has no phrases record,
    // still ends up with every setting.
    PhraseSettings.SetValue("bTablesRandomOrder", "false");
    PhraseSettings.SetValue("iShowTime", "0");
    PhraseSettings.SetValue("iShowTimeDecreaseStep", "0");
    PhraseSettings.SetValue("iShowTimeMin", "16");
    PhraseSettings.SetValue("sFontName", "Tahoma");
    PhraseSettings.SetValue("fFontSize", "24");
    PhraseSettings.SetValue("bFontBold", "false");
    PhraseSettings.SetValue("dwFontColor", "4278190335"); // opaque blue
    PhraseSettings.SetValue("bDrawBackground", "true");
    PhraseSettings.SetValue("dwBackgroundColor", "4294967295"); // opaque white
}

void TStagePhrasesCollection::CopyFrom(const TStagePhrasesCollection& other) {
    PhraseTableNames = other.PhraseTableNames;
    PhraseColorTableNames = other.PhraseColorTableNames;
    PhraseOrder = other.PhraseOrder;
    PhraseSettings.Assign(other.PhraseSettings);
}

void TStagePhrasesCollection::LoadFromStream(TByteStream& s, int32_t fileVersion) {
    PhraseTableNames = ReadStreamStringList(s);
    // Cleared before the version test so that a version 2 or 3 record keeps no colour tables from
    // an earlier load.
    PhraseColorTableNames.clear();
    if (fileVersion >= 4) PhraseColorTableNames = ReadStreamStringList(s);
    PhraseSettings.LoadFromStream(s, "", true);
    // The order is rebuilt as 0 .. n-1 on every load, so an earlier shuffle is discarded; e.g.
    // three tables give 0, 1, 2.
    PhraseOrder.resize(PhraseTableNames.size());
    std::iota(PhraseOrder.begin(), PhraseOrder.end(), 0);
}

void TStagePhrasesCollection::SaveToStream(TByteStream& s, int32_t fileVersion) {
    WriteStreamStringList(s, PhraseTableNames);
    if (fileVersion >= 4) WriteStreamStringList(s, PhraseColorTableNames);
    PhraseSettings.SaveToStream(s, "");
}

void TStagePhrasesCollection::Shuffle() {
    ShuffleList(PhraseOrder, 0);
}

} // namespace qx
