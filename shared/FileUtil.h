#pragma once
// Paths and files (folders end with "/"; paths are 8-bit system texts).

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qx {

// A file that could not be created or written.
class FileWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string AddTrailingBackslash(std::string_view path);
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
// The file's bytes; false when it cannot be opened or read.
bool ReadWholeFile(std::string_view path, std::vector<uint8_t>& out);
// The file as one text when it exists and holds at most 65535 bytes; else empty.
std::string ReadWholeFileAsText(std::string_view path);
int64_t GetFileSize(std::string_view path);
// Writes through a temporary file in the same folder and renames it over the target,
// so a failed write never leaves a half-written file in place of a good one.
// Throws FileWriteError.
void WriteFileAtomic(std::string_view path, const void* data, size_t size);
inline void WriteFileAtomic(std::string_view path, const std::vector<uint8_t>& bytes) {
    WriteFileAtomic(path, bytes.data(), bytes.size());
}
// Throws FileWriteError.
void CopyFileKeepDate(std::string_view source, std::string_view target);
// mask: folder + pattern with "*" and "?"; hidden (leading ".") entries and folders are
// not listed, nor names that cannot be written in Windows-1251.
void ListFilesToStrings(std::vector<std::string>& list, std::string_view mask, bool clear, bool unique,
                        bool withPath);

// What tells a file's version apart without reading it: a file replaced through a rename
// gets a new inode even when its size and time stay the same.
struct TFileStamp {
    int64_t Size = 0;
    int64_t ModifiedNs = 0;
    uint64_t Inode = 0;
    bool operator==(const TFileStamp&) const = default;
};

struct TListedFile {
    std::string Name; // no folder
    TFileStamp Stamp;
};

// The files ListFilesToStrings lists for the mask, with their stamps, sorted by name.
std::vector<TListedFile> ListFilesStamped(std::string_view mask);

} // namespace qx
