#pragma once
// Walking the event records of a protocol's results store without copying them:
// the statistics, the report and the viewer walk every event many times over.

#include "shared/ItemData.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

namespace qx::protocolevents {

// The fields GetField gives for a text and one separator character (a run of separators
// counts as one, leading separators are skipped), as views into the text.
class TTextFields {
public:
    static constexpr int MaxFields = 12;

    TTextFields(std::string_view text, char separator);
    // Empty beyond the last field (and beyond MaxFields).
    std::string_view operator[](int k) const {
        return k >= 0 && k < count_ ? fields_[static_cast<size_t>(k)] : std::string_view();
    }

private:
    std::array<std::string_view, MaxFields> fields_{};
    int count_ = 0;
};

// TextToFloat's reading of a time or duration; 0 for a text that is not a number.
float ParseSeconds(std::string_view text);

// A decimal integer field; 0 for a text that is not a number.
int64_t ParseInteger(std::string_view text);

// The event name after its first field and the "_" that ends it.
std::string_view RestAfterName(std::string_view name);

// "Event_" + index, written into buf; returns the view of it.
std::string_view EventKey(char (&buf)[32], int index);

// Splits a stored event record into its time text and its name.
inline void SplitEventRecord(std::string_view record, std::string_view& timeText, std::string_view& name) {
    const TTextFields f(record, '@');
    timeText = f[0];
    name = f[1];
}

// Calls visit(index, timeText, name) for the events 0 .. count - 1 in index order;
// a missing event has an empty time text and name.
template <typename Visit>
void ForEachEvent(const TItemData& results, int count, Visit&& visit) {
    char buf[32];
    int next = 0;
    std::string_view key = EventKey(buf, next);
    std::string_view timeText, name;
    // Events are appended in index order, so one pass over the entries finds them without
    // a look-up each; any event stored out of order is looked up by name afterwards.
    for (const TItemDataField& f : results.Entries()) {
        if (next >= count) break;
        if (f.Name != key) continue;
        SplitEventRecord(f.Value, timeText, name);
        visit(next, timeText, name);
        key = EventKey(buf, ++next);
    }
    for (; next < count; ++next) {
        const std::string record = results.GetValue(EventKey(buf, next));
        SplitEventRecord(record, timeText, name);
        visit(next, timeText, name);
    }
}

} // namespace qx::protocolevents
