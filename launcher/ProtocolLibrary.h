#pragma once
// The protocols folder as the settings dialog lists it, and copying protocols out of it.
// No widgets here.

#include "launcher/ScenarioLibrary.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qx {

// One row of the protocol grid: the three cells, and the finish time they were made from.
struct TProtocolRow {
    std::string Caption;  // "Протокол от " + finish date and time
    std::string Path;     // the file, with its folder
    std::string SortKey;  // the finish time as a number in text form
    double FinishTime = 0;

    bool SameCells(const TProtocolRow& other) const {
        return Caption == other.Caption && Path == other.Path && SortKey == other.SortKey;
    }
};

// " Протоколы (n): "
std::string ProtocolLibraryCaption(int n);

// Every "*.qxp" file of the folder that loads, newest finish first (equal times keep the
// folder's order). begin gets the number of files before any is read; step gets k after
// the k-th protocol has loaded. Unreadable files are left out.
std::vector<TProtocolRow> ListProtocolLibrary(std::string_view protocolsFolder, const std::function<void(int)>& begin,
                                              const std::function<void(int)>& step);

// Copies each protocol (empty paths skipped) into folder, keeping its date; a file
// already there is replaced only on Yes. A failed copy is told and the next follows.
// Returns the number copied.
int UnloadProtocols(const std::vector<std::string>& paths, std::string_view folder, const TLibraryPrompts& prompts);
// "Выгружено протоколов: n"
std::string UnloadedMessage(int n);

} // namespace qx
