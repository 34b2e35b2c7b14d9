#pragma once
// Walking the event records of a protocol's results store without copying them:
// the statistics, the report and the viewer walk every event many times over.

#include "shared/ItemData.h"
#include "shared/ProtocolEvent.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qx::protocolevents {

// The fields GetField gives for a text and one separator character (a run of separators
// counts as one, leading separators are skipped), as views into the text.
class TTextFields {
  public:
    static constexpr int MaxFields = 12;

    // Splits no further than maxFields fields: walks that look at the first few fields of
    // every event stop there.
    TTextFields(std::string_view text, char separator, int maxFields = MaxFields);
    // Empty beyond the last field (and beyond maxFields).
    std::string_view operator[](int k) const {
        return k >= 0 && k < count_ ? text_.substr(start_[k], length_[k]) : std::string_view();
    }

  private:
    std::string_view text_;
    int count_ = 0;
    // Left uninitialised on purpose: only the first count_ entries are ever read.
    size_t start_[MaxFields];
    size_t length_[MaxFields];
};

// TextToFloat's reading of a number; 0 for a text that is not a number.
double ParseNumber(std::string_view text);
// The same, as the single-precision time or duration the figures work with.
inline float ParseSeconds(std::string_view text) { return static_cast<float>(ParseNumber(text)); }

// A decimal integer field; 0 for a text that is not a 32-bit number.
int64_t ParseInteger(std::string_view text);

// The event name after its first field and the "_" that ends it.
std::string_view RestAfterName(std::string_view name);

// "Event_" + index, written into buf; returns the view of it.
std::string_view EventKey(char (&buf)[32], int index);

// Splits a stored event record into its time text and its name.
inline void SplitEventRecord(std::string_view record, std::string_view& timeText, std::string_view& name) {
    const TTextFields f(record, '@', 2);
    timeText = f[0];
    name = f[1];
}

// Calls visit(index, timeText, name) for the events 0 .. count - 1 in index order;
// a missing event has an empty time text and name.
template <typename Visit> void ForEachEvent(const TItemData& results, int count, Visit&& visit) {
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

// What the figures need of one event, parsed once.
using qx::TEventKind;

struct TDigestEvent {
    static constexpr uint8_t Correct = 1;   // click or key answer judged correct
    static constexpr uint8_t Incorrect = 2; // judged wrong
    static constexpr uint8_t Missed = 4;    // click: no ball chosen

    TEventKind Kind = TEventKind::Other;
    uint8_t Flags = 0;
    float Time = 0;    // clicks only: the event time
    float Seconds = 0; // click: reaction time; stage end: stage time
    int32_t Stage = 0; // stage begin: the number of stages ended before it
    int32_t Balls = 0; // stage begin: the balls recorded for that stage

    bool Is(uint8_t flag) const { return (Flags & flag) != 0; }
};

struct TEventDigest {
    uint64_t Stamp = 0;      // of the results store it was built from
    size_t EntriesCount = 0; // of that store
    std::vector<TDigestEvent> Events;
};

// How each event text is read; the figures read with ViewEvent, the benchmark also with
// the full decoding it replaced.
using TEventReader = TEventView (*)(std::string_view text);

TEventDigest BuildDigest(const TItemData& results, int count, TEventReader read = ViewEvent);

} // namespace qx::protocolevents
