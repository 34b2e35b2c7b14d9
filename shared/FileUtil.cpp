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
#include <unistd.h>
#include <algorithm>

namespace qx {

std::string AddTrailingBackslash(std::string_view path) {
    std::string out(path);
    if (!out.empty() && out.back() != '/') out += '/';
    return out;
}

std::string ExtractFileName(std::string_view path) {
    const size_t p = path.rfind('/');
    return std::string(p == std::string_view::npos ? path : path.substr(p + 1));
}

std::string ExtractFileDir(std::string_view path) {
    const size_t p = path.rfind('/');
    return p == std::string_view::npos ? std::string() : std::string(path.substr(0, p + 1));
}

std::string PathWithoutExtension(std::string_view path) {
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return std::string(path);
    return std::string(path.substr(0, dot));
}

std::string FileNameWithoutExtension(std::string_view path) { return PathWithoutExtension(ExtractFileName(path)); }

std::string ExtractFileExt(std::string_view path) {
    const std::string name = ExtractFileName(path);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string SafePathComponent(std::string_view name) {
    std::string out;
    for (char c : name) out += (c == '/' || c == '\0') ? '_' : c;
    if (out == "." || out == "..") out.assign(out.size(), '_');
    return out;
}

std::string ToFsPath(std::string_view cp1251Path) { return Cp1251ToUtf8(cp1251Path); }
std::string FromFsPath(std::string_view utf8Path, bool* ok) { return Utf8ToCp1251(utf8Path, ok); }

namespace {

std::string HomeFolderUtf8() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    // The three programs start in different folders; never fall back to a relative path.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
    return {};
}

// XDG_DOCUMENTS_DIR from user-dirs.dirs, with $HOME expanded; empty when not set there.
std::string XdgDocumentsFromConfig(const std::string& home) {
    std::string config;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) config = xdg;
    else config = home + "/.config";
    std::ifstream in(config + "/user-dirs.dirs");
    std::string line;
    while (std::getline(in, line)) {
        const std::string key = "XDG_DOCUMENTS_DIR=";
        if (line.rfind(key, 0) != 0) continue;
        std::string v = line.substr(key.size());
        if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
        if (v.rfind("$HOME", 0) == 0) v = home + v.substr(5);
        if (v.empty() || v.front() != '/') return {};
        while (v.size() > 1 && v.back() == '/') v.pop_back();
        return v;
    }
    return {};
}

} // namespace

std::string GetSharedDocumentsFolder() {
    const std::string home = HomeFolderUtf8();
    if (home.empty()) return {};
    std::string docs = XdgDocumentsFromConfig(home);
    if (docs.empty()) docs = (home == "/" ? std::string() : home) + "/Documents";
    return FromFsPath(docs);
}

bool FileExists(std::string_view path) {
    struct stat st {};
    return !path.empty() && ::stat(ToFsPath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirectoryExists(std::string_view path) {
    struct stat st {};
    return !path.empty() && ::stat(ToFsPath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool ForceDirectories(std::string_view path) {
    std::string p = ToFsPath(path);
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    if (p.empty()) return false;
    for (size_t i = 1; i <= p.size(); ++i) {
        if (i != p.size() && p[i] != '/') continue;
        const std::string part = p.substr(0, i);
        if (::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) return false;
    }
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool ReadWholeFile(std::string_view path, std::vector<uint8_t>& out) {
    out.clear();
    const int fd = ::open(ToFsPath(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    out.reserve(static_cast<size_t>(st.st_size));
    uint8_t buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            out.clear();
            return false;
        }
        if (n == 0) break;
        out.insert(out.end(), buf, buf + n);
    }
    ::close(fd);
    return true;
}

std::string ReadWholeFileAsText(std::string_view path) {
    const int64_t size = GetFileSize(path);
    if (size < 0 || size > MaxStoredTextLength) return {};
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, bytes) || bytes.size() > static_cast<size_t>(MaxStoredTextLength)) return {};
    return std::string(bytes.begin(), bytes.end());
}

int64_t GetFileSize(std::string_view path) {
    struct stat st {};
    if (path.empty() || ::stat(ToFsPath(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return static_cast<int64_t>(st.st_size);
}

void WriteFileAtomic(std::string_view path, const void* data, size_t size) {
    const std::string target = ToFsPath(path);
    std::string tmp = target + ".tmp-XXXXXX";
    const int fd = ::mkstemp(tmp.data());
    if (fd < 0) throw FileWriteError("cannot create " + target + ": " + std::strerror(errno));
    auto fail = [&](const char* what) {
        const int err = errno;
        ::close(fd);
        ::unlink(tmp.c_str());
        throw FileWriteError(std::string(what) + " " + target + ": " + std::strerror(err));
    };
    const auto* p = static_cast<const uint8_t*>(data);
    size_t left = size;
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) fail("cannot write");
        p += n;
        left -= static_cast<size_t>(n);
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    if (::fsync(fd) != 0) fail("cannot flush");
    if (::close(fd) != 0) {
        ::unlink(tmp.c_str());
        throw FileWriteError("cannot close " + target);
    }
    if (::rename(tmp.c_str(), target.c_str()) != 0) {
        const int err = errno;
        ::unlink(tmp.c_str());
        throw FileWriteError("cannot replace " + target + ": " + std::strerror(err));
    }
}

void CopyFileKeepDate(std::string_view source, std::string_view target) {
    std::vector<uint8_t> bytes;
    struct stat st {};
    if (::stat(ToFsPath(source).c_str(), &st) != 0 || !ReadWholeFile(source, bytes))
        throw FileWriteError("cannot read " + ToFsPath(source));
    WriteFileAtomic(target, bytes);
    const timespec times[2] = {st.st_atim, st.st_mtim};
    ::utimensat(AT_FDCWD, ToFsPath(target).c_str(), times, 0);
}

std::vector<TListedFile> ListFilesStamped(std::string_view mask) {
    const std::string folder = ExtractFileDir(mask);
    std::string pattern = ExtractFileName(mask);
    if (pattern == "*.*") pattern = "*";
    std::vector<TListedFile> files;
    DIR* dir = ::opendir(folder.empty() ? "." : ToFsPath(folder).c_str());
    if (!dir) return files;
    while (const dirent* e = ::readdir(dir)) {
        bool ok = true;
        std::string name = FromFsPath(e->d_name, &ok);
        if (!ok || name.empty() || name[0] == '.') continue;
        if (::fnmatch(pattern.c_str(), name.c_str(), 0) != 0) continue;
        struct stat st {};
        if (::fstatat(::dirfd(dir), e->d_name, &st, 0) != 0 || !S_ISREG(st.st_mode)) continue;
        const int64_t ns = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
        files.push_back({std::move(name), {static_cast<int64_t>(st.st_size), ns, static_cast<uint64_t>(st.st_ino)}});
    }
    ::closedir(dir);
    std::sort(files.begin(), files.end(), [](const TListedFile& a, const TListedFile& b) { return a.Name < b.Name; });
    return files;
}

void ListFilesToStrings(std::vector<std::string>& list, std::string_view mask, bool clear, bool unique,
                        bool withPath) {
    if (clear) list.clear();
    const std::string folder = ExtractFileDir(mask);
    for (const TListedFile& file : ListFilesStamped(mask)) {
        std::string entry = withPath ? folder + file.Name : PathWithoutExtension(file.Name);
        if (unique) {
            const std::string upper = UpperCaseRu(entry);
            if (std::any_of(list.begin(), list.end(), [&](const std::string& s) { return UpperCaseRu(s) == upper; }))
                continue;
        }
        list.push_back(std::move(entry));
    }
}

} // namespace qx
