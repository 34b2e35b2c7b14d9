#pragma once
// What the desktop does for the launcher: showing a folder in the file browser and
// moving files to the trash.

#include <string_view>

namespace qx {

// Creates the folder with its missing parents, then asks the desktop (xdg-open) to show
// it. False when no program is set up to show folders (xdg-mime names none for
// inode/directory) or xdg-open cannot start; an empty text opens nothing and is no failure.
bool OpenFolderInShell(std::string_view folder);

// Moves the file to the user's trash (freedesktop.org layout); true when it went there.
bool DeleteToRecycleBin(std::string_view path);

} // namespace qx
