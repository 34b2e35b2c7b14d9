#pragma once
// Whether the fonts a scenario names can be had: by exact family name, and as fontconfig
// gives them to the training program (a family or its alias, not an unrelated default).

#include <string>

namespace qx {

// name is an 8-bit system text.
bool IsFontInstalled(const std::string& name);

// True when texts in the family show in it or in a font the system sets in its place by
// name (Arial in Liberation Sans); false when fontconfig can only fall back to the default
// of a generic family. name is an 8-bit system text.
bool IsFontAvailable(const std::string& name);

// The font file fontconfig gives for a bold face of the family (UTF-8), as the training
// opens its texts; synthesiseBold tells whether that face is regular, so bold has to be drawn.
std::string BoldFontFile(const std::string& familyUtf8, bool* synthesiseBold = nullptr);

// Makes the fonts of /usr/share/wine/fonts (a Tahoma with Cyrillic) known to fontconfig
// when that folder exists. Call once at program start.
void RegisterExtraFontFolders();

} // namespace qx
