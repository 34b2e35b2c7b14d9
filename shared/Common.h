#pragma once
// Shared helpers of all programs: stream primitives with fixed byte layouts, texts over
// the Latin-plus-Russian alphabets (8-bit texts are Windows-1251 bytes), key derivation,
// paths and files, dates, process start, numeric and random helpers, key names.

#include "shared/ByteStream.h"

#include <algorithm>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qx {

// A text that is not a number where one is needed.
class ConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file that could not be created or written.
class FileWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// ---- Alphabets (Windows-1251) --------------------------------------------------
extern const std::string UpperAlphabet;
extern const std::string LowerAlphabet;
extern const std::string FileNameAlphabet;

// Longest text a reader takes from one stored length.
constexpr int32_t MaxStoredTextLength = 65535;

// ---- Stream primitives (little-endian) -------------------------------------------
void WriteStreamString(TByteStream& s, std::string_view text);
// A stored length above 65535 keeps 65535 bytes and skips the rest so the data that
// follows stays in step; a negative length or a short stream is a StreamReadError.
std::string ReadStreamString(TByteStream& s);
void WriteStreamWideString(TByteStream& s, std::u16string_view text);
std::u16string ReadStreamWideString(TByteStream& s);
void WriteStreamInt32(TByteStream& s, int32_t v);
int32_t ReadStreamInt32(TByteStream& s);
void WriteStreamInt16(TByteStream& s, int16_t v);
int16_t ReadStreamInt16(TByteStream& s);
void WriteStreamByte(TByteStream& s, uint8_t v);
uint8_t ReadStreamByte(TByteStream& s);
void WriteStreamDouble(TByteStream& s, double v);
double ReadStreamDouble(TByteStream& s);
// Copies all of source into target (at its start unless append); both keep their positions
// (the target's is 0 when not appending).
void CopyWholeStream(TByteStream& source, TByteStream& target, bool append);

// ---- Texts -------------------------------------------------------------------------
std::string UpperCaseRu(std::string_view text);
std::string LowerCaseRu(std::string_view text);
std::string FilterFileNameChars(std::string_view text);
bool IsValidFileName(std::string_view path);
std::string ReplaceChar(std::string_view text, char from, char to);
std::string TrimChars(std::string_view text, std::string_view set);
std::string GetField(std::string_view text, std::string_view separators, std::string_view quotes, int n);
std::string BoolToText(bool b);
// Accepts "." or "," as decimal separator; throws ConvertError otherwise.
double TextToFloat(std::string_view text);
// Like TextToFloat, with a fallback instead of an error.
double TextToFloatDef(std::string_view text, double fallback);
// General form, up to 15 significant digits, the user's decimal separator.
std::string FloatToText(double x);
std::string FloatToFixedText(double x, int decimals);
// Decimal integer parse (surrounding spaces allowed); throws ConvertError.
int32_t TextToInt(std::string_view text);
int64_t TextToInt64(std::string_view text);
// Decimal integer parse that yields fallback for anything that is not a number.
int64_t TextToInt64Def(std::string_view text, int64_t fallback);
std::string PadLeft(std::string_view text, size_t width, char ch);
std::string PackWideText(std::u16string_view wide);
std::u16string UnpackWideText(std::string_view text);
std::string XorText(std::string_view text, uint8_t b);
std::string Md5Hex(std::string_view text);
std::string DeriveKeyText(std::string_view text, uint8_t b);

// ---- Checksum and scrambler of the keyed container --------------------------------
// Over at most count bytes from the stream's position (stopping at its end); the
// position is restored.
uint32_t ContainerChecksum(TByteStream& s, size_t count);
uint32_t ContainerChecksum(const uint8_t* data, size_t count);
void ScrambleStream(TByteStream& s, std::string_view key, size_t count);
void ScrambleBytes(uint8_t* data, size_t count, std::string_view key);
int32_t ScramblerStep(int32_t seed);

// ---- Paths and files (folders end with "/") -----------------------------------------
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

// ---- Date and time (TDateTime: days since 30.12.1899, local time) -------------------
double NowDateTime();
double UnixToDateTime(int64_t unixSeconds, int32_t microseconds = 0);
std::string DateTimeToText(double t);
std::string DateTimeToFileText(double t);
std::string FormatDateTime(double t, const std::string& strftimePattern);
std::string MillisecondsToText(int64_t ms);
uint32_t TickDifference(uint32_t start, uint32_t now);
// Monotonic milliseconds since system start, wrapping at 2^32.
uint32_t GetTickCount32();

// ---- Processes ----------------------------------------------------------------------
// Starts program with argumentText as its one argument (no shell), in the program's own
// folder, and waits for it to end. False when it could not be started.
bool RunProgramAndWait(const std::string& program, const std::string& argumentText);
// 0 normal, 1 idle, 2 high, 3 highest the user may take. Stays normal where not allowed.
void SetPriorityLevel(int level);
// The folder of the running executable, with its trailing "/".
std::string ProgramFolder();

// ---- Numbers -------------------------------------------------------------------------
int ClampInt(int v, int lo, int hi);
double ClampFloat(double v, double lo, double hi);
float Lerp(float from, float to, float t);
double SafeDivFloat(double a, double b);
int SafeDivInt(int a, int b);
double MinUnlessZero(double a, double b);
int64_t SmallestNonZero64(int64_t a, int64_t b);
// Rounds to the nearest integer, halves to even.
int64_t RoundHalfEven(double x);

// ---- The program-wide random generator ----------------------------------------------
std::mt19937& RandomEngine();
void SeedRandom(uint32_t seed);
void RandomizeFromClock();
// Uniform integer in 0 .. n-1 (0 when n <= 0).
int Random(int n);
float RandomFloatBetween(float a, float b);
int RandomSign();

// n + 1 Fisher–Yates passes.
template <typename T>
void ShuffleList(std::vector<T>& list, int n) {
    for (int pass = 0; pass <= n; ++pass)
        for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) std::swap(list[i], list[Random(i + 1)]);
}

// The items of reference, in its order, that are in list (repeats repeated).
template <typename T>
void ReorderLike(std::vector<T>& list, const std::vector<T>& reference) {
    std::vector<T> out;
    for (const T& r : reference)
        if (std::find(list.begin(), list.end(), r) != list.end()) out.push_back(r);
    list = std::move(out);
}

// Rebuilds from the entries at the given indices; with wrap each index is taken modulo the
// count, without it indices outside the list are skipped.
template <typename T>
void ReorderByIndices(std::vector<T>& list, const std::vector<int>& indices, bool wrap) {
    const std::vector<T> old = list;
    list.clear();
    const int count = static_cast<int>(old.size());
    for (int idx : indices) {
        if (wrap) {
            if (count == 0) continue;
            idx = ((idx % count) + count) % count;
        } else if (idx < 0 || idx >= count) {
            continue;
        }
        list.push_back(old[idx]);
    }
}

// Shrinks to max(0, n) or grows by repeating the entries from the first on.
// Growing an empty list leaves it empty.
template <typename T>
void ResizeRepeating(std::vector<T>& list, int n) {
    const size_t target = static_cast<size_t>(std::max(0, n));
    if (list.size() > target) list.resize(target);
    if (list.empty()) return;
    for (size_t i = 0; list.size() < target; ++i) list.push_back(list[i]);
}

// ---- Colours --------------------------------------------------------------------------
// System colour: red in the low byte. ARGB: alpha on top, then red, green, blue.
uint32_t SystemColorToArgb(uint32_t systemColor);
uint32_t ArgbToSystemColor(uint32_t argb);

// ---- Keys ---------------------------------------------------------------------------------
// Names of the virtual-key codes 0..254 as protocols show them.
const std::vector<std::string>& KeyNameTable();
constexpr int NoResponseKey = 253;
std::string VirtualKeyName(int code);

} // namespace qx
