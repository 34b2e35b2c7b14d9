/*
 * Text helpers for the system's Windows-1251 8-bit texts: case mapping through byte tables built
 * from paired alphabets, file-name filtering, trimming and field splitting, and number parsing and
 * printing. Parsing accepts either decimal separator and rejects anything that is not wholly a
 * number. FloatToText prints with the separator from FormatSettings, and IsFloatText answers the
 * same comparison without formatting whenever the text already has the short general shape. The
 * tail packs UTF-16 units into four bytes each and derives key text as the lowercase MD5 hex of
 * XOR-masked bytes.
 */
#include "shared/TextUtil.h"

#include "shared/FileUtil.h"
#include "shared/NumberUtil.h"
#include "shared/FormatSettings.h"
#include "shared/TextCodec.h"

#include <openssl/evp.h>
#include <charconv>
#include <cmath>
#include <cstring>
#include <algorithm>

namespace qx {

// Letters are paired by position with LowerAlphabet, and Cases builds its tables from that
// pairing, so both strings must keep the same order and length.
const std::string UpperAlphabet = Win1251("ABCDEFGHIJKLMNOPQRSTUVWXYZАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ");
const std::string LowerAlphabet = Win1251("abcdefghijklmnopqrstuvwxyzабвгдеёжзийклмнопрстуфхцчшщъыьэюя");
const std::string FileNameAlphabet =
    Win1251(" ABCDEFGHIJKLMNOPQRSTUVWXYZАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"
            "abcdefghijklmnopqrstuvwxyzабвгдеёжзийклмнопрстуфхцчшщъыьэюя0123456789!_-()");

namespace {

struct CaseTables {
    unsigned char upper[256];
    unsigned char lower[256];
};

// Built once on first use. Every byte outside the two alphabets maps to itself, so digits,
// punctuation and other bytes pass case mapping unchanged.
const CaseTables& Cases() {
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

// Keeps, in order, only the bytes found in FileNameAlphabet, so "a/b:c" gives "abc".
std::string FilterFileNameChars(std::string_view text) {
    std::string out;
    for (char c : text)
        if (Contains(FileNameAlphabet, c)) out += c;
    return out;
}

// Only the name that ExtractFileName takes from path is checked, so folder separators in path do
// not count; an empty name passes.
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

// Strips the end first and lets the start scan stop at that end, so a text made only of set
// characters gives an empty result.
std::string TrimChars(std::string_view text, std::string_view set) {
    size_t end = text.size();
    while (end > 0 && Contains(set, text[end - 1])) --end;
    size_t start = 0;
    while (start < end && Contains(set, text[start])) ++start;
    return std::string(text.substr(start, end - start));
}

// Returns field n, counting from 0. Quote characters toggle a quoted span and are never copied,
// while separators inside that span are kept. A separator ends a field only when the previous
// character is neither a separator nor a quote. Example: "a, b" with separators ", " and n 1: the
// ',' moves to field 1, the following space is skipped, and the result is "b".
std::string GetField(std::string_view text, std::string_view separators, std::string_view quotes, int n) {
    std::string result;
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

// Checks the whole shape by hand before calling from_chars, which would otherwise also read "inf"
// and "nan". Example: " -1,5e3" is trimmed, becomes "-1.5e3" and yields -1500.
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
    // from_chars takes no leading '+', so it is stepped over. The parse must use every character
    // and be finite; values too large fail through the error code.
    const char* begin = t.data() + (t[0] == '+' ? 1 : 0);
    const auto res = std::from_chars(begin, t.data() + t.size(), out);
    return res.ec == std::errc() && res.ptr == t.data() + t.size() && std::isfinite(out);
}

// Tries the raw text first. Only on failure does it trim spaces and tabs and skip a leading '+'.
// Values outside T's range fail, so "99999999999" is no int32_t.
template <typename T>
bool ParseInt(std::string_view text, T& out) {
    // Plain digits, the usual case, need no trimmed copy.
    if (const auto direct = std::from_chars(text.data(), text.data() + text.size(), out);
        direct.ec == std::errc() && direct.ptr == text.data() + text.size())
        return true;
    std::string t = TrimChars(text, " \t");
    if (t.empty()) return false;
    const char* begin = t.data() + (t[0] == '+' ? 1 : 0);
    const auto res = std::from_chars(begin, t.data() + t.size(), out);
    return res.ec == std::errc() && res.ptr == t.data() + t.size();
}

} // namespace

double TextToFloat(std::string_view text) {
    double v;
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

namespace {

// FloatToText's characters in buf; returns their count.
size_t FormatFloat(char (&buf)[64], double x) {
    // Fifteen significant digits in general form, which picks fixed or exponent notation; the
    // point then becomes the user's separator. Example: 1e20 gives "1e+20".
    const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, 15);
    const char sep = FormatSettings().DecimalSeparator;
    for (char* c = buf; c != res.ptr; ++c)
        if (*c == '.') *c = sep;
    return static_cast<size_t>(res.ptr - buf);
}

size_t DigitRun(std::string_view text, size_t i) {
    const size_t start = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        ++i;
    return i - start;
}

// Whether text has the shape the general 15-digit form gives a decimal of at most 15
// significant digits in the normal range: no "+", no spare zeros, the exponent form
// exactly where that form takes it. Such a decimal survives the trip through a double
// unchanged, so text is FloatToText(x) whenever x is the double nearest to it.
bool HasShortFloatShape(std::string_view text, char sep) {
    // With '.' as sep: "0.0001" passes with three leading zeros, "0.00001" fails because the
    // general form writes "1e-05", and "1.20" fails on its trailing zero.
    size_t i = text.size() > 0 && text[0] == '-' ? 1 : 0;
    const size_t intStart = i;
    const size_t intLen = DigitRun(text, i);
    i += intLen;
    size_t fracStart = i, fracLen = 0;
    if (i < text.size() && text[i] == sep) {
        fracStart = ++i;
        fracLen = DigitRun(text, i);
        i += fracLen;
        if (fracLen == 0 || text[i - 1] == '0') return false;
    }
    if (intLen == 0 || (intLen > 1 && text[intStart] == '0')) return false;
    if (i == text.size()) {
        if (text[intStart] != '0') return intLen + fracLen <= 15; // 1 .. 999999999999999
        if (fracLen == 0) return true;                           // 0
        size_t lead = 0;
        while (lead < fracLen && text[fracStart + lead] == '0')
            ++lead;
        return lead <= 3 && fracLen - lead <= 15; // 0.0001 .. 0.999999999999999
    }
    // d[.ddd]e±XX with an exponent below -4 or from 15 on.
    if (intLen != 1 || text[intStart] == '0' || 1 + fracLen > 15) return false;
    // The exponent needs a sign and then two digits, or three without a leading zero, as in
    // "1e+20" or "1e-100".
    if (text[i] != 'e' || i + 1 >= text.size() || (text[i + 1] != '+' && text[i + 1] != '-')) return false;
    const bool negative = text[i + 1] == '-';
    i += 2;
    const size_t expLen = DigitRun(text, i);
    if (i + expLen != text.size() || expLen < 2 || expLen > 3 || (expLen == 3 && text[i] == '0')) return false;
    int exponent = 0;
    for (size_t k = i; k < text.size(); ++k)
        exponent = exponent * 10 + (text[k] - '0');
    // Exponents below -4 and from 15 on are the ones the general form writes in exponent notation;
    // the cap of 300 keeps away from the denormal and overflow ends.
    return negative ? exponent > 4 && exponent <= 300 : exponent >= 15 && exponent <= 300;
}

} // namespace

std::string FloatToText(double x) {
    char buf[64];
    return std::string(buf, FormatFloat(buf, x));
}

bool IsFloatText(std::string_view text, double x) {
    const char sep = FormatSettings().DecimalSeparator;
    // The quick path needs a point or comma separator and a text that fits the 32-byte buffer.
    // Anything else, or unequal bits, falls back to formatting x and comparing.
    if ((sep == ',' || sep == '.') && text.size() < 32 && HasShortFloatShape(text, sep)) {
        char buf[32];
        for (size_t i = 0; i < text.size(); ++i)
            buf[i] = text[i] == sep ? '.' : text[i];
        double nearest = 0;
        const auto res = std::from_chars(buf, buf + text.size(), nearest);
        // Equal bits, not equal values: -0 and 0 are written apart.
        if (res.ec == std::errc() && std::memcmp(&nearest, &x, sizeof x) == 0) return true;
    }
    char buf[64];
    return std::string_view(buf, FormatFloat(buf, x)) == text;
}

std::string FloatToFixedText(double x, int decimals) {
    // Rounds half to even at four decimals first, then prints fixed with at least one decimal,
    // always with a comma. Example: 1.23456 with 2 decimals becomes 1.2346, printed as "1,23".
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
    if (out.size() < width) out.insert(0, width - out.size(), ch);
    return out;
}

// Each UTF-16 unit becomes its low byte, its high byte and two zeros, so U+042F gives 2F 04 00 00.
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
    // Only whole four-byte groups are read, so a trailing partial group is dropped, and the cast
    // keeps only the low 16 bits.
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
    for (char& c : out) c = static_cast<char>(static_cast<uint8_t>(c) ^ b);
    return out;
}

// Lowercase hex of the MD5 digest, two characters per byte. A failed digest throws rather than
// giving a short text.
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

} // namespace qx
