#include "shared/ProtocolEvent.h"

#include "shared/ProtocolEvents.h"
#include "shared/TextUtil.h"

#include <type_traits>

namespace qx {

using protocolevents::ParseInteger;
using protocolevents::ParseNumber;
using protocolevents::TTextFields;

namespace {

constexpr char Sep = '_';

std::string_view VerdictText(TVerdict v) {
    switch (v) {
    case TVerdict::Correct: return "Correct";
    case TVerdict::Incorrect: return "Incorrect";
    case TVerdict::Neither: break;
    }
    return {};
}

TVerdict ReadVerdict(std::string_view field) {
    if (field == "Correct") return TVerdict::Correct;
    if (field == "Incorrect") return TVerdict::Incorrect;
    return TVerdict::Neither;
}

int32_t ReadInt(std::string_view field) {
    return static_cast<int32_t>(ParseInteger(field));
}

// An absent (empty) field stays absent.
std::optional<int32_t> ReadOptionalInt(std::string_view field) {
    if (field.empty()) return std::nullopt;
    return ReadInt(field);
}

uint32_t ReadColor(std::string_view field) {
    const int64_t v = TextToInt64Def(field, 0);
    return v >= 0 && v <= int64_t{UINT32_MAX} ? static_cast<uint32_t>(v) : 0;
}

// Joins the fields with single separators; absent trailing fields end the text.
class TJoin {
  public:
    explicit TJoin(std::string_view name) : text_(name) {}
    TJoin& operator<<(std::string_view field) {
        text_ += Sep;
        text_ += field;
        return *this;
    }
    TJoin& operator<<(int64_t v) { return *this << std::string_view(std::to_string(v)); }
    TJoin& operator<<(double v) { return *this << std::string_view(FloatToText(v)); }
    TJoin& Optional(const std::optional<int32_t>& v) {
        if (v) *this << int64_t{*v};
        return *this;
    }
    const std::string& Text() const { return text_; }

  private:
    std::string text_;
};

std::string Canonical(const TStageBeginEvent& e) {
    return (TJoin("Stage") << int64_t{e.Stage} << "Begin").Text();
}
std::string Canonical(const TStageEndEvent& e) {
    return (TJoin("Stage") << int64_t{e.Stage} << "End" << e.Seconds).Text();
}
std::string Canonical(const TClickEvent& e) {
    TJoin j("Click");
    j << e.Reaction << VerdictText(e.Verdict);
    // A key after an absent ball would be read as the ball.
    if (e.Ball) j.Optional(e.Ball).Optional(e.Key);
    return j.Text();
}
std::string Canonical(const TBallSpeedEvent& e) {
    return (TJoin("BallSpeed") << e.Speed).Text();
}
std::string Canonical(const TBallSizeEvent& e) {
    return (TJoin("BallSize") << e.Size).Text();
}
std::string Canonical(const TPhraseEvent& e) {
    return (TJoin("ShowPhrase") << e.ShowTime << int64_t{e.Table} << int64_t{e.Phrase} << int64_t{e.Color}).Text();
}
std::string Canonical(const THintEvent& e) {
    TJoin j("ShowHint");
    if (e.Error) j << "Error";
    if (e.Early) j << "Early";
    return j.Text();
}
std::string Canonical(const THideContentEvent&) {
    return "HideBallContent";
}
std::string Canonical(const TMoveStopEvent&) {
    return "MoveStop";
}
std::string Canonical(const TSoundEvent& e) {
    return (TJoin("Sound") << e.Source << VerdictText(e.Verdict) << e.Seconds).Text();
}

// The event read from the fields; for a text of no known kind, nothing.
std::optional<TEvent> ReadKnown(const TTextFields& f) {
    const std::string_view name = f[0];
    if (name == "Stage") {
        if (f[2] == "Begin") return TStageBeginEvent{.Stage = ReadInt(f[1])};
        if (f[2] == "End") return TStageEndEvent{.Stage = ReadInt(f[1]), .Seconds = ParseNumber(f[3])};
        return std::nullopt;
    }
    if (name == "Click")
        return TClickEvent{.Reaction = ParseNumber(f[1]),
                           .Verdict = ReadVerdict(f[2]),
                           .Ball = ReadOptionalInt(f[3]),
                           .Key = ReadOptionalInt(f[4])};
    if (name == "Sound")
        return TSoundEvent{.Source = std::string(f[1]), .Verdict = ReadVerdict(f[2]), .Seconds = ParseNumber(f[3])};
    if (name == "ShowHint")
        return THintEvent{.Error = f[1] == "Error" || f[2] == "Error", .Early = f[1] == "Early" || f[2] == "Early"};
    if (name == "BallSpeed") return TBallSpeedEvent{.Speed = ParseNumber(f[1])};
    if (name == "BallSize") return TBallSizeEvent{.Size = ParseNumber(f[1])};
    if (name == "ShowPhrase")
        return TPhraseEvent{.ShowTime = ParseNumber(f[1]),
                            .Table = ReadInt(f[2]),
                            .Phrase = ReadInt(f[3]),
                            .Color = ReadColor(f[4])};
    if (name == "HideBallContent") return THideContentEvent{};
    if (name == "MoveStop") return TMoveStopEvent{};
    return std::nullopt;
}

} // namespace

std::string_view TUnknownEvent::Name() const {
    return TTextFields(Text, Sep, 1)[0];
}

std::string_view TUnknownEvent::Value() const {
    return protocolevents::RestAfterName(Text);
}

std::string EncodeEvent(const TEvent& event) {
    return std::visit(
        [](const auto& e) -> std::string {
            if constexpr (std::is_same_v<std::decay_t<decltype(e)>, TUnknownEvent>) {
                return e.Text;
            } else {
                return e.Stored.empty() ? Canonical(e) : e.Stored;
            }
        },
        event);
}

TEvent DecodeEvent(std::string_view text) {
    std::optional<TEvent> known = ReadKnown(TTextFields(text, Sep, 5));
    if (!known) return TUnknownEvent{std::string(text)};
    std::visit(
        [&](auto& e) {
            if constexpr (!std::is_same_v<std::decay_t<decltype(e)>, TUnknownEvent>) {
                if (Canonical(e) != text) e.Stored = std::string(text);
            }
        },
        *known);
    return std::move(*known);
}

} // namespace qx
