#pragma once
// The events a protocol records, one type per kind, and the one place where they become
// the stored event text and are read back from it.
//
// Reading follows the stored format's field rules (fields split at "_", a run of separators
// counts as one, leading separators are skipped, missing trailing fields read as empty),
// so a damaged or foreign text is read as leniently as it always was. A text that is not
// exactly what EncodeEvent would write for its values keeps its stored form, so writing a
// decoded event back never changes a byte.

#include "shared/KeyNames.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace qx {

// How a response was judged.
enum class TVerdict : uint8_t {
    Correct,
    Incorrect,
    Neither, // read from a text whose verdict field is neither word
};

// A stage starts; Stage counts the stages ended before it.
struct TStageBeginEvent {
    int32_t Stage = 0;
    std::string Stored = {};
    bool operator==(const TStageBeginEvent&) const = default;
};

// A stage ends after lasting Seconds.
struct TStageEndEvent {
    int32_t Stage = 0;
    double Seconds = 0;
    std::string Stored = {};
    bool operator==(const TStageEndEvent&) const = default;
};

// A choice: a ball picked with the mouse (key 0) or by its answer key, or the stage timing
// out (key 253). Ball -1 means no ball was chosen; an absent ball or key was missing from
// the text.
struct TClickEvent {
    static constexpr int32_t NoBall = -1;

    double Reaction = 0; // seconds
    TVerdict Verdict = TVerdict::Correct;
    std::optional<int32_t> Ball = std::nullopt;
    std::optional<int32_t> Key = std::nullopt;
    std::string Stored = {};
    bool operator==(const TClickEvent&) const = default;

    bool IsCorrect() const { return Verdict == TVerdict::Correct; }
    bool IsIncorrect() const { return Verdict == TVerdict::Incorrect; }
    // No ball was chosen: the pick went beside every ball.
    bool Missed() const { return !Ball || *Ball == NoBall; }
    // Made with the mouse rather than a key.
    bool ByMouse() const { return Key == 0; }
    // Recorded by a stage that timed out: no response of the trainee at all.
    bool IsNoResponse() const { return Key == NoResponseKey; }
};

// The middle ball speed changed (scenario speed units).
struct TBallSpeedEvent {
    double Speed = 0;
    std::string Stored = {};
    bool operator==(const TBallSpeedEvent&) const = default;
};

// The middle ball size changed (percent).
struct TBallSizeEvent {
    double Size = 0;
    std::string Stored = {};
    bool operator==(const TBallSizeEvent&) const = default;
};

// A stage phrase is shown: its show time, text table and phrase (-1 for none), colour.
struct TPhraseEvent {
    double ShowTime = 0; // seconds
    int32_t Table = -1;
    int32_t Phrase = -1;
    uint32_t Color = 0; // system colour 0x00BBGGRR
    std::string Stored = {};
    bool operator==(const TPhraseEvent&) const = default;
};

// The main balls are hinted; Error: the hint counts as an error; Early: an early click set
// it off.
struct THintEvent {
    bool Error = false;
    bool Early = false;
    std::string Stored = {};
    bool operator==(const THintEvent&) const = default;
};

// The ball contents are hidden.
struct THideContentEvent {
    std::string Stored = {};
    bool operator==(const THideContentEvent&) const = default;
};

// The balls stop: the phrase time ran out.
struct TMoveStopEvent {
    std::string Stored = {};
    bool operator==(const TMoveStopEvent&) const = default;
};

// A sound event; the training writes only the trainee's key answers to the computer sound
// (source "User"), Seconds being the answer time since that sound.
struct TSoundEvent {
    static constexpr std::string_view UserSource = "User";

    std::string Source{UserSource};
    TVerdict Verdict = TVerdict::Correct;
    double Seconds = 0;
    std::string Stored = {};
    bool operator==(const TSoundEvent&) const = default;

    bool IsAnswer() const { return Source == UserSource; }
    bool IsCorrect() const { return Verdict == TVerdict::Correct; }
    bool IsIncorrect() const { return Verdict == TVerdict::Incorrect; }
};

// Any other text, kept exactly.
struct TUnknownEvent {
    std::string Text;
    bool operator==(const TUnknownEvent&) const = default;

    // The text's first field, and what follows it and its separator.
    std::string_view Name() const;
    std::string_view Value() const;
};

using TEvent = std::variant<TStageBeginEvent, TStageEndEvent, TClickEvent, TBallSpeedEvent, TBallSizeEvent,
                            TPhraseEvent, THintEvent, THideContentEvent, TMoveStopEvent, TSoundEvent, TUnknownEvent>;

// The stored event text (the part of an event record after its time and "@").
std::string EncodeEvent(const TEvent& event);
TEvent DecodeEvent(std::string_view text);

// The kinds of event the training figures tell apart.
enum class TEventKind : uint8_t { Other, Click, UserSound, StageBegin, StageEnd };

// An event as far as the training figures look at it.
struct TEventView {
    TEventKind Kind = TEventKind::Other;
    TVerdict Verdict = TVerdict::Neither; // a click or a key answer
    bool Missed = false;                  // a click with no ball chosen
    double Seconds = 0;                   // a click's reaction time, a stage end's stage time
    bool operator==(const TEventView&) const = default;
};

// Reads only the fields a view holds, each as DecodeEvent reads it, neither building the
// event nor checking its stored form: the figures look at every event of a protocol.
TEventView ViewEvent(std::string_view text);
// The view of a decoded event; ViewEvent(DecodeEvent(text)) == ViewEvent(text).
TEventView ViewEvent(const TEvent& event);

} // namespace qx
