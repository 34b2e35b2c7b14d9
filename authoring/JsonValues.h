#pragma once
// JSON values of scenario sources and dumps, and the stored texts they stand for. Building
// and dumping both go through here, so a dumped value builds back to the same text.

#include "authoring/ParamTypes.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace qx::authoring {

using TJson = nlohmann::ordered_json;

// Bad input at one place of a source: the JSON path ("$.parameters.iBallsCount") and what
// was expected there.
class TSourceError : public std::runtime_error {
  public:
    TSourceError(std::string path, std::string message)
        : std::runtime_error(path + ": " + message), path_(std::move(path)), message_(std::move(message)) {}
    const std::string& Path() const { return path_; }
    const std::string& Message() const { return message_; }

  private:
    std::string path_;
    std::string message_;
};

// "string \"8\"", "number 3.5", "an object", ... for messages.
std::string DescribeJson(const TJson& j);
[[noreturn]] void ThrowExpected(const std::string& path, std::string_view expected, const TJson& got);

// Indented JSON with arrays of plain values ([name, value] pairs, colour lists) on one line.
// A lone surrogate held in a text (qx::Utf16ToWtf8) is written as JSON's escape of that
// unit, "\ud800", which valid Unicode text never produces and ParseJsonText reads back.
std::string FormatJson(const TJson& j);

// JSON parsers refuse a lone surrogate escape; MarkLoneSurrogates rewrites the JSON text so
// that it parses (marked tells whether anything was rewritten), UnmarkLoneSurrogates turns
// the parsed texts back into their units, in the three-byte form of qx::Utf16ToWtf8.
std::string MarkLoneSurrogates(std::string_view text, bool& marked);
void UnmarkLoneSurrogates(TJson& j);

// UTF-8 JSON text to a Windows-1251 text; a character the code page lacks is an error.
std::string ToSystemText(const TJson& j, const std::string& path);
// Lone surrogates (see FormatJson) come back as those units.
std::u16string ToWideText(const TJson& j, const std::string& path);
std::string FromSystemText(std::string_view cp1251);
bool ToBool(const TJson& j, const std::string& path);
// A stored byte that means on unless 0: true, false or the byte's number.
uint8_t ToByteFlag(const TJson& j, const std::string& path);
// false and true for 0 and 1, the number for any other byte.
TJson FromByteFlag(uint8_t b);
int64_t ToInteger(const TJson& j, const std::string& path, int64_t lo, int64_t hi);

// "#RRGGBB" as a system colour (red in the low byte), or a 32-bit number as given.
uint32_t ToSystemColor(const TJson& j, const std::string& path);
// "#RRGGBB" for a colour whose top byte is 0, the number otherwise.
TJson FromSystemColor(uint32_t c);

// The stored text of a parameter value of the given type. Any type also takes
// {"raw": "text"}, stored exactly as written.
std::string EncodeParam(const TJson& j, TValueType type, const std::string& path);
// The stored text of a name the catalogue does not know: by the value's JSON type.
std::string EncodeUntyped(const TJson& j, const std::string& path);
// The JSON value that EncodeParam turns back into exactly this text; {"raw": text}
// when no typed value does.
TJson DecodeParam(std::string_view stored, TValueType type);

} // namespace qx::authoring
