/*
 * Moves a file into a freedesktop trash folder and writes the matching .trashinfo record.
 * MoveToTrash makes the path absolute and asks TrashFolderFor which trash takes the file. It then
 * reserves a free name by creating the info file exclusively, and only after that renames the file
 * into files/. TrashFolderFor asks the injected TTrashSystem for devices and volume tops, so tests
 * can fake volumes. Making folders and checking who owns them always go through the real system
 * calls. The file is only ever moved by rename, so a file that cannot reach a trash on its own
 * device stays where it is.
 */
#include "shared/Trash.h"

#include "shared/FileUtil.h"
#include "shared/TextCodec.h"
#include "shared/Translate.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qx {

namespace {

// A folder this user owns (made with mode 700 when missing); never a link.
bool OwnFolder(std::string path) {
    // With a trailing "/" lstat would follow a link.
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    // An existing path makes mkdir fail with EEXIST, which is allowed here. The lstat below then
    // decides whether what exists is acceptable. Mode 700 keeps a newly made trash private.
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
    struct stat st {};
    // lstat makes a symbolic link to a folder fail S_ISDIR. A folder owned by another user is
    // refused too.
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid();
}

// The trash folder with its two subfolders, or empty.
std::string Prepared(const std::string& trash) {
    // Stops at the first folder that fails and returns empty; folders made before the failure
    // stay. trash must end with "/" for "files" and "info" to join correctly.
    if (!OwnFolder(trash) || !OwnFolder(trash + "files") || !OwnFolder(trash + "info")) return {};
    return trash;
}

std::string HomeTrash() {
    std::string data;
    // A set, non-empty XDG_DATA_HOME wins. Otherwise HOME is used, so HOME=/home/u gives
    // /home/u/.local/share/Trash/.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) data = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home) data = std::string(home) + "/.local/share";
    // A relative folder would put the trash wherever the program was started from.
    if (data.empty() || data.front() != '/') return {};
    while (data.size() > 1 && data.back() == '/') data.pop_back();
    return data + "/Trash/";
}

// The nearest existing folder at or above path.
std::string ExistingAncestor(std::string path) {
    struct stat st {};
    // Cuts off the last component until stat succeeds. For example, /home/u/.local/share/Trash/
    // with only /home/u existing steps to /home/u/.local/share/, then /home/u/.local/, then
    // /home/u/. A path with no "/" left becomes empty, which ends the loop.
    while (!path.empty() && ::stat(path.c_str(), &st) != 0) {
        const size_t slash = path.find_last_of('/', path.size() > 1 ? path.size() - 2 : 0);
        path = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    }
    return path;
}

// Letters, digits, "/" and "-_.~" are kept. Every other byte becomes %XX in upper-case hex,
// including each byte of a multi-byte UTF-8 letter; a space becomes %20.
std::string PercentEncoded(std::string_view path) {
    static const char* const hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : path) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string LocalTimeText() {
    const time_t now = ::time(nullptr);
    tm local {};
    ::localtime_r(&now, &local);
    char text[32];
    // The DeletionDate value: local time with no zone, to the second, in the form
    // YYYY-MM-DDThh:mm:ss.
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

} // namespace

TTrashSystem TTrashSystem::Real() {
    TTrashSystem s;
    s.Device = [](const std::string& fsPath, uint64_t& device) {
        struct stat st {};
        // lstat means a symbolic link is placed by its own device, not by its target's.
        if (::lstat(fsPath.c_str(), &st) != 0) return false;
        device = static_cast<uint64_t>(st.st_dev);
        return true;
    };
    // Climbs one component at a time while stat of the parent reports the same device. The first
    // parent on another device, or one that cannot be read, stops the climb. /mnt/usb/a/b on the
    // device mounted at /mnt/usb gives /mnt/usb.
    s.VolumeTop = [](const std::string& fsPath) {
        // Walk up while the parent is on the same device.
        std::string top = fsPath;
        struct stat st {};
        if (::lstat(top.c_str(), &st) != 0) return std::string();
        const dev_t device = st.st_dev;
        while (top.size() > 1) {
            const size_t slash = top.find_last_of('/', top.back() == '/' ? top.size() - 2 : std::string::npos);
            const std::string parent = slash == 0 ? std::string("/") : top.substr(0, slash);
            if (::stat(parent.c_str(), &st) != 0 || st.st_dev != device) break;
            top = parent;
        }
        while (top.size() > 1 && top.back() == '/') top.pop_back();
        return top;
    };
    return s;
}

std::string TrashFolderFor(const std::string& fsPath, const TTrashSystem& system, std::string& topDir) {
    topDir.clear();
    uint64_t fileDevice = 0;
    // A relative path, or one that Device cannot find, has no trash.
    if (fsPath.empty() || fsPath.front() != '/' || !system.Device(fsPath, fileDevice)) return {};
    const std::string home = HomeTrash();
    uint64_t homeDevice = 0;
    // The home trash may not exist yet, so its device is taken from its nearest existing ancestor.
    // A file on that device always goes to the home trash, even when a volume trash also exists.
    if (!home.empty() && system.Device(ExistingAncestor(home), homeDevice) && homeDevice == fileDevice) {
        // The data folder may not exist yet on a fresh account.
        ForceDirectories(FromFsPath(home));
        return Prepared(home);
    }
    std::string top = system.VolumeTop(fsPath);
    if (top.empty()) return {};
    // On the root volume, top becomes empty so the paths below read "/.Trash" rather than
    // "//.Trash"; topDir still reports "/".
    if (top == "/") top.clear();
    const std::string uid = std::to_string(::getuid());
    // An administrator's shared ".Trash": a real folder with the sticky bit.
    struct stat st {};
    const std::string shared = top + "/.Trash";
    // Only a real folder carrying the sticky bit counts. A link named .Trash, or a folder without
    // the bit, is passed over for .Trash-UID.
    if (::lstat(shared.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX)) {
        const std::string own = Prepared(shared + "/" + uid + "/");
        if (!own.empty()) {
            topDir = top.empty() ? "/" : top;
            return own;
        }
    }
    // Also reached when the shared .Trash/UID folder could not be prepared.
    const std::string own = Prepared(top + "/.Trash-" + uid + "/");
    if (!own.empty()) topDir = top.empty() ? "/" : top;
    return own;
}

TTrashResult MoveToTrash(std::string_view path, const TTrashSystem& system) {
    std::string fsPath = ToFsPath(path);
    if (fsPath.empty()) return TTrashResult::Failed;
    // TrashFolderFor needs an absolute path, so a relative one is joined to the current folder.
    if (fsPath.front() != '/') {
        char cwd[PATH_MAX];
        if (!::getcwd(cwd, sizeof cwd)) return TTrashResult::Failed;
        fsPath = std::string(cwd) + "/" + fsPath;
    }
    struct stat st {};
    // lstat means a link is trashed itself, not its target. A missing file fails before any trash
    // folder is made.
    if (::lstat(fsPath.c_str(), &st) != 0) return TTrashResult::Failed;
    std::string topDir;
    const std::string trash = TrashFolderFor(fsPath, system, topDir);
    if (trash.empty()) return TTrashResult::NoTrash;

    std::string shown = fsPath;
    // In a volume trash, Path is relative to the volume top: /mnt/usb/d/f.txt with topDir /mnt/usb
    // is stored as d/f.txt. The home trash and the root volume keep the absolute path.
    if (!topDir.empty() && topDir != "/") shown = fsPath.substr(topDir.size() + 1);
    const std::string name = fsPath.substr(fsPath.rfind('/') + 1);
    const std::string info = "[Trash Info]\nPath=" + PercentEncoded(shown) + "\nDeletionDate=" + LocalTimeText() + "\n";
    // The info file is made first and exclusively: it reserves the name in the trash.
    for (int n = 1; n < 10000; ++n) {
        // The first try uses the plain name and later tries append .2, .3 and so on, so a second
        // report.csv becomes report.csv.2. The loop gives up after 9999 names.
        const std::string entry = n == 1 ? name : name + "." + std::to_string(n);
        const std::string infoPath = trash + "info/" + entry + ".trashinfo";
        // O_EXCL makes creation fail when another info file already holds the name, even one made
        // at the same moment. EEXIST moves on to the next name; any other error ends the move.
        const int fd = ::open(infoPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return TTrashResult::Failed;
        }
        // A short write is only remembered here. The info file is still removed on every path that
        // fails below.
        const bool written = ::write(fd, info.data(), info.size()) == static_cast<ssize_t>(info.size());
        ::close(fd);
        if (::lstat((trash + "files/" + entry).c_str(), &st) == 0) {
            // A file left without its info file: keep it, take another name.
            ::unlink(infoPath.c_str());
            continue;
        }
        // rename works only within one file system, so this is where a move across devices ends as
        // Failed.
        if (written && ::rename(fsPath.c_str(), (trash + "files/" + entry).c_str()) == 0) return TTrashResult::Moved;
        ::unlink(infoPath.c_str());
        return TTrashResult::Failed;
    }
    // Every name up to .9999 is taken.
    return TTrashResult::Failed;
}

// Each result has its own catalogue text, under the context Trash. The text is converted to
// Windows-1251 before the quoted file name replaces %1.
std::string TrashFailureText(TTrashResult result, std::string_view path) {
    const std::string name = "\"" + ExtractFileName(path) + "\"";
    if (result == TTrashResult::NoTrash)
        return FormatText(Win1251(Translate("Trash", "Корзина для файла %1 недоступна. Файл не удалён.")), {name});
    return FormatText(Win1251(Translate("Trash", "Не удалось переместить файл %1 в корзину. Файл не удалён.")), {name});
}

} // namespace qx
