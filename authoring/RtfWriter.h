#pragma once
// A plain description text as the small rich-text document the catalogue shows.

#include <string>
#include <string_view>

namespace qxtool {

// cp1251 plain text (lines split at LF, CR LF or CR) to an RTF document in code page 1251:
// one paragraph per line, Tahoma 10 pt, letters beyond ASCII as \'hh.
std::string PlainTextToRtf(std::string_view cp1251);

} // namespace qxtool
