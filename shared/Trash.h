#pragma once
// Moving files to the desktop's trash by the freedesktop.org trash rules: the home trash
// ($XDG_DATA_HOME/Trash) for files on the home trash's volume, else the trash at the top
// of the file's own volume (".Trash/UID" when the administrator made a valid ".Trash",
// else ".Trash-UID"). A file is never moved anywhere else: when no trash can take it,
// nothing happens and the caller says so.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace qx {

enum class TTrashResult { Moved, NoTrash, Failed };

// How the trash sees the file system; the real one asks the system, tests fake volumes.
struct TTrashSystem {
    // The volume (device) a path lies on; false when the path does not exist.
    std::function<bool(const std::string& fsPath, uint64_t& device)> Device;
    // The top folder of the volume a path lies on (its mount point).
    std::function<std::string(const std::string& fsPath)> VolumeTop;
    static TTrashSystem Real();
};

// The trash folder (holding files/ and info/, ending with "/") that takes the file at
// fsPath (absolute, UTF-8), made when missing; empty when there is none. topDir is set to
// the volume top for a volume trash (the info file's Path is relative to it), else emptied.
std::string TrashFolderFor(const std::string& fsPath, const TTrashSystem& system, std::string& topDir);

// Moves the file (8-bit system path) to its trash with the info file that lets the
// desktop restore it.
TTrashResult MoveToTrash(std::string_view path, const TTrashSystem& system = TTrashSystem::Real());

// What the programs tell the user when a file could not go to the trash (Windows-1251).
std::string TrashFailureText(TTrashResult result, std::string_view path);

} // namespace qx
