#include "authoring/JsonValues.h"

#include "shared/TextUtil.h"
#include "shared/Colors.h"
#include "shared/TextCodec.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace qxtool {

std::string DescribeJson(const TJson& j) {
    switch (j.type()) {
    case TJson::value_t::null: return "null";
    case TJson::value_t::boolean: return "boolean " + j.dump();
    case TJson::value_t::string: {
        std::string s = j.dump(-1, ' ', false, TJson::error_handler_t::replace);
        if (s.size() > 40) s = s.substr(0, 37) + "...";
        return "string " + s;
    }
    case TJson::value_t::number_integer:
    case TJson::value_t::number_unsigned:
    case TJson::value_t::number_float: return "number " + j.dump();
    case TJson::value_t::object: return "an object";
    case TJson::value_t::array: return "an array";
    default: return "a value of another kind";
    }
}

void ThrowExpected(const std::string& path, std::string_view expected, const TJson& got) {
    throw TSourceError(path, "expected " + std::string(expected) + ", got " + DescribeJson(got));
}

namespace {

void FormatJsonInto(const TJson& j, int indent, std::string& out) {
    const auto plain = [](const TJson& v) { return v.dump(-1, ' ', false, TJson::error_handler_t::replace); };
    const bool flat = j.is_array() && std::all_of(j.begin(), j.end(), [](const TJson& v) { return v.is_primitive(); });
    if (!j.is_structured() || j.empty() || flat) {
        out += plain(j);
        return;
    }
    const std::string pad(static_cast<size_t>(indent + 2), ' ');
    out += j.is_array() ? "[\n" : "{\n";
    bool first = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (!first) out += ",\n";
        first = false;
        out += pad;
        if (j.is_object()) out += TJson(it.key()).dump(-1, ' ', false, TJson::error_handler_t::replace) + ": ";
        FormatJsonInto(*it, indent + 2, out);
    }
    out += "\n" + std::string(static_cast<size_t>(indent), ' ') + (j.is_array() ? "]" : "}");
}

} // namespace

std::string FormatJson(const TJson& j) {
    std::string out;
    FormatJsonInto(j, 0, out);
    return out + "\n";
}

std::string ToSystemText(const TJson& j, const std::string& path) {
    if (!j.is_string()) ThrowExpected(path, "a text", j);
    bool ok = true;
    std::string out = qx::Utf8ToCp1251(j.get_ref<const std::string&>(), &ok);
    if (!ok) throw TSourceError(path, "expected a text in Latin and Russian letters (Windows-1251), got a character outside it");
    return out;
}

std::u16string ToWideText(const TJson& j, const std::string& path) {
    if (!j.is_string()) ThrowExpected(path, "a text", j);
    return qx::Utf8ToUtf16(j.get_ref<const std::string&>());
}

std::string FromSystemText(std::string_view cp1251) { return qx::Cp1251ToUtf8(cp1251); }

bool ToBool(const TJson& j, const std::string& path) {
    if (!j.is_boolean()) ThrowExpected(path, "a boolean (true or false)", j);
    return j.get<bool>();
}

int64_t ToInteger(const TJson& j, const std::string& path, int64_t lo, int64_t hi) {
    const std::string expected = "an integer in " + std::to_string(lo) + " .. " + std::to_string(hi);
    if (j.is_number_unsigned()) {
        const uint64_t v = j.get<uint64_t>();
        if (v > static_cast<uint64_t>(hi)) ThrowExpected(path, expected, j);
        return static_cast<int64_t>(v);
    }
    if (!j.is_number_integer()) ThrowExpected(path, expected, j);
    const int64_t v = j.get<int64_t>();
    if (v < lo || v > hi) ThrowExpected(path, expected, j);
    return v;
}

namespace {

constexpr int64_t Int32Min = std::numeric_limits<int32_t>::min();
constexpr int64_t UInt32Max = std::numeric_limits<uint32_t>::max();

// "#RRGGBB" (6 digits) or "#AARRGGBB" (8 digits, when allowed) as 0xAARRGGBB; alpha of
// the short form is 0.
std::optional<uint32_t> ParseHexColor(const std::string& text, bool allowAlpha) {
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
    std::snprintf(buf, sizeof buf, "#%0*X", digits, v);
    return buf;
}

// A colour given as a number is stored as that number, signed or unsigned.
std::string ColorNumberText(const TJson& j, const std::string& path, std::string_view expected) {
    if (j.is_number_integer() || j.is_number_unsigned()) {
        if (j.is_number_unsigned() ? j.get<uint64_t>() > static_cast<uint64_t>(UInt32Max)
                                   : (j.get<int64_t>() < Int32Min || j.get<int64_t>() > UInt32Max))
            ThrowExpected(path, expected, j);
        return j.dump();
    }
    ThrowExpected(path, expected, j);
}

std::string FloatText(double x) {
    if (std::nearbyint(x) == x && std::fabs(x) < 1e15) return std::to_string(static_cast<int64_t>(x));
    return qx::FloatToText(x);
}

} // namespace

uint32_t ToSystemColor(const TJson& j, const std::string& path) {
    constexpr std::string_view expected = "a colour \"#RRGGBB\" or a 32-bit number";
    if (j.is_string()) {
        const std::optional<uint32_t> rgb = ParseHexColor(j.get_ref<const std::string&>(), false);
        if (!rgb) ThrowExpected(path, expected, j);
        return qx::ArgbToSystemColor(*rgb) & 0xFFFFFFu;
    }
    return static_cast<uint32_t>(std::stoll(ColorNumberText(j, path, expected)));
}

TJson FromSystemColor(uint32_t c) {
    if (c >> 24) return c;
    return Hex(qx::SystemColorToArgb(c) & 0xFFFFFFu, 6);
}

std::string EncodeParam(const TJson& j, TValueType type, const std::string& path) {
    if (j.is_object() && j.size() == 1 && j.contains("raw")) return ToSystemText(j["raw"], path + ".raw");
    switch (type) {
    case TValueType::Bool: return qx::BoolToText(ToBool(j, path));
    case TValueType::Int: return std::to_string(ToInteger(j, path, Int32Min, std::numeric_limits<int32_t>::max()));
    case TValueType::Float:
        if (!j.is_number()) ThrowExpected(path, ValueTypeText(type), j);
        return FloatText(j.get<double>());
    case TValueType::Color:
        if (j.is_string()) return std::to_string(ToSystemColor(j, path));
        return ColorNumberText(j, path, ValueTypeText(type));
    case TValueType::DrawingColor:
        if (j.is_string()) {
            const std::optional<uint32_t> argb = ParseHexColor(j.get_ref<const std::string&>(), true);
            if (!argb) ThrowExpected(path, ValueTypeText(type), j);
            // The short form is opaque.
            const uint32_t v = j.get_ref<const std::string&>().size() == 7 ? (*argb | 0xFF000000u) : *argb;
            return std::to_string(v);
        }
        return ColorNumberText(j, path, ValueTypeText(type));
    case TValueType::Text: return ToSystemText(j, path);
    }
    ThrowExpected(path, "a value", j);
}

std::string EncodeUntyped(const TJson& j, const std::string& path) {
    if (j.is_object() && j.size() == 1 && j.contains("raw")) return ToSystemText(j["raw"], path + ".raw");
    if (j.is_boolean()) return qx::BoolToText(j.get<bool>());
    if (j.is_number_integer() || j.is_number_unsigned()) return j.dump();
    if (j.is_number_float()) return FloatText(j.get<double>());
    if (j.is_string()) return ToSystemText(j, path);
    ThrowExpected(path, "a boolean, a number or a text", j);
}

TJson DecodeParam(std::string_view stored, TValueType type) {
    TJson candidate;
    try {
        switch (type) {
        case TValueType::Bool:
            if (stored == "true" || stored == "false") candidate = stored == "true";
            break;
        case TValueType::Int: candidate = qx::TextToInt64(stored); break;
        case TValueType::Float: candidate = qx::TextToFloat(stored); break;
        case TValueType::Color: {
            const int64_t v = qx::TextToInt64(stored);
            candidate = (v >= 0 && v <= 0xFFFFFF) ? FromSystemColor(static_cast<uint32_t>(v)) : TJson(v);
            break;
        }
        case TValueType::DrawingColor: {
            const int64_t v = qx::TextToInt64(stored);
            if (v >= 0xFF000000LL && v <= UInt32Max) candidate = Hex(static_cast<uint32_t>(v) & 0xFFFFFFu, 6);
            else if (v >= 0 && v <= UInt32Max) candidate = Hex(static_cast<uint32_t>(v), 8);
            else candidate = v;
            break;
        }
        case TValueType::Text: candidate = FromSystemText(stored); break;
        }
    } catch (const qx::ConvertError&) {
        candidate = nullptr;
    }
    if (!candidate.is_null()) {
        try {
            if (EncodeParam(candidate, type, "$") == stored) return candidate;
        } catch (const TSourceError&) {
        }
    }
    return TJson{{"raw", FromSystemText(stored)}};
}

} // namespace qxtool
