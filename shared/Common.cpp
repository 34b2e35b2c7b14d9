/*
 * Gathers the helpers the programs share: little-endian stream primitives over TByteStream,
 * single-byte text utilities driven by the alphabets below, number parsing and formatting, a
 * checksum and a keyed byte scrambler, POSIX path and file operations, day-count date and time
 * conversion, process start and priority, clamping and rounding, a process-wide random engine and
 * key names. Paths stay in single-byte system text inside the programs and are converted with
 * ToFsPath at each system call, and back with FromFsPath for names the system returns. The case
 * tables, the random engine and the key table are each built once, on first use, and shared by all
 * callers.
 */
#include "shared/Common.h"

#include "shared/FormatSettings.h"
#include "shared/TextCodec.h"

#include <openssl/evp.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <fstream>
#include <pwd.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace qx {

// UpperAlphabet and LowerAlphabet pair letters by position; Cases builds its tables from that
// pairing, so both must keep the same length and order.
const std::string UpperAlphabet = Win1251("ABCDEFGHIJKLMNOPQRSTUVWXYZАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ");
const std::string LowerAlphabet = Win1251("abcdefghijklmnopqrstuvwxyzабвгдеёжзийклмнопрстуфхцчшщъыьэюя");
// Space is included and '/' is not, so a name filtered through this set can never contain a folder
// separator.
const std::string FileNameAlphabet =
    Win1251(" ABCDEFGHIJKLMNOPQRSTUVWXYZАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"
            "abcdefghijklmnopqrstuvwxyzабвгдеёжзийклмнопрстуфхцчшщъыьэюя0123456789!_-()");

// ---- Stream primitives ------------------------------------------------------------------

namespace {

// Writes the value's bytes lowest first whatever the host byte order; going through the unsigned
// type keeps the shifts defined for negative values, so int32 -2 is written as FE FF FF FF.
template <typename T>
void WriteLE(TByteStream& s, T v) {
    uint8_t b[sizeof(T)];
    auto u = static_cast<std::make_unsigned_t<T>>(v);
    for (size_t i = 0; i < sizeof(T); ++i) b[i] = static_cast<uint8_t>(u >> (8 * i));
    s.Write(b, sizeof(T));
}

// Reassembles the bytes lowest first; Read throws StreamReadError before anything is consumed when
// too few bytes remain.
template <typename T>
T ReadLE(TByteStream& s) {
    uint8_t b[sizeof(T)];
    s.Read(b, sizeof(T));
    std::make_unsigned_t<T> u = 0;
    for (size_t i = 0; i < sizeof(T); ++i) u |= static_cast<std::make_unsigned_t<T>>(b[i]) << (8 * i);
    return static_cast<T>(u);
}

// The stored length as far as a reader takes it; the excess beyond 65535 units is
// skipped after the text so the following data stays in step.
size_t CheckedLength(TByteStream& s, int32_t stored, size_t unitSize, size_t& excess) {
    // A negative length is rejected rather than read as a huge unsigned one.
    if (stored < 0) throw StreamReadError("stream read error: negative text length");
    // With the 65535 limit the comment above states, a stored 70000 takes 65535 and leaves an
    // excess of 4465 units for the caller to skip.
    const size_t taken = static_cast<size_t>(std::min(stored, MaxStoredTextLength));
    excess = static_cast<size_t>(stored) - taken;
    // The whole stored length, excess included, must fit in what remains, checked in 64 bits so
    // the product cannot overflow; the caller's Read and Skip then cannot run past the end.
    if (static_cast<uint64_t>(stored) * unitSize > s.Remaining())
        throw StreamReadError("stream read error: text runs past the end of data");
    return taken;
}

} // namespace

void WriteStreamString(TByteStream& s, std::string_view text) {
    // The prefix counts bytes, and no terminator is written.
    WriteLE<int32_t>(s, static_cast<int32_t>(text.size()));
    s.Write(text.data(), text.size());
}

std::string ReadStreamString(TByteStream& s) {
    const int32_t stored = ReadLE<int32_t>(s);
    size_t excess = 0;
    const size_t len = CheckedLength(s, stored, 1, excess);
    std::string out(len, '\0');
    s.Read(out.data(), len);
    s.Skip(excess);
    return out;
}

void WriteStreamWideString(TByteStream& s, std::u16string_view text) {
    // The prefix counts UTF-16 units, each written as two little-endian bytes, so u"ab" takes 4 +
    // 4 bytes.
    WriteLE<int32_t>(s, static_cast<int32_t>(text.size()));
    for (char16_t u : text) WriteLE<uint16_t>(s, u);
}

std::u16string ReadStreamWideString(TByteStream& s) {
    const int32_t stored = ReadLE<int32_t>(s);
    size_t excess = 0;
    const size_t len = CheckedLength(s, stored, 2, excess);
    std::u16string out(len, u'\0');
    for (size_t i = 0; i < len; ++i) out[i] = static_cast<char16_t>(ReadLE<uint16_t>(s));
    // The excess is counted in units, so twice as many bytes are skipped.
    s.Skip(excess * 2);
    return out;
}

void WriteStreamInt32(TByteStream& s, int32_t v) { WriteLE<int32_t>(s, v); }
int32_t ReadStreamInt32(TByteStream& s) { return ReadLE<int32_t>(s); }
void WriteStreamInt16(TByteStream& s, int16_t v) { WriteLE<int16_t>(s, v); }
int16_t ReadStreamInt16(TByteStream& s) { return ReadLE<int16_t>(s); }
void WriteStreamByte(TByteStream& s, uint8_t v) { s.Write(&v, 1); }
uint8_t ReadStreamByte(TByteStream& s) {
    uint8_t v;
    s.Read(&v, 1);
    return v;
}

// Stores the double's bit pattern as a 64-bit little-endian integer; memcpy moves the bits without
// casting pointers between types.
void WriteStreamDouble(TByteStream& s, double v) {
    uint64_t u;
    std::memcpy(&u, &v, sizeof u);
    WriteLE<uint64_t>(s, u);
}

double ReadStreamDouble(TByteStream& s) {
    const uint64_t u = ReadLE<uint64_t>(s);
    double v;
    std::memcpy(&v, &u, sizeof v);
    return v;
}

// Copies all of source, not only from its position, into target at target's position when
// appending and at 0 otherwise, then restores both positions, so neither stream moves. Without
// append, bytes of target past source's size keep their old values.
void CopyWholeStream(TByteStream& source, TByteStream& target, bool append) {
    const size_t sourcePos = source.Position();
    const size_t targetPos = append ? target.Position() : 0;
    if (!append) target.Seek(0);
    target.Write(source.Data(), source.Size());
    source.Seek(sourcePos);
    target.Seek(targetPos);
}

// ---- Texts ---------------------------------------------------------------------------------

namespace {

// One byte-to-byte map per direction; bytes that are not letters of the alphabets map to
// themselves.
struct CaseTables {
    unsigned char upper[256];
    unsigned char lower[256];
};

const CaseTables& Cases() {
    // Runs once: starts from the identity map, then pairs each upper letter with the lower one at
    // the same index.
    static const CaseTables t = [] {
        CaseTables c{};
        for (int i = 0; i < 256; ++i) c.upper[i] = c.lower[i] = static_cast<unsigned char>(i);
        for (size_t i = 0; i < UpperAlphabet.size(); ++i) {
            const auto u = static_cast<unsigned char>(UpperAlphabet[i]);
            const auto l = static_cast<unsigned char>(LowerAlphabet[i]);
            c.upper[l] = u;
            c.lower[u] = l;
        }
        return c;
    }();
    return t;
}

bool Contains(std::string_view set, char c) { return set.find(c) != std::string_view::npos; }

} // namespace

// Maps each byte through the table, so only letters of the two alphabets change and the length
// never does.
std::string UpperCaseRu(std::string_view text) {
    const auto& t = Cases();
    std::string out(text);
    for (char& c : out) c = static_cast<char>(t.upper[static_cast<unsigned char>(c)]);
    return out;
}

std::string LowerCaseRu(std::string_view text) {
    const auto& t = Cases();
    std::string out(text);
    for (char& c : out) c = static_cast<char>(t.lower[static_cast<unsigned char>(c)]);
    return out;
}

// Drops, rather than replaces, each byte outside FileNameAlphabet: "a/b:c" becomes "abc".
std::string FilterFileNameChars(std::string_view text) {
    std::string out;
    for (char c : text)
        if (Contains(FileNameAlphabet, c)) out += c;
    return out;
}

// Checks only the part after the last '/', so the folders in the path may hold any characters; an
// empty name passes.
bool IsValidFileName(std::string_view path) {
    for (char c : ExtractFileName(path))
        if (!Contains(FileNameAlphabet, c)) return false;
    return true;
}

std::string ReplaceChar(std::string_view text, char from, char to) {
    std::string out(text);
    std::replace(out.begin(), out.end(), from, to);
    return out;
}

// Trims the end first, then the start within what is left, so a text made only of set characters
// becomes empty.
std::string TrimChars(std::string_view text, std::string_view set) {
    size_t end = text.size();
    while (end > 0 && Contains(set, text[end - 1])) --end;
    size_t start = 0;
    while (start < end && Contains(set, text[start])) ++start;
    return std::string(text.substr(start, end - start));
}

// Returns field n counted from 0. A run of separators ends a field once, text between quotes is
// one field with its separators kept and its quotes dropped, and a closing quote itself ends the
// field, so a separator right after it does not count again. prev starts as the first character,
// so leading separators open no empty field. With separators "," and quotes "\"", the text
// a,,"b,c",d gives a, b,c and d for n 0, 1 and 2.
std::string GetField(std::string_view text, std::string_view separators, std::string_view quotes, int n) {
    std::string result;
    // Empty text or a negative n gives an empty field; so does an n beyond the last field.
    if (text.empty() || n < 0) return result;
    int f = 0;
    bool inQuote = false;
    char prev = text[0];
    for (char c : text) {
        if (Contains(quotes, c)) {
            inQuote = !inQuote;
            if (!inQuote && ++f > n) break;
        } else if (!inQuote && Contains(separators, c)) {
            if (!Contains(separators, prev) && !Contains(quotes, prev) && ++f > n) break;
        } else if (f == n) {
            result += c;
        }
        prev = c;
    }
    return result;
}

std::string BoolToText(bool b) { return b ? "true" : "false"; }

namespace {

// Accepts an optional sign, digits with at most one dot (a comma counts as one), and an exponent
// only after a digit and with at least one digit of its own. from_chars then converts, and any
// leftover, range error or non-finite result fails. " 1,5e3 " gives 1500, while "1e" and ".e5"
// fail.
bool ParseFloat(std::string_view text, double& out) {
    std::string t = TrimChars(text, " \t");
    if (t.empty()) return false;
    for (char& c : t)
        if (c == ',') c = '.';
    // Only plain decimal forms: no "inf", "nan" or hexadecimal.
    size_t i = 0;
    if (t[i] == '+' || t[i] == '-') ++i;
    bool digits = false, dot = false;
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (c >= '0' && c <= '9') {
            digits = true;
        } else if (c == '.' && !dot) {
            dot = true;
        } else if ((c == 'e' || c == 'E') && digits) {
            size_t j = i + 1;
            if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
            if (j >= t.size()) return false;
            for (; j < t.size(); ++j)
                if (t[j] < '0' || t[j] > '9') return false;
            break;
        } else {
            return false;
        }
    }
    if (!digits) return false;
    // from_chars takes no leading '+', so it is stepped over; a '-' is passed through.
    const char* begin = t.data() + (t[0] == '+' ? 1 : 0);
    const auto res = std::from_chars(begin, t.data() + t.size(), out);
    return res.ec == std::errc() && res.ptr == t.data() + t.size() && std::isfinite(out);
}

template <typename T>
bool ParseInt(std::string_view text, T& out) {
    // Same trimming and '+' handling as ParseFloat, without comma or exponent; from_chars fails on
    // values out of range for T, so "2147483648" fails as int32 but parses as int64.
    std::string t = TrimChars(text, " \t");
    if (t.empty()) return false;
    const char* begin = t.data() + (t[0] == '+' ? 1 : 0);
    const auto res = std::from_chars(begin, t.data() + t.size(), out);
    return res.ec == std::errc() && res.ptr == t.data() + t.size();
}

} // namespace

double TextToFloat(std::string_view text) {
    double v;
    // The message shows the text converted to UTF-8; the Def variants return the fallback instead
    // of throwing.
    if (!ParseFloat(text, v)) throw ConvertError("'" + Cp1251ToUtf8(text) + "' is not a valid floating point value");
    return v;
}

double TextToFloatDef(std::string_view text, double fallback) {
    double v;
    return ParseFloat(text, v) ? v : fallback;
}

int32_t TextToInt(std::string_view text) {
    int32_t v;
    if (!ParseInt(text, v)) throw ConvertError("'" + Cp1251ToUtf8(text) + "' is not a valid integer value");
    return v;
}

int64_t TextToInt64(std::string_view text) {
    int64_t v;
    if (!ParseInt(text, v)) throw ConvertError("'" + Cp1251ToUtf8(text) + "' is not a valid integer value");
    return v;
}

int64_t TextToInt64Def(std::string_view text, int64_t fallback) {
    int64_t v;
    return ParseInt(text, v) ? v : fallback;
}

// Up to 15 significant digits in the shorter of fixed or exponent form, with the point replaced by
// the FormatSettings separator: 0.1 gives "0.1" with '.' and "0,1" with ','.
std::string FloatToText(double x) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, 15);
    std::string out(buf, res.ptr);
    const char sep = FormatSettings().DecimalSeparator;
    for (char& c : out)
        if (c == '.') c = sep;
    return out;
}

std::string FloatToFixedText(double x, int decimals) {
    // First rounds to four decimals half to even, then prints decimals digits but never fewer than
    // one, always with a comma: 1.23456 with 2 becomes 12346 / 10000 = 1.2346, printed as "1,23".
    const double rounded = static_cast<double>(RoundHalfEven(x * 10000.0)) / 10000.0;
    char buf[400];
    const auto res =
        std::to_chars(buf, buf + sizeof buf, rounded, std::chars_format::fixed, std::max(1, decimals));
    std::string out(buf, res.ptr);
    for (char& c : out)
        if (c == '.') c = ',';
    return TrimChars(out, " ");
}

std::string PadLeft(std::string_view text, size_t width, char ch) {
    std::string out(text);
    // Never truncates: a text already width long or longer comes back unchanged.
    if (out.size() < width) out.insert(0, width - out.size(), ch);
    return out;
}

// Each UTF-16 unit becomes four bytes, low byte, high byte and two zeros, so u'A' packs to 41 00
// 00 00; UnpackWideText reverses this.
std::string PackWideText(std::u16string_view wide) {
    std::string out;
    out.reserve(wide.size() * 4);
    for (char16_t u : wide) {
        out += static_cast<char>(u & 0xFF);
        out += static_cast<char>(u >> 8);
        out += '\0';
        out += '\0';
    }
    return out;
}

std::u16string UnpackWideText(std::string_view text) {
    std::u16string out;
    out.reserve(text.size() / 4);
    // Reads whole four-byte groups only: a trailing group of fewer than four bytes is dropped, and
    // the cast to char16_t discards the upper two bytes of each group.
    for (size_t i = 0; i + 4 <= text.size(); i += 4) {
        const uint32_t v = static_cast<uint8_t>(text[i]) | (static_cast<uint8_t>(text[i + 1]) << 8) |
                           (static_cast<uint32_t>(static_cast<uint8_t>(text[i + 2])) << 16) |
                           (static_cast<uint32_t>(static_cast<uint8_t>(text[i + 3])) << 24);
        out += static_cast<char16_t>(v);
    }
    return out;
}

std::string XorText(std::string_view text, uint8_t b) {
    std::string out(text);
    // The same XOR on every byte, so applying it twice with the same b gives the text back.
    for (char& c : out) c = static_cast<char>(static_cast<uint8_t>(c) ^ b);
    return out;
}

// Lowercase hexadecimal MD5 through OpenSSL's EVP interface: 32 characters for any input, and a
// failing digest throws.
std::string Md5Hex(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &len, EVP_md5(), nullptr) != 1)
        throw std::runtime_error("MD5 digest failed");
    static const char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(len * 2);
    for (unsigned i = 0; i < len; ++i) {
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

std::string DeriveKeyText(std::string_view text, uint8_t b) { return Md5Hex(XorText(text, b)); }

// ---- Checksum and scrambler ------------------------------------------------------------------

uint32_t ContainerChecksum(const uint8_t* data, size_t count) {
    uint32_t sum = 0;
    // Each byte is added, the sum doubled and the byte XORed in, wrapping modulo 2^32: bytes 1, 2
    // give ((0 + 1) * 2) ^ 1 = 3, then ((3 + 2) * 2) ^ 2 = 8.
    for (size_t i = 0; i < count; ++i) sum = ((sum + data[i]) * 2u) ^ data[i];
    return sum;
}

uint32_t ContainerChecksum(TByteStream& s, size_t count) {
    // Covers the bytes from the current position, capped at what remains, without moving it; a
    // position past the end covers nothing and gives 0.
    return ContainerChecksum(s.Data() + std::min(s.Position(), s.Size()), std::min(count, s.Remaining()));
}

int32_t ScramblerStep(int32_t seed) {
    // A 32-bit linear congruential step in unsigned arithmetic, so the wrap is defined, then read
    // back as signed.
    const uint32_t u = static_cast<uint32_t>(seed) * 1103515245u + 12345u;
    const int32_t s = static_cast<int32_t>(u);
    // Both branches give the ceiling of s / 65536: 1 gives 1, 65537 gives 2, -1 gives 0 and -65537
    // gives -1.
    if (s >= 0) return static_cast<int32_t>((static_cast<int64_t>(s) + 65535) / 65536);
    return static_cast<int32_t>(-((-static_cast<int64_t>(s)) / 65536));
}

// The seed is built from the key with the same add, double and XOR rule as ContainerChecksum; each
// byte is then XORed with k plus the seed's low byte, and the seed advances by ScramblerStep. XOR
// makes the operation its own inverse: scrambling twice with the same key restores the data.
void ScrambleBytes(uint8_t* data, size_t count, std::string_view key) {
    if (key.empty()) return;
    uint32_t seed = 0;
    for (char ch : key) {
        const auto c = static_cast<uint8_t>(ch);
        seed = ((seed + c) * 2u) ^ c;
    }
    uint32_t k = 1;
    for (size_t i = 0; i < count; ++i, ++k) {
        // k runs from 1 beside i, so the first byte's mask is the seed's low byte plus 1, modulo
        // 256.
        data[i] ^= static_cast<uint8_t>((k + (seed & 0xFF)) & 0xFF);
        seed = static_cast<uint32_t>(ScramblerStep(static_cast<int32_t>(seed)));
    }
}

void ScrambleStream(TByteStream& s, std::string_view key, size_t count) {
    // Scrambles from the current position, capped at the remaining bytes; the position does not
    // move.
    ScrambleBytes(s.Data() + std::min(s.Position(), s.Size()), std::min(count, s.Remaining()), key);
}

// ---- Paths and files ---------------------------------------------------------------------------

std::string AddTrailingBackslash(std::string_view path) {
    // Adds '/' only to a non-empty path that lacks one, so an empty path stays empty rather than
    // becoming the root.
    std::string out(path);
    if (!out.empty() && out.back() != '/') out += '/';
    return out;
}

std::string ExtractFileName(std::string_view path) {
    // Everything after the last '/', or the whole path when there is none; a path ending in '/'
    // gives an empty name.
    const size_t p = path.rfind('/');
    return std::string(p == std::string_view::npos ? path : path.substr(p + 1));
}

std::string ExtractFileDir(std::string_view path) {
    const size_t p = path.rfind('/');
    // Keeps the trailing '/', so the folder plus ExtractFileName gives the path back; without a
    // '/' the folder is empty.
    return p == std::string_view::npos ? std::string() : std::string(path.substr(0, p + 1));
}

std::string PathWithoutExtension(std::string_view path) {
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    // A dot inside a folder name is no extension: "a.b/c" stays whole, while "a/c.txt" becomes
    // "a/c".
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return std::string(path);
    return std::string(path.substr(0, dot));
}

std::string FileNameWithoutExtension(std::string_view path) { return PathWithoutExtension(ExtractFileName(path)); }

std::string ExtractFileExt(std::string_view path) {
    const std::string name = ExtractFileName(path);
    const size_t dot = name.rfind('.');
    // The extension includes its dot: "x/a.tar.gz" gives ".gz".
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

// Replaces '/' and NUL with '_' and turns a name of exactly "." or ".." into underscores, so
// appended to a folder it never refers to that folder's parent: "../x" becomes ".._x" and ".."
// becomes "__".
std::string SafePathComponent(std::string_view name) {
    std::string out;
    for (char c : name) out += (c == '/' || c == '\0') ? '_' : c;
    if (out == "." || out == "..") out.assign(out.size(), '_');
    return out;
}

// Paths stay single-byte system text inside the programs and become UTF-8 only at the file-system
// boundary.
std::string ToFsPath(std::string_view cp1251Path) { return Cp1251ToUtf8(cp1251Path); }
std::string FromFsPath(std::string_view utf8Path, bool* ok) { return Utf8ToCp1251(utf8Path, ok); }

namespace {

std::string HomeFolderUtf8() {
    // HOME is taken first, an empty HOME counting as unset; then the password database entry of
    // the real user.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    // The three programs start in different folders; never fall back to a relative path.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
    // Empty when neither source gives a folder; GetSharedDocumentsFolder then returns empty too.
    return {};
}

// XDG_DOCUMENTS_DIR from user-dirs.dirs, with $HOME expanded; empty when not set there.
std::string XdgDocumentsFromConfig(const std::string& home) {
    std::string config;
    // XDG_CONFIG_HOME overrides ~/.config, as the XDG base directory convention has it.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) config = xdg;
    else config = home + "/.config";
    std::ifstream in(config + "/user-dirs.dirs");
    std::string line;
    while (std::getline(in, line)) {
        const std::string key = "XDG_DOCUMENTS_DIR=";
        // Only lines starting with the key count, and the first such line decides, even when its
        // value is unusable.
        if (line.rfind(key, 0) != 0) continue;
        std::string v = line.substr(key.size());
        // A quoted value such as "$HOME/Docs" is unquoted and $HOME replaced by the home folder; a
        // value that is then not absolute gives empty.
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
    // Falls back to Documents in the home folder; a home of "/" gives "/Documents" rather than a
    // double slash.
    if (docs.empty()) docs = (home == "/" ? std::string() : home) + "/Documents";
    return FromFsPath(docs);
}

bool FileExists(std::string_view path) {
    struct stat st {};
    // Only regular files count, so a folder of that name gives false; stat follows symbolic links.
    return !path.empty() && ::stat(ToFsPath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirectoryExists(std::string_view path) {
    struct stat st {};
    return !path.empty() && ::stat(ToFsPath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Creates each prefix ending at a '/', then the full path, ignoring EEXIST, so existing levels are
// passed over; the final stat decides, so a path that exists as a file gives false. "/a/b/"
// becomes "/a/b" and tries mkdir of "/a", then "/a/b", with mode 0777 less the umask.
bool ForceDirectories(std::string_view path) {
    std::string p = ToFsPath(path);
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    if (p.empty()) return false;
    // Starting at 1 skips the empty prefix before a leading '/'.
    for (size_t i = 1; i <= p.size(); ++i) {
        if (i != p.size() && p[i] != '/') continue;
        const std::string part = p.substr(0, i);
        if (::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) return false;
    }
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Reads through one descriptor, so the regular-file check and the read concern the same opened
// file. The stat size only reserves space; the loop reads to end of file, so a file that changes
// size meanwhile is read as it then is. A read error clears out and returns false.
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
        // An interrupted read is retried rather than taken as a failure.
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
    // Empty both for a missing file and for one over MaxStoredTextLength bytes; the size is
    // checked again after reading in case the file grew.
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

// Writes a uniquely named temporary file beside the target, sets its mode, flushes it and renames
// it over the target, so by POSIX rename rules readers see the whole old or the whole new file. A
// failure removes the temporary file and throws FileWriteError with the system's reason.
void WriteFileAtomic(std::string_view path, const void* data, size_t size) {
    const std::string target = ToFsPath(path);
    std::string tmp = target + ".tmp-XXXXXX";
    // mkstemp replaces the six X characters in place and creates the file with mode 0600.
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
        // A write of 0 bytes also counts as failure, which keeps the loop from spinning.
        if (n <= 0) fail("cannot write");
        p += n;
        left -= static_cast<size_t>(n);
    }
    // The umask can only be read by setting it, so it is set to 0 and put straight back; fchmod
    // then gives the mode a newly created file would get, 0644 under umask 022.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    // Flushed before the rename, so the renamed file's contents have already reached the disk.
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

// Reads the source whole, writes it atomically to the target, then gives the target the source's
// access and modification times; the stat comes before the read, so the times are those seen when
// reading began.
void CopyFileKeepDate(std::string_view source, std::string_view target) {
    std::vector<uint8_t> bytes;
    struct stat st {};
    if (::stat(ToFsPath(source).c_str(), &st) != 0 || !ReadWholeFile(source, bytes))
        throw FileWriteError("cannot read " + ToFsPath(source));
    WriteFileAtomic(target, bytes);
    const timespec times[2] = {st.st_atim, st.st_mtim};
    ::utimensat(AT_FDCWD, ToFsPath(target).c_str(), times, 0);
}

// Lists regular files in the mask's folder whose names match its pattern by shell wildcard rules,
// sorts them and appends each as folder plus name or as the name without extension. With unique,
// an entry equal to one already in list apart from letter case is skipped, so earlier entries win.
void ListFilesToStrings(std::vector<std::string>& list, std::string_view mask, bool clear, bool unique,
                        bool withPath) {
    if (clear) list.clear();
    const std::string folder = ExtractFileDir(mask);
    std::string pattern = ExtractFileName(mask);
    // Widened so names without a dot match too.
    if (pattern == "*.*") pattern = "*";
    // An empty folder means the current one.
    DIR* dir = ::opendir(folder.empty() ? "." : ToFsPath(folder).c_str());
    if (!dir) return;
    std::vector<std::string> names;
    while (const dirent* e = ::readdir(dir)) {
        bool ok = true;
        const std::string name = FromFsPath(e->d_name, &ok);
        // Names without a system-text form, empty names and names starting with '.', which include
        // "." and "..", are left out.
        if (!ok || name.empty() || name[0] == '.') continue;
        if (::fnmatch(pattern.c_str(), name.c_str(), 0) != 0) continue;
        struct stat st {};
        // stat follows links, so a link to a regular file is listed and one to a folder is not.
        if (::stat(ToFsPath(folder + name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        names.push_back(name);
    }
    ::closedir(dir);
    // Sorted by byte value before the unique check, so which of two names differing only in case
    // survives does not depend on directory order.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        std::string entry = withPath ? folder + name : PathWithoutExtension(name);
        if (unique) {
            const std::string upper = UpperCaseRu(entry);
            if (std::any_of(list.begin(), list.end(), [&](const std::string& s) { return UpperCaseRu(s) == upper; }))
                continue;
        }
        list.push_back(std::move(entry));
    }
}

// ---- Date and time -----------------------------------------------------------------------------------

namespace {

constexpr int64_t kUnixEpochDays = 25569; // 1970-01-01 as days since 1899-12-30

// Days since 1970-01-01 for a civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Counts years from March so the leap day falls last; an era is 400 years of 146097 days, and
    // 719468 moves day 0 to 1970-01-01. The first day of March 2000 gives 11017.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
    // The inverse of DaysFromCivil: 11017 gives back year 2000, month 3, day 1.
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp + (mp < 10 ? 3 : -9);
    y += m <= 2;
}

std::tm DateTimeToTm(double t) {
    // A non-finite time counts as day 0, 1899-12-30.
    if (!std::isfinite(t)) t = 0;
    t = std::clamp(t, -693593.0, 2958465.0); // years 1 .. 9999
    // Rounding to whole milliseconds before splitting keeps a time a hair below a whole second
    // from printing as the second before.
    int64_t ms = RoundHalfEven(t * 86400000.0);
    int64_t days = ms / 86400000;
    int64_t rest = ms % 86400000;
    // For times before day 0 the remainder is negative; taking a day back keeps the time of day
    // positive. -0.25 becomes day -1 at 64800000 ms, 1899-12-29 18:00.
    if (rest < 0) {
        rest += 86400000;
        --days;
    }
    int64_t y;
    unsigned m, d;
    CivilFromDays(days - kUnixEpochDays, y, m, d);
    std::tm tm{};
    tm.tm_year = static_cast<int>(y - 1900);
    tm.tm_mon = static_cast<int>(m) - 1;
    tm.tm_mday = static_cast<int>(d);
    tm.tm_hour = static_cast<int>(rest / 3600000);
    tm.tm_min = static_cast<int>(rest / 60000 % 60);
    tm.tm_sec = static_cast<int>(rest / 1000 % 60);
    // Unix day 0 was a Thursday, 4; adding 11 rather than 4 keeps the value non-negative for dates
    // before 1970, since the first % can give as little as -6.
    tm.tm_wday = static_cast<int>(((days - kUnixEpochDays) % 7 + 11) % 7);
    return tm;
}

} // namespace

// Goes through local time, so the result is the local wall-clock date as a day count since
// 1899-12-30 with the time as a fraction of a day: local noon on 1970-01-01 gives 25569.5.
double UnixToDateTime(int64_t unixSeconds, int32_t microseconds) {
    const time_t secs = static_cast<time_t>(unixSeconds);
    std::tm local{};
    localtime_r(&secs, &local);
    const int64_t days = DaysFromCivil(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                                       static_cast<unsigned>(local.tm_mday)) +
                         kUnixEpochDays;
    const double dayFraction =
        (local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + microseconds / 1e6) / 86400.0;
    return static_cast<double>(days) + dayFraction;
}

double NowDateTime() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return UnixToDateTime(ts.tv_sec, static_cast<int32_t>(ts.tv_nsec / 1000));
}

std::string FormatDateTime(double t, const std::string& pattern) {
    const std::tm tm = DateTimeToTm(t);
    char buf[256];
    // strftime writes at most 255 characters; a longer result makes it return 0, giving an empty
    // text.
    const size_t n = std::strftime(buf, sizeof buf, pattern.c_str(), &tm);
    return std::string(buf, n);
}

std::string DateTimeToText(double t) {
    const TFormatSettings& fs = FormatSettings();
    return FormatDateTime(t, fs.ShortDateFormat) + ", " + FormatDateTime(t, fs.LongTimeFormat);
}

std::string DateTimeToFileText(double t) {
    const TFormatSettings& fs = FormatSettings();
    // Dots in the date and colons in the time become '-', and anything else outside
    // FileNameAlphabet is dropped: date "01.02.03" and time "04:05:06" give "01-02-03_04-05-06".
    const std::string date = FilterFileNameChars(ReplaceChar(FormatDateTime(t, fs.ShortDateFormat), '.', '-'));
    const std::string time = FilterFileNameChars(ReplaceChar(FormatDateTime(t, fs.LongTimeFormat), ':', '-'));
    return date + "_" + time;
}

std::string MillisecondsToText(int64_t ms) {
    // Negative values print as zero; hours do not wrap at 24, so 90061001 ms gives "25:01:01.001".
    if (ms < 0) ms = 0;
    const int64_t h = ms / 3600000, m = ms / 60000 % 60, s = ms / 1000 % 60, rest = ms % 1000;
    return PadLeft(std::to_string(h), 2, '0') + ":" + PadLeft(std::to_string(m), 2, '0') + ":" +
           PadLeft(std::to_string(s), 2, '0') + "." + PadLeft(std::to_string(rest), 3, '0');
}

// Unsigned subtraction wraps, so the difference holds across the counter's overflow: start
// 0xFFFFFFF0 and now 0x10 give 32.
uint32_t TickDifference(uint32_t start, uint32_t now) { return now - start; }

// Monotonic milliseconds cut to 32 bits, so the value wraps about every 49.7 days; readings should
// be compared through TickDifference.
uint32_t GetTickCount32() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint32_t>(static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u);
}

// ---- Processes -------------------------------------------------------------------------------------------

bool RunProgramAndWait(const std::string& program, const std::string& argumentText) {
    // Starts the program with one argument, the first 255 bytes of argumentText, in the program's
    // own folder, and waits for it to end; true means it was started, whatever its exit status.
    const std::string programFs = ToFsPath(program);
    const std::string argFs = ToFsPath(argumentText.substr(0, 255));
    std::string folder = ToFsPath(ExtractFileDir(program));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    std::vector<char*> argv = {const_cast<char*>(programFs.c_str()), const_cast<char*>(argFs.c_str()), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, programFs.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return false;
    int status = 0;
    // waitpid is retried when a signal interrupts it.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return true;
}

void SetPriorityLevel(int level) {
    // Level 1 asks for nice 19, 2 for -10, 3 for -20 and anything else for 0; raising priority
    // usually needs privilege, so a refused value is not final.
    int wanted = 0;
    switch (level) {
    case 1: wanted = 19; break;
    case 2: wanted = -10; break;
    case 3: wanted = -20; break;
    default: wanted = 0; break;
    }
    // errno is cleared first because getpriority can return -1 as a real nice value.
    errno = 0;
    const int current = ::getpriority(PRIO_PROCESS, 0);
    if (errno != 0) return;
    // Take the highest level permitted between the wanted one and the current one.
    const int step = wanted < current ? 1 : -1;
    // Tries from the wanted value toward the current one, current excluded, and stops at the first
    // accepted; when none is, the nice value stays as it was.
    for (int nice = wanted; nice != current; nice += step)
        if (::setpriority(PRIO_PROCESS, 0, nice) == 0) return;
}

std::string ProgramFolder() {
    char buf[4096];
    // readlink does not terminate the buffer, so the length it returns bounds the text; the result
    // is the executable's folder with its trailing '/', or empty when the link cannot be read.
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    return ExtractFileDir(FromFsPath(std::string_view(buf, static_cast<size_t>(n))));
}

// ---- Numbers ----------------------------------------------------------------------------------------------

int ClampInt(int v, int lo, int hi) {
    if (v < lo) return lo;
    // When hi is below lo, lo wins: ClampInt(5, 3, 1) gives 3.
    if (v > hi) return hi < lo ? lo : hi;
    return v;
}

double ClampFloat(double v, double lo, double hi) {
    if (v < lo) return lo;
    if (v > hi) return hi < lo ? lo : hi;
    return v;
}

float Lerp(float from, float to, float t) { return from + (to - from) * t; }
// A zero divisor returns the dividend instead of dividing: SafeDivInt(7, 0) gives 7.
double SafeDivFloat(double a, double b) { return b == 0 ? a : a / b; }
int SafeDivInt(int a, int b) { return b == 0 ? a : a / b; }
// Only a zero a counts as absent: (0, 5) gives 5 and (3, 5) gives 3, but (3, 0) gives 0.
double MinUnlessZero(double a, double b) { return a == 0 ? b : std::min(a, b); }

// The smaller value unless it is 0, then the other one: (0, 7) gives 7, (3, 0) gives 3, (-2, 0)
// gives -2 and (0, 0) gives 0.
int64_t SmallestNonZero64(int64_t a, int64_t b) {
    const int64_t m = std::min(a, b);
    if (m != 0) return m;
    return a != 0 ? a : b;
}

int64_t RoundHalfEven(double x) {
    if (!std::isfinite(x)) return 0;
    // Beyond the 64-bit range the conversion would be undefined.
    if (x >= 9223372036854775807.0) return INT64_MAX;
    if (x <= -9223372036854775808.0) return INT64_MIN;
    // nearbyint follows the current rounding mode, half to even by default: 2.5 gives 2 and 3.5
    // gives 4; non-finite input gives 0.
    return static_cast<int64_t>(std::nearbyint(x));
}

// ---- Random -----------------------------------------------------------------------------------------------

std::mt19937& RandomEngine() {
    // One engine for the whole process, with the standard default seed 5489, so the sequence
    // repeats from run to run until SeedRandom or RandomizeFromClock is called.
    static std::mt19937 engine(5489u);
    return engine;
}

void SeedRandom(uint32_t seed) { RandomEngine().seed(seed); }

void RandomizeFromClock() {
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    // The count's upper and lower 32-bit halves are XORed so both affect the seed.
    SeedRandom(static_cast<uint32_t>(now ^ (now >> 32)));
}

int Random(int n) {
    // Uniform over 0 to n - 1; an n of 0 or below gives 0 without drawing from the engine.
    if (n <= 0) return 0;
    return std::uniform_int_distribution<int>(0, n - 1)(RandomEngine());
}

float RandomFloatBetween(float a, float b) {
    const float lo = std::min(a, b), hi = std::max(a, b);
    // 32000 steps between the bounds, given in either order; when they differ, hi itself is never
    // returned, since Random(32000) stops at 31999.
    return lo + static_cast<float>(Random(32000)) / 32000.0f * (hi - lo);
}

int RandomSign() { return Random(2) == 0 ? 1 : -1; }

// ---- Colours ------------------------------------------------------------------------------------------------

uint32_t SystemColorToArgb(uint32_t c) {
    // Moves the low byte, red in the system layout, up to bits 16 to 23 and the third byte down,
    // keeps green and sets alpha to 0xFF: 0x000000FF gives 0xFFFF0000.
    return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

uint32_t ArgbToSystemColor(uint32_t argb) {
    // Drops alpha and swaps the red and blue bytes back.
    return ((argb >> 16) & 0xFFu) | (argb & 0xFF00u) | ((argb & 0xFFu) << 16);
}

// ---- Keys -----------------------------------------------------------------------------------------------------

const std::vector<std::string>& KeyNameTable() {
    // Built once and indexed by key code, empty where a code has no name; after the fixed entries,
    // digit, numeric pad digit, letter and function key names are filled in by ranges.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n(255);
        const std::pair<int, const char*> fixed[] = {
            {1, "LBUTTON"}, {2, "RBUTTON"}, {3, "CANCEL"}, {4, "MBUTTON"}, {8, "BACKSPACE"}, {9, "TAB"},
            {12, "CLEAR"}, {13, "RETURN"}, {16, "SHIFT"}, {17, "CONTROL"}, {18, "ALT"}, {19, "PAUSE"},
            {20, "CAPS_LOCK"}, {27, "ESCAPE"}, {32, "SPACE"}, {33, "PAGE_UP"}, {34, "PAGE_DOWN"}, {35, "END"},
            {36, "HOME"}, {37, "LEFT_ARROW"}, {38, "UP_ARROW"}, {39, "RIGHT_ARROW"}, {40, "DOWN_ARROW"},
            {41, "SELECT"}, {43, "EXECUTE"}, {44, "PRINT_SCREEN"}, {45, "INSERT"}, {46, "DELETE"}, {47, "HELP"},
            {106, "NUMPAD_*"}, {107, "NUMPAD_+"}, {108, "SEPARATOR"}, {109, "NUMPAD_-"}, {110, "NUMPAD_."},
            {111, "NUMPAD_/"}, {144, "NUMLOCK"}, {145, "SCROLL_LOCK"}, {160, "LSHIFT"}, {161, "RSHIFT"},
            {162, "LCONTROL"}, {163, "RCONTROL"}, {164, "LALT"}, {165, "RALT"}, {186, ":;"}, {187, "=+"},
            {188, "<"}, {189, "-_"}, {190, ">"}, {191, "/?"}, {192, "`~"}, {219, "["}, {220, "|"}, {221, "]"},
            {222, "\"'"}, {250, "PLAY"}, {251, "ZOOM"}};
        for (const auto& [code, name] : fixed) n[code] = name;
        for (int d = 0; d <= 9; ++d) {
            n[48 + d] = std::string(1, static_cast<char>('0' + d));
            n[96 + d] = "NUMPAD_" + std::to_string(d);
        }
        for (int c = 0; c < 26; ++c) n[65 + c] = std::string(1, static_cast<char>('A' + c));
        for (int f = 1; f <= 24; ++f) n[111 + f] = "F" + std::to_string(f);
        // Set last, so this name overrides anything written above at that code.
        n[NoResponseKey] = Win1251("БЕЗ НАЖАТИЯ");
        return n;
    }();
    return names;
}

std::string VirtualKeyName(int code) {
    // Codes outside 0 to 253 give an empty name, as does 0; other codes without a name show as
    // "<code>", so 7 gives "<7>".
    if (code < 0 || code > 253) return {};
    const std::string& name = KeyNameTable()[static_cast<size_t>(code)];
    if (!name.empty()) return name;
    return code == 0 ? std::string() : "<" + std::to_string(code) + ">";
}

} // namespace qx
