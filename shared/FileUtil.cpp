/*
 * Reads, writes, lists and moves files whose paths are 8-bit system texts, converting each path to
 * UTF-8 just before the POSIX call. Every write goes through a temporary file beside its target.
 * WriteTemporary creates and fills it, CloseTemporary closes it (with fsync when asked), and
 * PutInPlace renames it over or next to the target. WriteFileAtomicWith runs these three in that
 * order, while TAtomicFileBatch skips the per-file fsync and does one syncfs per folder in Flush
 * before any rename. Temporaries left by interrupted saves are swept once per folder per process,
 * and listing is built on ListFilesStamped.
 */
#include "shared/FileUtil.h"

#include "shared/StreamIO.h"
#include "shared/TextCodec.h"
#include "shared/TextUtil.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <fstream>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <ctime>
#include <unistd.h>
#include <algorithm>
#include <mutex>
#include <unordered_set>

namespace qx {

// An empty path stays empty, so it is never turned into the root "/".
std::string WithTrailingSlash(std::string_view path) {
    std::string out(path);
    if (!out.empty() && out.back() != '/') out += '/';
    return out;
}

// The part after the last "/", or the whole path when there is none: "a/b.txt" gives "b.txt" and
// "a/" gives "".
std::string ExtractFileName(std::string_view path) {
    const size_t p = path.rfind('/');
    return std::string(p == std::string_view::npos ? path : path.substr(p + 1));
}

// The slash is kept: "a/b.txt" gives "a/", and "b.txt" gives "".
std::string ExtractFileDir(std::string_view path) {
    const size_t p = path.rfind('/');
    return p == std::string_view::npos ? std::string() : std::string(path.substr(0, p + 1));
}

// A dot before the last slash belongs to a folder, so "dir.x/name" is returned unchanged, while
// "dir/a.b.c" gives "dir/a.b".
std::string PathWithoutExtension(std::string_view path) {
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return std::string(path);
    return std::string(path.substr(0, dot));
}

std::string FileNameWithoutExtension(std::string_view path) { return PathWithoutExtension(ExtractFileName(path)); }

// Only the name part is searched, so a dot in a folder is ignored: "a.b/c" gives "" and
// "d/x.tar.gz" gives ".gz".
std::string ExtractFileExt(std::string_view path) {
    const std::string name = ExtractFileName(path);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

// Slashes and NUL bytes become "_". After that, "." and ".." become "_" and "__", so the result
// names neither the folder itself nor its parent.
std::string SafePathComponent(std::string_view name) {
    std::string out;
    for (char c : name) out += (c == '/' || c == '\0') ? '_' : c;
    if (out == "." || out == "..") out.assign(out.size(), '_');
    return out;
}

std::string ToFsPath(std::string_view cp1251Path) { return Cp1251ToUtf8(cp1251Path); }
std::string FromFsPath(std::string_view utf8Path, bool* ok) { return Utf8ToCp1251(utf8Path, ok); }

namespace {

// HOME comes first, then the passwd entry of the real user. The result is empty when neither gives
// a non-empty folder.
std::string HomeFolderUtf8() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    // The three programs start in different folders; never fall back to a relative path.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
    return {};
}

// XDG_DOCUMENTS_DIR from user-dirs.dirs, with $HOME expanded; empty when not set there.
std::string XdgDocumentsFromConfig(const std::string& home) {
    // The configuration folder is XDG_CONFIG_HOME, or home + "/.config" when that is unset or
    // empty.
    std::string config;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) config = xdg;
    else config = home + "/.config";
    std::ifstream in(config + "/user-dirs.dirs");
    std::string line;
    while (std::getline(in, line)) {
        const std::string key = "XDG_DOCUMENTS_DIR=";
        // Only lines starting with the key count, so commented-out lines are skipped. The first
        // matching line decides the result.
        if (line.rfind(key, 0) != 0) continue;
        std::string v = line.substr(key.size());
        // Surrounding quotes are dropped and a leading $HOME is expanded: "\"$HOME/Docs\"" gives
        // home + "/Docs".
        if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
        if (v.rfind("$HOME", 0) == 0) v = home + v.substr(5);
        // A value that is still not absolute after expansion makes the whole lookup empty.
        // Trailing slashes are then trimmed, except for a lone "/".
        if (v.empty() || v.front() != '/') return {};
        while (v.size() > 1 && v.back() == '/') v.pop_back();
        return v;
    }
    return {};
}

} // namespace

// Empty when no home folder is known. A home of "/" yields "/Documents" rather than "//Documents".
// The UTF-8 result is converted back to an 8-bit text.
std::string GetSharedDocumentsFolder() {
    const std::string home = HomeFolderUtf8();
    if (home.empty()) return {};
    std::string docs = XdgDocumentsFromConfig(home);
    if (docs.empty()) docs = (home == "/" ? std::string() : home) + "/Documents";
    return FromFsPath(docs);
}

// stat follows symbolic links, so a link to a regular file counts as a file. An empty path is
// false without a system call.
bool FileExists(std::string_view path) {
    struct stat st {};
    return !path.empty() && ::stat(ToFsPath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirectoryExists(std::string_view path) {
    struct stat st {};
    return !path.empty() && ::stat(ToFsPath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Trailing slashes are removed except from a lone "/". Then each prefix ending before a slash, and
// finally the whole path, is created: "/a/b" tries "/a" and then "/a/b".
bool ForceDirectories(std::string_view path) {
    std::string p = ToFsPath(path);
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    if (p.empty()) return false;
    // Starting at 1 means a leading "/" is never tried as an empty prefix.
    for (size_t i = 1; i <= p.size(); ++i) {
        if (i != p.size() && p[i] != '/') continue;
        const std::string part = p.substr(0, i);
        // EEXIST is accepted at every step, so the final stat decides whether a folder really
        // stands at the path.
        if (::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) return false;
    }
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Fills out only when it returns Ok; otherwise out is left empty. When it returns Failed,
// systemError holds errno, EISDIR for a folder, or 0 for another non-regular file. systemError may
// be null.
TReadStatus ReadFileBounded(std::string_view path, std::vector<uint8_t>& out, int64_t maxSize, int* systemError) {
    out.clear();
    int unused = 0;
    int& error = systemError ? *systemError : unused;
    error = 0;
    const int fd = ::open(ToFsPath(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return TReadStatus::Failed;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = S_ISDIR(st.st_mode) ? EISDIR : 0;
        ::close(fd);
        return TReadStatus::Failed;
    }
    // The measured size is checked first, so an oversized file is rejected without reading any of
    // it.
    if (st.st_size > maxSize) {
        ::close(fd);
        return TReadStatus::TooLarge;
    }
    out.reserve(static_cast<size_t>(st.st_size));
    uint8_t buf[65536];
    TReadStatus status = TReadStatus::Ok;
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) break;
        // The file may have grown since it was measured.
        if (n < 0 || static_cast<int64_t>(out.size()) + n > maxSize) {
            if (n < 0) error = errno;
            status = n < 0 ? TReadStatus::Failed : TReadStatus::TooLarge;
            out.clear();
            break;
        }
        out.insert(out.end(), buf, buf + n);
    }
    ::close(fd);
    return status;
}

// The limit is shown in whole MiB, rounded down by integer division.
std::string TooLargeText(int64_t maxSize, std::string_view kind) {
    return "larger than " + std::to_string(maxSize / filelimits::MiB) + " MiB, the most a " + std::string(kind) +
           " may be";
}

// The size test avoids reading large files. The bound passed to ReadWholeFile also catches a file
// that grows between the two calls.
std::string ReadWholeFileAsText(std::string_view path) {
    const int64_t size = GetFileSize(path);
    if (size < 0 || size > MaxStoredTextLength) return {};
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, bytes, MaxStoredTextLength)) return {};
    return std::string(bytes.begin(), bytes.end());
}

// Returns -1 for an empty path, a missing entry, or anything that is not a regular file. Symbolic
// links are followed.
int64_t GetFileSize(std::string_view path) {
    struct stat st {};
    if (path.empty() || ::stat(ToFsPath(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return static_cast<int64_t>(st.st_size);
}

namespace {

// Temporary names have the form <name>.tmp-XXXXXX, which RemoveStaleTemporaries recognises by the
// mark at this fixed distance from the end.
constexpr std::string_view TemporaryMark = ".tmp-";
constexpr size_t TemporarySuffixSize = 6; // mkstemp's XXXXXX

// The file a path finally names when it is a (chain of) symbolic link(s); the path itself
// otherwise. A dangling link is followed too, so the save creates the link's target.
std::string FollowLinks(std::string path) {
    // Follows at most 40 links, then returns the path reached so far. A relative link is resolved
    // against the link's own folder: "d/x" pointing to "../y" becomes "d/../y".
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        // A size of 0 gets a 4096-byte buffer. The extra byte shows truncation, in which case the
        // unresolved path is returned.
        std::string link(static_cast<size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
        const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
        if (n <= 0 || static_cast<size_t>(n) >= link.size()) return path;
        link.resize(static_cast<size_t>(n));
        if (link.front() == '/') {
            path = link;
        } else {
            const size_t slash = path.rfind('/');
            path = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + link;
        }
    }
    return path;
}

// Removes the temporary files that interrupted saves left in the folder: names of the form
// <name>.tmp-XXXXXX, regular files of this user, untouched for StaleTemporarySeconds.
void RemoveStaleTemporaries(const std::string& folder) {
    // folder is a file-system path ending in "/", or empty for the current folder.
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return;
    const time_t now = ::time(nullptr);
    while (const dirent* e = ::readdir(dir)) {
        const std::string_view name(e->d_name);
        // At least one character must precede the mark, so a bare ".tmp-abcdef" (11 bytes) is
        // skipped. The six suffix characters themselves are not checked.
        if (name.size() <= TemporaryMark.size() + TemporarySuffixSize) continue;
        if (name.substr(name.size() - TemporarySuffixSize - TemporaryMark.size(), TemporaryMark.size()) !=
            TemporaryMark)
            continue;
        const std::string path = folder + std::string(name);
        struct stat st {};
        // lstat means a link is never followed or removed. Only regular files owned by the real
        // user are touched.
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::getuid()) continue;
        if (now - st.st_mtime < StaleTemporarySeconds) continue;
        ::unlink(path.c_str());
    }
    ::closedir(dir);
}

} // namespace

namespace {

// rename without replacing: 0 or the system's error number (EEXIST when the name is taken).
int RenameNoReplace(const std::string& from, const std::string& to) {
    // Errors that mean the flag is unsupported fall through to the next method. Any other error,
    // EEXIST included, is returned at once.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return errno;
    // File systems without that flag: a hard link fails on a taken name as well.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return 0;
    }
    // EEXIST is returned, as is any error other than one meaning hard links are unsupported.
    if (errno == EEXIST || (errno != EPERM && errno != ENOSYS && errno != EOPNOTSUPP)) return errno;
    // Neither is offered: the best left is to look first.
    struct stat st {};
    // The last resort checks the name with lstat and then uses a plain rename.
    if (::lstat(to.c_str(), &st) == 0) return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// Once per folder in a process: a scan per write made a batch of n files cost n scans
// of a folder growing to n files.
void RemoveStaleTemporariesOnce(const std::string& folder) {
    // The folder is recorded under the lock but scanned outside it. Concurrent callers for the
    // same folder therefore scan once, and different folders can be scanned in parallel. Folders
    // are keyed by their exact text.
    static std::mutex mutex;
    static std::unordered_set<std::string> cleaned;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        if (!cleaned.insert(folder).second) return;
    }
    RemoveStaleTemporaries(folder);
}

} // namespace

namespace {

// A file written beside its target, waiting to be renamed to it (file-system paths).
struct TPendingFile {
    std::string Target;
    std::string Temporary;
};

// Creates the temporary file beside the target (a symbolic link's end), fills it and gives
// it the target's mode; returns it open. Throws FileWriteError, leaving no temporary file.
int WriteTemporary(std::string_view path, const std::function<int(int fd)>& fill, TPendingFile& file) {
    // The link's end is written, so a symbolic link keeps pointing at the new contents instead of
    // being replaced by a file. The temporary file sits in the same folder, so the final rename
    // stays within one file system.
    const std::string target = FollowLinks(ToFsPath(path));
    const size_t slash = target.rfind('/');
    RemoveStaleTemporariesOnce(slash == std::string::npos ? std::string() : target.substr(0, slash + 1));
    // A replaced file keeps its mode; a new one gets the usual mode under the umask.
    mode_t mode = 0;
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        // All permission bits are kept, including the setuid, setgid and sticky bits.
        mode = old.st_mode & 07777;
    } else {
        // umask can only be read by setting it, so the old mask is put straight back.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    // The temporary name must fit where the target's name just fits: its name part is cut
    // (at a character boundary) to leave room for the mark.
    std::string base = target.substr(slash == std::string::npos ? 0 : slash + 1);
    // room is 255 - 5 - 6 = 244 bytes for the name part.
    const size_t room = 255 - TemporaryMark.size() - TemporarySuffixSize;
    if (base.size() > room) {
        size_t cut = room;
        while (cut > 0 && (static_cast<unsigned char>(base[cut]) & 0xC0) == 0x80) --cut;
        base.resize(cut);
    }
    std::string tmp = target.substr(0, slash == std::string::npos ? 0 : slash + 1) + base +
                      std::string(TemporaryMark) + "XXXXXX";
    // mkstemp replaces the XXXXXX in place and creates the file exclusively. The wanted mode is
    // applied afterwards with fchmod.
    const int fd = ::mkstemp(tmp.data());
    if (fd < 0) {
        const int err = errno;
        throw FileWriteError("cannot create " + target + ": " + std::strerror(err), err, target);
    }
    if (const int err = fill(fd); err != 0) {
        ::close(fd);
        ::unlink(tmp.c_str());
        throw FileWriteError("cannot write " + target + ": " + std::strerror(err), err, target);
    }
    ::fchmod(fd, mode);
    // file is set only on success, so a caller that catches the throw has nothing to clean up.
    file = {target, std::move(tmp)};
    return fd;
}

// Closes the temporary file, flushed first when flush; throws FileWriteError without it.
void CloseTemporary(int fd, const TPendingFile& file, bool flush) {
    const char* what = "cannot flush";
    // close runs even after a failed fsync. The fsync error takes precedence in the message.
    int err = flush && ::fsync(fd) != 0 ? errno : 0;
    if (::close(fd) != 0 && err == 0) {
        err = errno;
        what = "cannot close";
    }
    if (err == 0) return;
    ::unlink(file.Temporary.c_str());
    throw FileWriteError(std::string(what) + " " + file.Target + ": " + std::strerror(err), err, file.Target);
}

// Renames the temporary file to its target; throws FileWriteError without it.
void PutInPlace(const TPendingFile& file, bool replace) {
    // With replace, rename swaps the name in one step. Without it, RenameNoReplace fails with
    // EEXIST when the target exists. Either way a failure removes the temporary file.
    if (const int err = replace ? (::rename(file.Temporary.c_str(), file.Target.c_str()) == 0 ? 0 : errno)
                                : RenameNoReplace(file.Temporary, file.Target);
        err != 0) {
        ::unlink(file.Temporary.c_str());
        throw FileWriteError("cannot replace " + file.Target + ": " + std::strerror(err), err, file.Target);
    }
}

} // namespace

// The order matters: fill, flush, then rename. The target's name therefore only ever refers to
// complete, flushed contents.
void WriteFileAtomicWith(std::string_view path, const std::function<int(int fd)>& fill, bool replace) {
    TPendingFile file;
    const int fd = WriteTemporary(path, fill, file);
    CloseTemporary(fd, file, true);
    PutInPlace(file, replace);
}

namespace {

// 0 or the system's error number.
int WriteAll(int fd, const uint8_t* p, size_t left) {
    // Partial writes are continued. A zero return is reported as EIO, so the loop cannot spin
    // forever.
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return EIO;
        p += n;
        left -= static_cast<size_t>(n);
    }
    return 0;
}

} // namespace

void WriteFileAtomic(std::string_view path, const void* data, size_t size) {
    WriteFileAtomicWith(path, [&](int fd) { return WriteAll(fd, static_cast<const uint8_t*>(data), size); });
}

// Unlike WriteFileAtomic, this throws FileWriteError with EEXIST when the target already exists.
void WriteNewFile(std::string_view path, const void* data, size_t size) {
    WriteFileAtomicWith(path, [&](int fd) { return WriteAll(fd, static_cast<const uint8_t*>(data), size); }, false);
}

struct TAtomicFileBatch::TPending {
    // The caller's 8-bit path, reported in the results. File holds the file-system paths.
    std::string Path; // as the caller named it
    TPendingFile File;
};

TAtomicFileBatch::TAtomicFileBatch() = default;

// Removes the temporaries not yet put in place, for example when Commit never ran. Renamed files
// are untouched because Flush clears pending_.
TAtomicFileBatch::~TAtomicFileBatch() {
    for (const TPending& p : pending_) ::unlink(p.File.Temporary.c_str());
}

// Errors while creating or writing the temporary file are thrown here and never reach failed_.
// Closing skips fsync, because the flush is deferred to Flush.
void TAtomicFileBatch::Write(std::string_view path, const void* data, size_t size) {
    TPending p{std::string(path), {}};
    const int fd = WriteTemporary(
        path, [&](int f) { return WriteAll(f, static_cast<const uint8_t*>(data), size); }, p.File);
    CloseTemporary(fd, p.File, false);
    pending_.push_back(std::move(p));
    if (pending_.size() >= FilesPerFlush) Flush();
}

void TAtomicFileBatch::Flush() {
    // One flush of each file system written to stands for a flush per file, which costs a
    // journal commit each and made a batch grow faster than its count.
    std::vector<std::pair<std::string, int>> folders; // folder and the error of its flush
    for (const TPending& p : pending_) {
        // With no slash, npos + 1 wraps to 0, so "out.bin" gets the empty folder, which means ".".
        const std::string folder = p.File.Target.substr(0, p.File.Target.rfind('/') + 1);
        if (std::any_of(folders.begin(), folders.end(), [&](const auto& f) { return f.first == folder; })) continue;
        const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        // syncfs flushes the whole file system holding the folder. One call per distinct folder
        // text therefore covers every pending file in it.
        int err = fd < 0 ? errno : ::syncfs(fd) == 0 ? 0 : errno;
        if (fd >= 0) ::close(fd);
        folders.emplace_back(folder, err);
    }
    for (TPending& p : pending_) {
        const std::string folder = p.File.Target.substr(0, p.File.Target.rfind('/') + 1);
        // The lookup always succeeds, because the first loop recorded every folder.
        const int err = std::find_if(folders.begin(), folders.end(), [&](const auto& f) { return f.first == folder; })->second;
        // Each file fails on its own and is recorded in failed_ instead of thrown, so one failure
        // does not stop the rest.
        try {
            // Only flushed contents get the name: a crash leaves a temporary file at worst.
            if (err != 0) {
                ::unlink(p.File.Temporary.c_str());
                throw FileWriteError("cannot flush " + p.File.Target + ": " + std::strerror(err), err, p.File.Target);
            }
            PutInPlace(p.File, true);
            written_.push_back(std::move(p.Path));
        } catch (const FileWriteError& e) {
            failed_.push_back({std::move(p.Path), e});
        }
    }
    pending_.clear();
    // The new names themselves, once per folder.
    for (const auto& [folder, err] : folders) {
        if (err != 0) continue;
        const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0) {
            ::fsync(fd);
            ::close(fd);
        }
    }
}

// Flushes what is pending and hands over both lists. Clearing after the move leaves the batch
// empty and ready for reuse.
TAtomicFileBatch::TResult TAtomicFileBatch::Commit() {
    Flush();
    TResult result{std::move(written_), std::move(failed_)};
    written_.clear();
    failed_.clear();
    return result;
}

namespace {

constexpr int kMostAsideNames = 1000;

// n = 1 gives path + suffix, and higher n appends "-n": "a.txt" with ".bak" gives "a.txt.bak",
// then "a.txt.bak-2".
std::string AsideName(const std::string& fsPath, std::string_view suffix, int n) {
    return fsPath + std::string(suffix) + (n == 1 ? std::string() : "-" + std::to_string(n));
}

} // namespace

// lstat makes even a dangling link count as taken. After 999 taken names, name 1000 is returned
// without being checked.
std::string FreeAsideName(std::string_view path, std::string_view suffix) {
    const std::string from = FollowLinks(ToFsPath(path));
    struct stat st {};
    int n = 1;
    while (n < kMostAsideNames && ::lstat(AsideName(from, suffix, n).c_str(), &st) == 0) ++n;
    return FromFsPath(AsideName(from, suffix, n));
}

// Names 1 to 1000 are tried with a no-replace rename, moving to the next only on EEXIST. The new
// 8-bit name is returned.
std::string MoveFileAside(std::string_view path, std::string_view suffix) {
    const std::string from = FollowLinks(ToFsPath(path));
    int err = EEXIST;
    for (int n = 1; n <= kMostAsideNames && err == EEXIST; ++n) {
        const std::string to = AsideName(from, suffix, n);
        err = RenameNoReplace(from, to);
        if (err == 0) return FromFsPath(to);
    }
    struct stat st {};
    // A source that does not exist yields an empty result instead of an error. Any other error, or
    // all names taken, throws.
    if (err == ENOENT && ::lstat(from.c_str(), &st) != 0) return {};
    throw FileWriteError("cannot move aside " + from + ": " + std::strerror(err), err, from);
}

// The source is opened and checked through its descriptor, so a link to a regular file is
// accepted. A read error inside the fill becomes a FileWriteError for the target.
void CopyFileKeepDate(std::string_view source, std::string_view target) {
    const std::string from = ToFsPath(source);
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (in < 0 || ::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int err = in < 0 ? errno : EINVAL;
        if (in >= 0) ::close(in);
        throw FileWriteError("cannot read " + from + ": " + std::strerror(err), err, from);
    }
    try {
        // The source descriptor is closed on both the throwing and the normal path.
        WriteFileAtomicWith(target, [in](int fd) {
            uint8_t buf[65536];
            for (;;) {
                const ssize_t n = ::read(in, buf, sizeof buf);
                if (n < 0 && errno == EINTR) continue;
                if (n < 0) return errno;
                if (n == 0) return 0;
                if (const int err = WriteAll(fd, buf, static_cast<size_t>(n)); err != 0) return err;
            }
        });
    } catch (...) {
        ::close(in);
        throw;
    }
    ::close(in);
    // Access and modification times are copied onto the target only after it has been renamed into
    // place.
    const timespec times[2] = {st.st_atim, st.st_mtim};
    ::utimensat(AT_FDCWD, ToFsPath(target).c_str(), times, 0);
}

namespace {

TFileStamp StampOf(const struct stat& st) {
    // Times become nanoseconds: 2 s and 5 ns give 2000000005.
    const auto ns = [](const timespec& t) { return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec; };
    return {static_cast<int64_t>(st.st_size), ns(st.st_mtim), static_cast<uint64_t>(st.st_ino), ns(st.st_ctim)};
}

} // namespace

// Returns false and leaves stamp untouched for a missing entry or one that is not a regular file.
bool ReadFileStamp(std::string_view path, TFileStamp& stamp) {
    struct stat st {};
    if (::stat(ToFsPath(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    stamp = StampOf(st);
    return true;
}

std::vector<TListedFile> ListFilesStamped(std::string_view mask) {
    const std::string folder = ExtractFileDir(mask);
    std::string pattern = ExtractFileName(mask);
    // "*.*" becomes "*", so names without a dot match too.
    if (pattern == "*.*") pattern = "*";
    std::vector<TListedFile> files;
    DIR* dir = ::opendir(folder.empty() ? "." : ToFsPath(folder).c_str());
    if (!dir) return files;
    while (const dirent* e = ::readdir(dir)) {
        bool ok = true;
        std::string name = FromFsPath(e->d_name, &ok);
        // Names that do not convert to Windows-1251 are skipped, as are hidden names. The pattern
        // is matched against the converted name.
        if (!ok || name.empty() || name[0] == '.') continue;
        if (::fnmatch(pattern.c_str(), name.c_str(), 0) != 0) continue;
        struct stat st {};
        // fstatat follows links, so a link to a regular file is listed. Folders and other entries
        // are dropped.
        if (::fstatat(::dirfd(dir), e->d_name, &st, 0) != 0 || !S_ISREG(st.st_mode)) continue;
        files.push_back({std::move(name), StampOf(st)});
    }
    ::closedir(dir);
    // Sorting by the bytes of the 8-bit names makes the order independent of readdir.
    std::sort(files.begin(), files.end(), [](const TListedFile& a, const TListedFile& b) { return a.Name < b.Name; });
    return files;
}

void ListFilesToStrings(std::vector<std::string>& list, std::string_view mask, bool clear, bool unique,
                        bool withPath) {
    if (clear) list.clear();
    const std::string folder = ExtractFileDir(mask);
    for (const TListedFile& file : ListFilesStamped(mask)) {
        // withPath gives the mask's folder plus the full name. Without it, the name loses its
        // extension.
        std::string entry = withPath ? folder + file.Name : PathWithoutExtension(file.Name);
        if (unique) {
            // Duplicates are found case-insensitively against the whole list, including entries
            // kept when clear is false. Without a path, "A.txt" and "a.TXT" both become "A" and
            // "a", so the second is skipped.
            const std::string upper = UpperCaseRu(entry);
            if (std::any_of(list.begin(), list.end(), [&](const std::string& s) { return UpperCaseRu(s) == upper; }))
                continue;
        }
        list.push_back(std::move(entry));
    }
}

} // namespace qx
