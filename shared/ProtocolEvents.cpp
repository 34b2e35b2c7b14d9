/*
 * Helpers the event walk in the header builds on: splitting a record into separator-delimited
 * views, reading numbers from those views, and forming the "Event_N" keys under which events are
 * stored. The views that TTextFields, RestAfterName and EventKey return point into the caller's
 * text or buffer, so they last only as long as it does.
 */
#include "shared/ProtocolEvents.h"

#include "shared/Common.h"

#include <cmath>
#include <cstring>

namespace qx::protocolevents {

TTextFields::TTextFields(std::string_view text, char separator) {
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && text[i] == separator) ++i;
    // Fields past MaxFields are dropped, not merged into the last one.
    while (i < n && count_ < MaxFields) {
        const size_t start = i;
        while (i < n && text[i] != separator) ++i;
        fields_[static_cast<size_t>(count_++)] = text.substr(start, i - start);
        while (i < n && text[i] == separator) ++i;
    }
}

float ParseSeconds(std::string_view text) {
    // The stored form (digits, one separator, perhaps a sign and an exponent) is read
    // directly; anything else goes through the general reader.
    char buf[48];
    // The fast path takes only texts that start with a digit or '-' and fit in buf. A ',' is
    // rewritten to '.' so either decimal separator parses, e.g. "1,25" gives 1.25.
    if (!text.empty() && text.size() < sizeof buf && (text[0] == '-' || (text[0] >= '0' && text[0] <= '9'))) {
        bool plain = true;
        for (size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (c == ',') {
                buf[i] = '.';
            } else if ((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E') {
                buf[i] = c;
            } else {
                plain = false;
                break;
            }
        }
        if (plain) {
            double v = 0;
            const auto res = std::from_chars(buf, buf + text.size(), v);
            // The whole text must be consumed and the value finite. So "1-2", which parses only as
            // "1", or "1e999", which is out of range, falls back to TextToFloatDef.
            if (res.ec == std::errc() && res.ptr == buf + text.size() && std::isfinite(v))
                return static_cast<float>(v);
        }
    }
    return static_cast<float>(TextToFloatDef(text, 0.0));
}

int64_t ParseInteger(std::string_view text) { return TextToInt64Def(text, 0); }

// Leading underscores are skipped before the first field, so "__Click_Left" gives "Left"; a name
// with no later '_', such as "Click", gives an empty view.
std::string_view RestAfterName(std::string_view name) {
    size_t i = 0;
    while (i < name.size() && name[i] == '_') ++i;
    while (i < name.size() && name[i] != '_') ++i;
    if (i < name.size()) ++i;
    return name.substr(i);
}

// buf holds "Event_" plus at most 11 characters of an int, well within 32. The view is not
// terminated and is valid only until buf is written again, which ForEachEvent does for each next
// index.
std::string_view EventKey(char (&buf)[32], int index) {
    std::memcpy(buf, "Event_", 6);
    const auto res = std::to_chars(buf + 6, buf + sizeof buf, index);
    return std::string_view(buf, static_cast<size_t>(res.ptr - buf));
}

} // namespace qx::protocolevents
