#pragma once
// What the desktop does for the launcher: showing a folder in the file browser.

#include <string_view>

namespace qx {

// Creates the folder with its missing parents, then asks the desktop to show it.
// An empty text opens nothing.
void OpenFolderInShell(std::string_view folder);

} // namespace qx
