/*
 * Converts between Windows-1251 bytes, UTF-8, UTF-16 and WTF-8. The upper half of the code page
 * goes through one 128-entry table indexed by the byte minus 0x80, and a reverse map built on
 * first use handles encoding. UTF-8 is decoded one code point at a time by NextUtf8 and written by
 * AppendUtf8. Conversions into the code page report through an optional flag whether every
 * character had a byte. The WTF-8 pair keeps lone surrogates instead of replacing them.
 */
#include "shared/TextCodec.h"

#include <array>
#include <unordered_map>

namespace qx {
namespace {

// Entry i is the code unit for byte 0x80 + i; bytes below 0x80 map to themselves and never use the
// table.
constexpr std::array<char16_t, 128> kHigh = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

const std::unordered_map<char32_t, unsigned char>& ReverseTable() {
    // Built once on first call from the forward table, so encoding and decoding use the same
    // pairs.
    static const auto table = [] {
        std::unordered_map<char32_t, unsigned char> m;
        for (int i = 0; i < 128; ++i) m.emplace(kHigh[i], static_cast<unsigned char>(0x80 + i));
        return m;
    }();
    return table;
}

void AppendUtf8(std::string& out, char32_t cp) {
    // Picks the form by range: one byte below 0x80, two below 0x800, three below 0x10000,
    // otherwise four; e.g. U+00E9 gives C3 A9.
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one code point; malformed input yields U+FFFD and advances one byte. With
// surrogates, the three-byte form of a lone surrogate is taken as that code unit.
char32_t NextUtf8(std::string_view s, size_t& i, bool surrogates = false) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    // Returns the six payload bits of the k-th following byte, or -1 if that byte is past the end
    // or not of the form 10xxxxxx.
    auto cont = [&](size_t k) -> int {
        if (i + k >= s.size()) return -1;
        const auto b = static_cast<unsigned char>(s[i + k]);
        return (b & 0xC0) == 0x80 ? (b & 0x3F) : -1;
    };
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    if ((b0 & 0xE0) == 0xC0) {
        const int c1 = cont(1);
        if (c1 >= 0) {
            const char32_t cp = ((b0 & 0x1F) << 6) | c1;
            // Values below the form's minimum are rejected (e.g. C0 80 decodes to 0), so each code
            // point has only its shortest spelling accepted.
            if (cp >= 0x80) {
                i += 2;
                return cp;
            }
        }
    } else if ((b0 & 0xF0) == 0xE0) {
        const int c1 = cont(1), c2 = c1 >= 0 ? cont(2) : -1;
        if (c2 >= 0) {
            const char32_t cp = ((b0 & 0x0F) << 12) | (c1 << 6) | c2;
            // Without surrogates, D800..DFFF are rejected as UTF-8 requires; in WTF-8 mode they
            // are accepted as single code units.
            if (cp >= 0x800 && (surrogates || cp < 0xD800 || cp > 0xDFFF)) {
                i += 3;
                return cp;
            }
        }
    } else if ((b0 & 0xF8) == 0xF0) {
        const int c1 = cont(1), c2 = c1 >= 0 ? cont(2) : -1, c3 = c2 >= 0 ? cont(3) : -1;
        if (c3 >= 0) {
            const char32_t cp = ((b0 & 0x07) << 18) | (c1 << 12) | (c2 << 6) | c3;
            if (cp >= 0x10000 && cp <= 0x10FFFF) {
                i += 4;
                return cp;
            }
        }
    }
    // Any failure consumes only the lead byte, so decoding resumes at the next byte; e.g. a stray
    // 0x80 yields one U+FFFD.
    ++i;
    return 0xFFFD;
}

unsigned char ToCp1251(char32_t cp, bool& ok) {
    if (cp < 0x80) return static_cast<unsigned char>(cp);
    const auto& rev = ReverseTable();
    const auto it = rev.find(cp);
    if (it != rev.end()) return it->second;
    // The flag is only ever cleared, never set, so failures accumulate across all the characters
    // of one call.
    ok = false;
    return '?';
}

} // namespace

char32_t Cp1251ToCodePoint(unsigned char c) { return c < 0x80 ? c : kHigh[c - 0x80]; }

std::string Cp1251ToUtf8(std::string_view cp1251) {
    std::string out;
    out.reserve(cp1251.size() * 2);
    for (const char c : cp1251) AppendUtf8(out, Cp1251ToCodePoint(static_cast<unsigned char>(c)));
    return out;
}

std::string Utf8ToCp1251(std::string_view utf8, bool* ok) {
    std::string out;
    out.reserve(utf8.size());
    bool all = true;
    for (size_t i = 0; i < utf8.size();) {
        const char32_t cp = NextUtf8(utf8, i);
        // A U+FFFD from NextUtf8 marks malformed input and clears the flag; the character still
        // goes through ToCp1251.
        if (cp == 0xFFFD) all = false;
        out += static_cast<char>(ToCp1251(cp, all));
    }
    if (ok) *ok = all;
    return out;
}

std::u16string Cp1251ToUtf16(std::string_view cp1251) {
    std::u16string out;
    out.reserve(cp1251.size());
    // Each byte becomes exactly one UTF-16 unit, because the table holds char16_t values.
    for (const char c : cp1251) out += static_cast<char16_t>(Cp1251ToCodePoint(static_cast<unsigned char>(c)));
    return out;
}

std::string Utf16ToCp1251(std::u16string_view wide, bool* ok) {
    std::string out;
    out.reserve(wide.size());
    bool all = true;
    // Each unit is looked up on its own, and surrogates are not combined into pairs.
    for (const char16_t u : wide) out += static_cast<char>(ToCp1251(u, all));
    if (ok) *ok = all;
    return out;
}

namespace {

std::string Utf16ToUtf8Impl(std::u16string_view wide, bool keepLone) {
    std::string out;
    out.reserve(wide.size() * 2);
    for (size_t i = 0; i < wide.size(); ++i) {
        char32_t cp = wide[i];
        // A high surrogate followed by a low one combines into one code point; e.g. D83D DE00
        // gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 &&
            wide[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (wide[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF && !keepLone) {
            cp = 0xFFFD;
        }
        AppendUtf8(out, cp);
    }
    return out;
}

std::u16string Utf8ToUtf16Impl(std::string_view utf8, bool surrogates) {
    std::u16string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const char32_t cp = NextUtf8(utf8, i, surrogates);
        // Code points above 0xFFFF are split into a pair: the high unit takes the upper 10 bits of
        // cp - 0x10000 and the low unit the lower 10 bits.
        if (cp >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

} // namespace

std::string Utf16ToUtf8(std::u16string_view wide) { return Utf16ToUtf8Impl(wide, false); }
std::u16string Utf8ToUtf16(std::string_view utf8) { return Utf8ToUtf16Impl(utf8, false); }
std::string Utf16ToWtf8(std::u16string_view wide) { return Utf16ToUtf8Impl(wide, true); }
std::u16string Wtf8ToUtf16(std::string_view wtf8) { return Utf8ToUtf16Impl(wtf8, true); }

} // namespace qx
