#pragma once
// Paths and files (folders end with "/"; paths are 8-bit system texts).

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qx {

// A file that could not be created or written: the system's error number (0 when the
// failure was not the system's) and the file's path as a file-system text.
class FileWriteError : public std::runtime_error {
public:
    explicit FileWriteError(const std::string& what, int error = 0, std::string fsPath = {})
        : std::runtime_error(what), error_(error), fsPath_(std::move(fsPath)) {}
    int Error() const { return error_; }
    const std::string& FsPath() const { return fsPath_; }

private:
    int error_;
    std::string fsPath_;
};

// What a save made of a file, for savers that report instead of throwing: Ok, or the
// system's error number (errno; 0 when the failure was not the system's) and the file.
struct TSaveResult {
    bool Ok = true;
    int SystemError = 0;
    std::string Path;
    static TSaveResult Failed(const FileWriteError& e) { return {false, e.Error(), e.FsPath()}; }
};

std::string WithTrailingSlash(std::string_view path);
std::string ExtractFileName(std::string_view path);
std::string ExtractFileDir(std::string_view path); // with its trailing "/", or empty
std::string PathWithoutExtension(std::string_view path);
std::string FileNameWithoutExtension(std::string_view path);
std::string ExtractFileExt(std::string_view path); // with its ".", or empty
// A name taken from inside a file, made safe to join to a folder: no "/" and no
// name that means a folder ("." or "..").
std::string SafePathComponent(std::string_view name);
// Paths are 8-bit system texts; the file system takes UTF-8.
std::string ToFsPath(std::string_view cp1251Path);
std::string FromFsPath(std::string_view utf8Path, bool* ok = nullptr);
std::string GetSharedDocumentsFolder();
bool FileExists(std::string_view path);
bool DirectoryExists(std::string_view path);
// Creates the folder and its missing parents; true when it exists afterwards.
bool ForceDirectories(std::string_view path);
// The largest file each reader takes. A larger one is treated as a damaged file: no
// reader allocates or reads more than its kind's limit, whatever the file system says.
namespace filelimits {
inline constexpr int64_t MiB = int64_t{1} << 20;
inline constexpr int64_t Settings = 4 * MiB;    // qx.cfg
inline constexpr int64_t HandBack = 4 * MiB;    // ct.dat
inline constexpr int64_t Playlist = 4 * MiB;    // .qxl
inline constexpr int64_t Table = 64 * MiB;      // .tdb .tdc .tdt
inline constexpr int64_t Scenario = 64 * MiB;   // .qxs and its JSON source
inline constexpr int64_t Protocol = 1024 * MiB; // .qxp
} // namespace filelimits

enum class TReadStatus { Ok, Failed, TooLarge };
// The file's bytes when it is a regular file of at most maxSize bytes.
// systemError, when given, receives the errno of a failed read (0 for a file that is not a
// regular file).
TReadStatus ReadFileBounded(std::string_view path, std::vector<uint8_t>& out, int64_t maxSize, int* systemError = nullptr);
inline bool ReadWholeFile(std::string_view path, std::vector<uint8_t>& out, int64_t maxSize) {
    return ReadFileBounded(path, out, maxSize) == TReadStatus::Ok;
}
// The message for a file beyond its kind's limit, e.g. "larger than 4 MiB, the most a
// settings file may be".
std::string TooLargeText(int64_t maxSize, std::string_view kind);
// The file as one text when it exists and holds at most 65535 bytes; else empty.
std::string ReadWholeFileAsText(std::string_view path);
int64_t GetFileSize(std::string_view path);
// Writes through a temporary file in the same folder and renames it over the target,
// so a failed write never leaves a half-written file in place of a good one. A target
// that is a symbolic link is written at the link's end; a replaced file keeps its mode.
// Temporary files that a killed save left in that folder (older than a minute) go, the
// first time this process writes into the folder.
// Throws FileWriteError.
void WriteFileAtomic(std::string_view path, const void* data, size_t size);
inline void WriteFileAtomic(std::string_view path, const std::vector<uint8_t>& bytes) {
    WriteFileAtomic(path, bytes.data(), bytes.size());
}
// The same with the content written by fill into the open temporary file; fill returns 0
// or the system's error number.
void WriteFileAtomicWith(std::string_view path, const std::function<int(int fd)>& fill, bool replace = true);
// Writes a new file: never replaces an existing one, not even one that appears while
// this writes. Throws FileWriteError, with the error EEXIST when the name is taken.
void WriteNewFile(std::string_view path, const void* data, size_t size);
// Writes many files as WriteFileAtomic writes each, at the cost of one flush per batch:
// each file goes to a temporary file beside its target; every FilesPerFlush files and at
// Commit the file systems written to are flushed, and only then are the temporary files
// renamed to their names, so a crash never leaves a half-written file under its name.
// Temporary files not committed go with the object.
class TAtomicFileBatch {
  public:
    static constexpr size_t FilesPerFlush = 1000;
    struct TFailure {
        std::string Path;
        FileWriteError Error;
    };
    struct TResult {
        std::vector<std::string> Written; // the paths as given, in the order written
        std::vector<TFailure> Failed;
    };

    TAtomicFileBatch();
    ~TAtomicFileBatch();
    TAtomicFileBatch(const TAtomicFileBatch&) = delete;
    TAtomicFileBatch& operator=(const TAtomicFileBatch&) = delete;

    // Throws FileWriteError when the file cannot be written aside; a failure to put it in
    // place comes with the result.
    void Write(std::string_view path, const void* data, size_t size);
    // Puts every file written in place; what was and was not since the last Commit.
    TResult Commit();

  private:
    struct TPending;
    void Flush();

    std::vector<TPending> pending_;
    std::vector<std::string> written_;
    std::vector<TFailure> failed_;
};

// The first of "<path><suffix>", "<path><suffix>-2", "-3"... that names nothing.
std::string FreeAsideName(std::string_view path, std::string_view suffix);
// Renames the file (a symbolic link's target, like the saves) to the first free name of
// FreeAsideName, never replacing anything, and gives that name; empty when the file is
// gone. Throws FileWriteError.
std::string MoveFileAside(std::string_view path, std::string_view suffix);
// How old a temporary file of an interrupted save must be before a later save removes it.
inline constexpr int StaleTemporarySeconds = 60;
// Copies in blocks (any size). Throws FileWriteError.
void CopyFileKeepDate(std::string_view source, std::string_view target);
// mask: folder + pattern with "*" and "?"; hidden (leading ".") entries and folders are
// not listed, nor names that cannot be written in Windows-1251.
void ListFilesToStrings(std::vector<std::string>& list, std::string_view mask, bool clear, bool unique,
                        bool withPath);

// What tells a file's version apart without reading it: a file replaced through a rename
// gets a new inode even when its size and time stay the same, and one rewritten in place
// a new change time even when its modification time was set back.
struct TFileStamp {
    int64_t Size = 0;
    int64_t ModifiedNs = 0;
    uint64_t Inode = 0;
    int64_t ChangedNs = 0;
    bool operator==(const TFileStamp&) const = default;
};

struct TListedFile {
    std::string Name; // no folder
    TFileStamp Stamp;
};

// False when the path cannot be examined or is no regular file.
bool ReadFileStamp(std::string_view path, TFileStamp& stamp);

// The files ListFilesToStrings lists for the mask, with their stamps, sorted by name.
std::vector<TListedFile> ListFilesStamped(std::string_view mask);

} // namespace qx
