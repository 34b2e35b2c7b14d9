#include "authoring/JsonValues.h"

#include "shared/TextUtil.h"
#include "shared/Colors.h"
#include "shared/TextCodec.h"
#include "shared/Translate.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace qx::authoring {

std::string DescribeJson(const TJson& j) {
    switch (j.type()) {
    case TJson::value_t::null: return "null";
    case TJson::value_t::boolean: return qx::FormatText(qx::Translate("ScenarioSource", "логическое значение %1"), {j.dump()});
    case TJson::value_t::string: {
        std::string s = j.dump(-1, ' ', false, TJson::error_handler_t::replace);
        // A quoted text longer than 40 bytes is cut to 37 bytes plus "...", 40 in all. The replace
        // handler keeps invalid UTF-8 from throwing.
        if (s.size() > 40) s = s.substr(0, 37) + "...";
        return qx::FormatText(qx::Translate("ScenarioSource", "текст %1"), {s});
    }
    case TJson::value_t::number_integer:
    case TJson::value_t::number_unsigned:
    case TJson::value_t::number_float: return qx::FormatText(qx::Translate("ScenarioSource", "число %1"), {j.dump()});
    case TJson::value_t::object: return qx::Translate("ScenarioSource", "объект");
    case TJson::value_t::array: return qx::Translate("ScenarioSource", "список");
    default: return qx::Translate("ScenarioSource", "значение другого вида");
    }
}

void ThrowExpected(const std::string& path, std::string_view expected, const TJson& got) {
    throw TSourceError(path, qx::FormatText(qx::Translate("ScenarioSource", "ожидается %1, а здесь %2"), {expected, DescribeJson(got)}));
}

namespace {

// The escape of one UTF-16 code unit, as JSON writes it.
std::string UnitEscape(char32_t unit) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(unit));
    return buf;
}

// Whether text[i..i+2] is the three-byte form of a lone surrogate (qx::Utf16ToWtf8).
bool IsSurrogateForm(std::string_view text, size_t i) {
    // A lead byte 0xED followed by a second byte in 0xA0..0xBF is the three-byte form of a unit in
    // D800..DFFF; for example, ED A0 80 is D800. The size check keeps the test from reading past
    // the end.
    return i + 2 < text.size() && static_cast<unsigned char>(text[i]) == 0xED &&
           (static_cast<unsigned char>(text[i + 1]) & 0xE0) == 0xA0 &&
           (static_cast<unsigned char>(text[i + 2]) & 0xC0) == 0x80;
}

// A JSON string; a lone surrogate is written as JSON's escape of that unit ("\ud800").
std::string StringJson(std::string_view text) {
    const auto run = [](std::string_view part) {
        // Each run between surrogate forms is quoted by the JSON library and then loses its outer
        // quotes. Under the replace handler the surrogate bytes would become replacement
        // characters, which is why they are cut out before quoting.
        const std::string quoted = TJson(std::string(part)).dump(-1, ' ', false, TJson::error_handler_t::replace);
        return quoted.substr(1, quoted.size() - 2);
    };
    std::string out = "\"";
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (!IsSurrogateForm(text, i)) continue;
        out += run(text.substr(start, i - start));
        const auto b = [&](size_t k) { return static_cast<char32_t>(static_cast<unsigned char>(text[i + k])); };
        // Rebuilds the unit from its three bytes: ED A0 80 gives 0xD000 | 0x800 | 0 = 0xD800.
        out += UnitEscape(((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F));
        i += 2;
        // i += 2 together with the loop's ++i skips all three bytes, and the next run starts right
        // after them.
        start = i + 1;
    }
    return out + run(text.substr(start)) + "\"";
}

// A value on one line.
std::string PlainJson(const TJson& v) {
    if (v.is_string()) return StringJson(v.get_ref<const std::string&>());
    if (v.is_array()) {
        std::string out = "[";
        // Array items go through PlainJson so that strings inside keep their surrogate escapes.
        // out.size() > 1 means an item has already been written and needs a comma first.
        for (const TJson& item : v) out += (out.size() > 1 ? "," : "") + PlainJson(item);
        return out + "]";
    }
    return v.dump(-1, ' ', false, TJson::error_handler_t::replace);
}

void FormatJsonInto(const TJson& j, int indent, std::string& out) {
    const bool flat = j.is_array() && std::all_of(j.begin(), j.end(), [](const TJson& v) { return v.is_primitive(); });
    // Scalars, empty arrays or objects, and arrays holding only scalars are written on one line.
    // Anything else puts each member on its own line, two spaces deeper than its parent:
    // {"a":[1,2],"b":{}} becomes four lines, with "a": [1,2] and "b": {} indented by two.
    if (!j.is_structured() || j.empty() || flat) {
        out += PlainJson(j);
        return;
    }
    const std::string pad(static_cast<size_t>(indent + 2), ' ');
    out += j.is_array() ? "[\n" : "{\n";
    bool first = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (!first) out += ",\n";
        first = false;
        out += pad;
        // Keys also go through StringJson, so a lone surrogate in a key is escaped as well.
        if (j.is_object()) out += StringJson(it.key()) + ": ";
        FormatJsonInto(*it, indent + 2, out);
    }
    out += "\n" + std::string(static_cast<size_t>(indent), ' ') + (j.is_array() ? "]" : "}");
}

// Lone surrogate escapes, which a JSON parser refuses, pass it as the mark U+FDD0 followed
// by the unit moved to U+E000..U+E7FF; a U+FDD0 of the text itself is doubled.
constexpr char32_t Mark = 0xFDD0;
constexpr std::string_view MarkUtf8 = "\xEF\xB7\x90";
// Moved units span 0x800 values, so D800..DFFF map onto E000..E7FF.
constexpr char32_t MovedBase = 0xE000;

bool HexUnit(std::string_view text, size_t at, char32_t& unit) {
    // Reads exactly four hex digits of either case starting at text[at]. It returns false when
    // fewer than four characters remain or any of them is not hex, and unit may already be changed
    // by then.
    if (at + 4 > text.size()) return false;
    unit = 0;
    for (size_t k = at; k < at + 4; ++k) {
        const char c = text[k];
        const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (d < 0) return false;
        unit = (unit << 4) | static_cast<char32_t>(d);
    }
    return true;
}

bool IsHigh(char32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLow(char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

std::string UnmarkText(const std::string& text) {
    // A text without the MarkUtf8 bytes comes back unchanged, with no round trip through UTF-16.
    if (text.find(MarkUtf8) == std::string::npos) return text;
    const std::u16string units = qx::Utf8ToUtf16(text);
    std::u16string out;
    for (size_t i = 0; i < units.size(); ++i) {
        const char16_t next = i + 1 < units.size() ? units[i + 1] : 0;
        // A doubled mark stands for one mark of the original text.
        if (units[i] == Mark && next == Mark) {
            out += units[++i];
        } else if (units[i] == Mark && next >= MovedBase && next < MovedBase + 0x800) {
            // Moves the unit back into the surrogate range: E400 gives DC00.
            out += static_cast<char16_t>(next - MovedBase + 0xD800);
            ++i;
        } else {
            out += units[i];
        }
    }
    // WTF-8 writes the restored lone units as their three-byte forms.
    return qx::Utf16ToWtf8(out);
}

} // namespace

std::string MarkLoneSurrogates(std::string_view text, bool& marked) {
    marked = false;
    std::string out;
    out.reserve(text.size());
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (!inString) {
            // Outside strings only a quote matters: it opens a string and is copied as is.
            inString = c == '"';
        } else if (c == '"') {
            inString = false;
        } else if (c == '\\' && i + 1 < text.size() && text[i + 1] == 'u') {
            char32_t unit = 0, low = 0;
            // When four hex digits do not follow, only the backslash is copied, and scanning goes
            // on from the next character.
            if (!HexUnit(text, i + 2, unit)) {
                out += c;
                continue;
            }
            if (IsHigh(unit) && i + 8 <= text.size() && text.substr(i + 6, 2) == "\\u" && HexUnit(text, i + 8, low) &&
                IsLow(low)) {
                out += text.substr(i, 12);
                i += 11;
            } else if (IsHigh(unit) || IsLow(unit) || unit == Mark) {
                out += UnitEscape(Mark) + UnitEscape(unit == Mark ? Mark : unit - 0xD800 + MovedBase);
                marked = true;
                i += 5;
            } else {
                out += text.substr(i, 6);
                i += 5;
            }
            continue;
        } else if (c == '\\' && i + 1 < text.size()) {
            // Other escapes are copied as pairs, so an escaped quote does not end the string.
            out += text.substr(i, 2);
            ++i;
            continue;
        } else if (text.substr(i, MarkUtf8.size()) == MarkUtf8) {
            // A mark written as raw bytes inside a string is doubled as well. Otherwise UnmarkText
            // could take it, together with a following E000..E7FF character, for a moved unit.
            out += UnitEscape(Mark) + UnitEscape(Mark);
            marked = true;
            i += MarkUtf8.size() - 1;
            continue;
        }
        out += c;
    }
    return out;
}

void UnmarkLoneSurrogates(TJson& j) {
    if (j.is_string()) {
        j = UnmarkText(j.get_ref<const std::string&>());
    } else if (j.is_array()) {
        for (TJson& item : j) UnmarkLoneSurrogates(item);
    } else if (j.is_object()) {
        // Keys cannot be renamed in place, so the object is rebuilt key by key in its original
        // order.
        TJson rebuilt = TJson::object();
        for (auto it = j.begin(); it != j.end(); ++it) {
            // Each value is moved out of j, and j is replaced as a whole afterwards.
            TJson value = std::move(it.value());
            UnmarkLoneSurrogates(value);
            rebuilt[UnmarkText(it.key())] = std::move(value);
        }
        j = std::move(rebuilt);
    }
}

std::string FormatJson(const TJson& j) {
    std::string out;
    FormatJsonInto(j, 0, out);
    // The text ends with a newline after the closing bracket.
    return out + "\n";
}

std::string ToSystemText(const TJson& j, const std::string& path) {
    if (!j.is_string()) ThrowExpected(path, qx::Translate("ScenarioSource", "текст"), j);
    bool ok = true;
    // ok becomes false when any character has no Windows-1251 byte.
    std::string out = qx::Utf8ToCp1251(j.get_ref<const std::string&>(), &ok);
    // The editor shows this one to a trainer who typed a character the files cannot hold.
    if (!ok)
        throw TSourceError(path, qx::Translate("ScenarioSource", "знак вне латинских и русских букв (Windows-1251): файлы сценариев не могут его хранить"));
    return out;
}

std::u16string ToWideText(const TJson& j, const std::string& path) {
    if (!j.is_string()) ThrowExpected(path, qx::Translate("ScenarioSource", "текст"), j);
    // The three-byte surrogate forms left by UnmarkLoneSurrogates become single UTF-16 units.
    return qx::Wtf8ToUtf16(j.get_ref<const std::string&>());
}

std::string FromSystemText(std::string_view cp1251) { return qx::Cp1251ToUtf8(cp1251); }

bool ToBool(const TJson& j, const std::string& path) {
    if (!j.is_boolean()) ThrowExpected(path, ValueTypeText(TValueType::Bool), j);
    return j.get<bool>();
}

uint8_t ToByteFlag(const TJson& j, const std::string& path) {
    // Accepts true or false, or an integer 0..255 held as either a signed or an unsigned JSON
    // number: 2 gives 2, while 256 and -1 fail.
    if (j.is_boolean()) return j.get<bool>() ? 1 : 0;
    if (j.is_number_unsigned() && j.get<uint64_t>() <= 255) return static_cast<uint8_t>(j.get<uint64_t>());
    if (j.is_number_integer() && j.get<int64_t>() >= 0 && j.get<int64_t>() <= 255) return static_cast<uint8_t>(j.get<int64_t>());
    ThrowExpected(path, qx::Translate("ScenarioSource", "логическое значение (true или false) или байт 0 .. 255"), j);
}

// 0 and 1 become false and true, and any other byte stays its number, such as 7. ToByteFlag reads
// each of these back to the same byte.
TJson FromByteFlag(uint8_t b) { return b <= 1 ? TJson(b == 1) : TJson(b); }

int64_t ToInteger(const TJson& j, const std::string& path, int64_t lo, int64_t hi) {
    const auto fail = [&]() {
        ThrowExpected(path, qx::FormatText(qx::Translate("ScenarioSource", "целое число от %1 до %2"), {std::to_string(lo), std::to_string(hi)}), j);
    };
    if (j.is_number_unsigned()) {
        const uint64_t v = j.get<uint64_t>();
        // A value above hi fails before the cast, so the result fits in int64.
        if (v > static_cast<uint64_t>(hi)) fail();
        return static_cast<int64_t>(v);
    }
    if (!j.is_number_integer()) fail();
    const int64_t v = j.get<int64_t>();
    if (v < lo || v > hi) fail();
    return v;
}

namespace {

// Colour numbers may be given signed or unsigned, and the range -2^31 .. 2^32 - 1 covers both
// readings of a 32-bit pattern.
constexpr int64_t Int32Min = std::numeric_limits<int32_t>::min();
constexpr int64_t UInt32Max = std::numeric_limits<uint32_t>::max();

// "#RRGGBB" (6 digits) or "#AARRGGBB" (8 digits, when allowed) as 0xAARRGGBB; alpha of
// the short form is 0.
std::optional<uint32_t> ParseHexColor(const std::string& text, bool allowAlpha) {
    // "#FF8000" gives 0xFF8000, and "#80FF0000" gives 0x80FF0000 when alpha is allowed. A missing
    // "#", or any count other than six or eight digits, gives nullopt.
    if (text.empty() || text[0] != '#') return std::nullopt;
    const size_t digits = text.size() - 1;
    if (digits != 6 && !(allowAlpha && digits == 8)) return std::nullopt;
    uint32_t v = 0;
    for (size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else return std::nullopt;
        v = (v << 4) | static_cast<uint32_t>(d);
    }
    return v;
}

std::string Hex(uint32_t v, int digits) {
    char buf[16];
    // Writes upper-case digits, zero-padded to the given count: Hex(0x1234, 6) gives "#001234".
    std::snprintf(buf, sizeof buf, "#%0*X", digits, v);
    return buf;
}

// A colour given as a number is stored as that number, signed or unsigned.
std::string ColorNumberText(const TJson& j, const std::string& path, TValueType type) {
    if (j.is_number_integer() || j.is_number_unsigned()) {
        if (j.is_number_unsigned() ? j.get<uint64_t>() > static_cast<uint64_t>(UInt32Max)
                                   : (j.get<int64_t>() < Int32Min || j.get<int64_t>() > UInt32Max))
            ThrowExpected(path, ValueTypeText(type), j);
        // Returns the number's JSON text and keeps its sign, so -1 stays "-1".
        return j.dump();
    }
    ThrowExpected(path, ValueTypeText(type), j);
}

std::string FloatText(double x) {
    // Whole values are written without a fraction, so 3.0 becomes "3". The 1e15 bound keeps them
    // within int64.
    if (std::nearbyint(x) == x && std::fabs(x) < 1e15) return std::to_string(static_cast<int64_t>(x));
    return qx::FloatToText(x);
}

} // namespace

uint32_t ToSystemColor(const TJson& j, const std::string& path) {
    if (j.is_string()) {
        const std::optional<uint32_t> rgb = ParseHexColor(j.get_ref<const std::string&>(), false);
        if (!rgb) ThrowExpected(path, ValueTypeText(TValueType::Color), j);
        // The hex form goes through the ARGB-to-system conversion and keeps only 24 bits.
        return qx::ArgbToSystemColor(*rgb) & 0xFFFFFFu;
    }
    // A number keeps all 32 bits, and a negative one wraps through the unsigned cast: -1 gives
    // 0xFFFFFFFF.
    return static_cast<uint32_t>(std::stoll(ColorNumberText(j, path, TValueType::Color)));
}

TJson FromSystemColor(uint32_t c) {
    // A colour with its top byte set cannot be written as "#RRGGBB", because ToSystemColor would
    // drop that byte, so it stays a number.
    if (c >> 24) return c;
    return Hex(qx::SystemColorToArgb(c) & 0xFFFFFFu, 6);
}

std::string EncodeParam(const TJson& j, TValueType type, const std::string& path) {
    // An object whose only key is "raw" skips the type checks, and every type accepts it.
    if (j.is_object() && j.size() == 1 && j.contains("raw")) return ToSystemText(j["raw"], path + ".raw");
    switch (type) {
    case TValueType::Bool: return qx::BoolToText(ToBool(j, path));
    case TValueType::Int: return std::to_string(ToInteger(j, path, Int32Min, std::numeric_limits<int32_t>::max()));
    case TValueType::Float:
        if (!j.is_number()) ThrowExpected(path, ValueTypeText(type), j);
        return FloatText(j.get<double>());
    case TValueType::Color:
        // A "#RRGGBB" colour is stored as the decimal text of its system colour.
        if (j.is_string()) return std::to_string(ToSystemColor(j, path));
        return ColorNumberText(j, path, type);
    case TValueType::DrawingColor:
        if (j.is_string()) {
            const std::optional<uint32_t> argb = ParseHexColor(j.get_ref<const std::string&>(), true);
            if (!argb) ThrowExpected(path, ValueTypeText(type), j);
            // The short form is opaque.
            const uint32_t v = j.get_ref<const std::string&>().size() == 7 ? (*argb | 0xFF000000u) : *argb;
            return std::to_string(v);
        }
        return ColorNumberText(j, path, type);
    case TValueType::Text: return ToSystemText(j, path);
    }
    // This line is reached only for a type outside the enumerators.
    ThrowExpected(path, qx::Translate("ScenarioSource", "значение"), j);
}

std::string EncodeUntyped(const TJson& j, const std::string& path) {
    if (j.is_object() && j.size() == 1 && j.contains("raw")) return ToSystemText(j["raw"], path + ".raw");
    if (j.is_boolean()) return qx::BoolToText(j.get<bool>());
    // Integers keep their JSON text, and strings must fit Windows-1251.
    if (j.is_number_integer() || j.is_number_unsigned()) return j.dump();
    if (j.is_number_float()) return FloatText(j.get<double>());
    if (j.is_string()) return ToSystemText(j, path);
    ThrowExpected(path, qx::Translate("ScenarioSource", "логическое значение, число или текст"), j);
}

TJson DecodeParam(std::string_view stored, TValueType type) {
    TJson candidate;
    try {
        switch (type) {
        case TValueType::Bool:
            // Only the exact words true and false give a boolean. "1" leaves the candidate null,
            // so it ends up in the raw form.
            if (stored == "true" || stored == "false") candidate = stored == "true";
            break;
        case TValueType::Int: candidate = qx::TextToInt64(stored); break;
        case TValueType::Float: candidate = qx::TextToFloat(stored); break;
        case TValueType::Color: {
            const int64_t v = qx::TextToInt64(stored);
            // Colours that fit in 24 bits become "#RRGGBB", and all others stay numbers.
            candidate = (v >= 0 && v <= 0xFFFFFF) ? FromSystemColor(static_cast<uint32_t>(v)) : TJson(v);
            break;
        }
        case TValueType::DrawingColor: {
            const int64_t v = qx::TextToInt64(stored);
            // Opaque colours, with top byte FF, take the short form, which EncodeParam reads back
            // as opaque. Other 32-bit values keep their alpha in eight digits, so 0x80FF0000 gives
            // "#80FF0000".
            if (v >= 0xFF000000LL && v <= UInt32Max) candidate = Hex(static_cast<uint32_t>(v) & 0xFFFFFFu, 6);
            else if (v >= 0 && v <= UInt32Max) candidate = Hex(static_cast<uint32_t>(v), 8);
            else candidate = v;
            break;
        }
        case TValueType::Text: candidate = FromSystemText(stored); break;
        }
    } catch (const qx::ConvertError&) {
        // A text that the conversion rejects leaves no typed candidate.
        candidate = nullptr;
    }
    if (!candidate.is_null()) {
        try {
            // A candidate counts only if encoding it reproduces the stored text byte for byte. If
            // it does not, or if encoding throws, the stored text is kept in the raw form.
            if (EncodeParam(candidate, type, "$") == stored) return candidate;
        } catch (const TSourceError&) {
        }
    }
    return TJson{{"raw", FromSystemText(stored)}};
}

} // namespace qx::authoring
