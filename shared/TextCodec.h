#pragma once
// The one place where Windows-1251 bytes meet UTF-8 and UTF-16.
// Inside the system 8-bit texts stay Windows-1251 (files, stores, checksums);
// conversion happens only at the edges: paths, widgets, fonts, terminal output.

#include <string>
#include <string_view>

namespace qx {

// Windows-1251 bytes to UTF-8. Every byte has a meaning: 0x98, the one byte without a
// letter, is the control code U+0098 both ways, so every 8-bit text survives a round trip.
std::string Cp1251ToUtf8(std::string_view cp1251);

// UTF-8 to Windows-1251. Characters the code page lacks become '?' unless ok is given,
// in which case *ok tells whether everything converted.
std::string Utf8ToCp1251(std::string_view utf8, bool* ok = nullptr);

std::u16string Cp1251ToUtf16(std::string_view cp1251);
std::string Utf16ToCp1251(std::u16string_view wide, bool* ok = nullptr);

std::string Utf16ToUtf8(std::u16string_view wide);
std::u16string Utf8ToUtf16(std::string_view utf8);

// The same keeping every UTF-16 code unit: a lone surrogate is written in its own
// three-byte form (ED A0..BF 80..BF, which valid UTF-8 never holds) and read back as that
// unit. For tools that must give back exactly what a file stores.
std::string Utf16ToWtf8(std::u16string_view wide);
std::u16string Wtf8ToUtf16(std::string_view wtf8);

// A UTF-8 literal of the source code as the system's 8-bit text.
inline std::string Win1251(std::string_view utf8);

// One Windows-1251 byte as a Unicode code point.
char32_t Cp1251ToCodePoint(unsigned char c);

inline std::string Win1251(std::string_view utf8) { return Utf8ToCp1251(utf8); }

} // namespace qx
