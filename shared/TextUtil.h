#pragma once
// Texts over the Latin-plus-Russian alphabets (8-bit texts are Windows-1251 bytes): case,
// fields, number parsing and forms, wide-text packing, key derivation.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace qx {

// A text that is not a number where one is needed.
class ConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

extern const std::string UpperAlphabet;
extern const std::string LowerAlphabet;
extern const std::string FileNameAlphabet;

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
// FloatToText(x) == text, without building the text when it is in the usual short form.
bool IsFloatText(std::string_view text, double x);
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

} // namespace qx
