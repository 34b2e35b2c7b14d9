#pragma once
// Names of the files the system writes out under names taken from inside its files:
// protocol copies and reports (group, user, scenario and finishing time) and exported
// tables. One function makes them all.

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace qx {

// The longest file name (not path) the usual Linux file systems take, in UTF-8 bytes.
inline constexpr size_t MaxFileNameBytes = 255;

// parts joined by "_", then tail. Control characters and "/" become "_" and a leading "."
// or "-" becomes "_", so the name is a plain visible file of the folder it is joined to.
// When the name would exceed MaxFileNameBytes in UTF-8, the longest parts are shortened
// (never the tail, which holds the date, time and extension).
std::string OutputFileName(const std::vector<std::string_view>& parts, std::string_view tail);

// group + "_" + user + "_" + scenario + "@" + DateTimeToFileText(finishTime) + extension,
// where scenario is the list's "Category - Title"; counter > 1 adds " (counter)" before
// the extension.
std::string ProtocolExportFileName(std::string_view group, std::string_view user, std::string_view scenario,
                                   double finishTime, std::string_view extension, int counter = 1);

// The names of one export: a protocol whose name an earlier protocol of the same export
// took (same group, user, scenario and finishing second) gets the next counter.
class TExportNames {
public:
    std::string Next(std::string_view group, std::string_view user, std::string_view scenario, double finishTime,
                     std::string_view extension);

private:
    std::set<std::string> used_;
};

} // namespace qx
