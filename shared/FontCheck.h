#pragma once
// Whether a font family is installed, by exact family name (no substitution).

#include <string>

namespace qx {

// name is an 8-bit system text.
bool IsFontInstalled(const std::string& name);

// Makes the fonts of /usr/share/wine/fonts (a Tahoma with Cyrillic) known to fontconfig
// when that folder exists. Call once at program start.
void RegisterExtraFontFolders();

} // namespace qx
