#pragma once
// The file name under which the viewer exports or copies a protocol: group, user and
// scenario of its list row, and the finishing time.

#include <string>
#include <string_view>

namespace qx {

// group + "_" + user + "_" + scenario + "@" + DateTimeToFileText(finishTime) + extension,
// where scenario is the list's "Category - Title". The names come from inside the
// protocol, so the result is made safe to join to a folder (SafePathComponent).
std::string ProtocolExportFileName(std::string_view group, std::string_view user, std::string_view scenario,
                                   double finishTime, std::string_view extension);

} // namespace qx
