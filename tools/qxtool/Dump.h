#pragma once
// Any file of the system as JSON: scenarios in their source form, tables, settings, the
// hand-back file and playlists.

#include "authoring/JsonValues.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace qxtool {

// A file that does not load, or a kind qxtool does not know.
class TDumpError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The kinds by name: ".qxs", ".qxp", ".tdb", ".tdc", ".tdt", ".qxl", "qx.cfg", "ct.dat";
// empty when none fits.
std::string FileKind(std::string_view path);
// path is a Windows-1251 system path. Throws TDumpError. warning (when given) is set when the
// dump of a scenario does not build the same file, as for parts the loader itself drops.
qx::authoring::TJson DumpFile(std::string_view path, std::string* warning = nullptr);

} // namespace qxtool
