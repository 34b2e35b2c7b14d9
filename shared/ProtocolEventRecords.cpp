/*
 * Splits stored texts into fields, reads numbers in the stored format's way, builds event keys and
 * condenses a protocol's events into a digest. BuildDigest walks the events through ForEachEvent
 * and reads each one with the given reader. It keeps a running count of stage ends; that count
 * numbers each stage begin and gives the key under which the begin's ball count is looked up.
 */
#include "shared/ProtocolEventRecords.h"

#include "shared/ProtocolEvent.h"
#include "shared/TextUtil.h"
#include "shared/StageBallRecord.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace qx::protocolevents {

TTextFields::TTextFields(std::string_view text, char separator, int maxFields) : text_(text) {
    // Clamping to MaxFields keeps count_ within the fixed arrays.
    maxFields = std::min(maxFields, MaxFields);
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && text[i] == separator)
        ++i;
    // E.g. "__Stage__2_Begin" gives Stage, 2 and Begin; with maxFields 2 it gives only Stage and
    // 2, and the rest is left unrecorded.
    while (i < n && count_ < maxFields) {
        const size_t start = i;
        while (i < n && text[i] != separator)
            ++i;
        start_[count_] = start;
        length_[count_++] = i - start;
        while (i < n && text[i] == separator)
            ++i;
    }
}

double ParseNumber(std::string_view text) {
    // The stored form (digits, one separator, perhaps a sign and an exponent) is read
    // directly; anything else goes through the general reader.
    char buf[48];
    // A leading + or a text of 48 bytes or more skips the fast path.
    if (!text.empty() && text.size() < sizeof buf && (text[0] == '-' || (text[0] >= '0' && text[0] <= '9'))) {
        bool plain = true;
        for (size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            // A comma is read as the decimal point, so "1,5" gives 1.5.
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
            // The fast result is used only when from_chars consumed every byte and the value is
            // finite; otherwise the general reader decides, giving 0 for a non-number.
            if (res.ec == std::errc() && res.ptr == buf + text.size() && std::isfinite(v)) return v;
        }
    }
    return TextToFloatDef(text, 0.0);
}

int64_t ParseInteger(std::string_view text) {
    const int64_t v = TextToInt64Def(text, 0);
    // E.g. "3000000000" lies outside 32 bits and reads as 0.
    return v >= INT32_MIN && v <= INT32_MAX ? v : 0;
}

std::string_view RestAfterName(std::string_view name) {
    size_t i = 0;
    while (i < name.size() && name[i] == '_')
        ++i;
    while (i < name.size() && name[i] != '_')
        ++i;
    // Only one separator after the name is dropped, unlike in TTextFields: "ShowHint_Error_Early"
    // gives "Error_Early" and "A__b" gives "_b".
    if (i < name.size()) ++i;
    return name.substr(i);
}

std::string_view EventKey(char (&buf)[32], int index) {
    // No NUL is written, and the view covers only the written bytes; e.g. index 12 gives Event_12.
    std::memcpy(buf, "Event_", 6);
    const auto res = std::to_chars(buf + 6, buf + sizeof buf, index);
    return std::string_view(buf, static_cast<size_t>(res.ptr - buf));
}

TEventDigest BuildDigest(const TItemData& results, int count, TEventReader read) {
    TEventDigest d;
    // Stamp and EntriesCount record the state of the store the digest was built from.
    d.Stamp = results.Stamp();
    d.EntriesCount = results.Count();
    d.Events.reserve(static_cast<size_t>(count));
    int32_t ended = 0;
    // Each visited index adds one entry, a missing event included, so Events[i] belongs to event
    // i.
    ForEachEvent(results, count, [&](int, std::string_view timeText, std::string_view name) {
        const TEventView v = read(name);
        TDigestEvent e;
        e.Kind = v.Kind;
        switch (v.Kind) {
        case TEventKind::Click:
            e.Time = ParseSeconds(timeText);
            e.Seconds = static_cast<float>(v.Seconds);
            if (v.Missed) e.Flags |= TDigestEvent::Missed;
            // Clicks also take the verdict flags below; a user sound gets only those flags and no
            // time.
            [[fallthrough]];
        case TEventKind::UserSound:
            // A Neither verdict sets no flag.
            e.Flags |= v.Verdict == TVerdict::Correct     ? TDigestEvent::Correct
                       : v.Verdict == TVerdict::Incorrect ? TDigestEvent::Incorrect
                                                          : uint8_t{0};
            break;
        case TEventKind::StageEnd:
            e.Seconds = static_cast<float>(v.Seconds);
            // Stops at INT32_MAX instead of overflowing.
            if (ended < INT32_MAX) ++ended;
            break;
        case TEventKind::StageBegin:
            // E.g. for Begin, Click, End, Begin, the first begin gets stage 0 and the second gets
            // stage 1.
            e.Stage = ended;
            e.Balls = static_cast<int32_t>(std::clamp<int64_t>(
                ParseInteger(results.GetValue(stageball::CountKey(ended))), INT32_MIN,
                INT32_MAX));
            break;
        case TEventKind::Other:
            break;
        }
        d.Events.push_back(e);
    });
    return d;
}

} // namespace qx::protocolevents
