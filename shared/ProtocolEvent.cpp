/*
 * Converts protocol events between typed values and the underscore-separated text stored for them.
 * DecodeEvent splits the text into fields and lets FormOf pick the kind from the first field (and
 * the third field for Stage). It reads each value leniently, then Known replays that kind's Form
 * template through a TMatch to see whether encoding would give back the same bytes; if not, the
 * original text is kept in Stored. EncodeEvent returns Stored when it is set and otherwise replays
 * the same Form through a TJoin, so one template per kind fixes both the written form and the
 * check. ViewEvent reads only the fields the figures need, either from text or from a decoded
 * event.
 */
#include "shared/ProtocolEvent.h"

#include "shared/ProtocolEventRecords.h"
#include "shared/TextUtil.h"

#include <charconv>
#include <type_traits>

namespace qx {

using protocolevents::ParseInteger;
using protocolevents::ParseNumber;
using protocolevents::TTextFields;

namespace {

constexpr char Sep = '_';

// The stored names of the kinds, as Form writes them and FormOf reads them.
constexpr std::string_view StageName = "Stage", BeginWord = "Begin", EndWord = "End", ClickName = "Click",
                           SoundName = "Sound", HintName = "ShowHint", SpeedName = "BallSpeed",
                           SizeName = "BallSize", PhraseName = "ShowPhrase",
                           HideContentName = "HideBallContent", MoveStopName = "MoveStop";

// Which kind's form a text is read in, told by its first fields.
enum class TForm : uint8_t {
    Unknown,
    StageBegin,
    StageEnd,
    Click,
    Sound,
    Hint,
    Speed,
    Size,
    Phrase,
    HideContent,
    MoveStop
};

// Empty text has an empty first field and falls to Unknown; "Stage_2_Begin" is StageBegin, while
// "Stage_2_Pause" is Unknown.
TForm FormOf(const TTextFields& f) {
    const std::string_view name = f[0];
    if (name == StageName)
        return f[2] == BeginWord ? TForm::StageBegin : f[2] == EndWord ? TForm::StageEnd : TForm::Unknown;
    if (name == ClickName) return TForm::Click;
    if (name == SoundName) return TForm::Sound;
    if (name == HintName) return TForm::Hint;
    if (name == SpeedName) return TForm::Speed;
    if (name == SizeName) return TForm::Size;
    if (name == PhraseName) return TForm::Phrase;
    if (name == HideContentName) return TForm::HideContent;
    if (name == MoveStopName) return TForm::MoveStop;
    return TForm::Unknown;
}

// Neither gives an empty field, which the encoder still writes after its separator.
std::string_view VerdictText(TVerdict v) {
    switch (v) {
    case TVerdict::Correct: return "Correct";
    case TVerdict::Incorrect: return "Incorrect";
    case TVerdict::Neither: break;
    }
    return {};
}

// Any other word, including an empty field, reads as Neither.
TVerdict ReadVerdict(std::string_view field) {
    if (field == "Correct") return TVerdict::Correct;
    if (field == "Incorrect") return TVerdict::Incorrect;
    return TVerdict::Neither;
}

// ParseInteger already gives 0 outside the 32-bit range, so the cast loses nothing.
int32_t ReadInt(std::string_view field) {
    return static_cast<int32_t>(ParseInteger(field));
}

// An absent (empty) field stays absent.
std::optional<int32_t> ReadOptionalInt(std::string_view field) {
    // A present field that is not a number reads as 0, not as absent.
    if (field.empty()) return std::nullopt;
    return ReadInt(field);
}

// Whether a click's ball field reads as no ball; the same answer as TClickEvent::Missed after
// ReadOptionalInt, sooner for a field that starts with a digit, which never reads as -1.
bool ReadsAsNoBall(std::string_view field) {
    // For example, "-1" and an empty field both read as no ball, while "7" and "0" do not.
    if (!field.empty() && field[0] >= '0' && field[0] <= '9') return false;
    return TClickEvent{.Ball = ReadOptionalInt(field)}.Missed();
}

// A negative value, a value above 32 bits or a non-number gives colour 0.
uint32_t ReadColor(std::string_view field) {
    const int64_t v = TextToInt64Def(field, 0);
    return v >= 0 && v <= int64_t{UINT32_MAX} ? static_cast<uint32_t>(v) : 0;
}

// Builds the text field by field: the name, then each field after one separator.
class TJoin {
  public:
    // Replaces the whole text, so each name starts the TJoin over.
    TJoin& Name(std::string_view name) {
        text_ = name;
        return *this;
    }
    // Every field, even an empty one, gets its separator first.
    TJoin& operator<<(std::string_view field) {
        text_ += Sep;
        text_ += field;
        return *this;
    }
    // 24 bytes hold any int64 in decimal with its sign, so to_chars cannot run out of room.
    TJoin& operator<<(int64_t v) {
        char buf[24];
        const auto res = std::to_chars(buf, buf + sizeof buf, v);
        return *this << std::string_view(buf, static_cast<size_t>(res.ptr - buf));
    }
    TJoin& operator<<(double v) { return *this << std::string_view(FloatToText(v)); }
    // Moves the text out, leaving this TJoin empty.
    std::string Take() { return std::move(text_); }

  private:
    std::string text_;
};

// Takes the same calls as TJoin and tells whether a given text is what they would build,
// without building it: decoding asks this of every event it reads.
class TMatch {
  public:
    // Holds only a view: the text must outlive the TMatch.
    explicit TMatch(std::string_view text) : text_(text) {}
    TMatch& Name(std::string_view name) {
        // Compares a prefix only; the field calls that follow must then consume the rest exactly.
        ok_ = text_.starts_with(name);
        pos_ = name.size();
        return *this;
    }
    TMatch& operator<<(std::string_view field) {
        // starts_with compares a prefix, so a longer field is caught later: matching 1 against
        // "Click_12" leaves pos_ on the 2, where the next separator check or Matched fails.
        if (Separator()) Take(text_.substr(pos_).starts_with(field), field.size());
        return *this;
    }
    TMatch& operator<<(int64_t v) {
        char buf[24];
        const auto res = std::to_chars(buf, buf + sizeof buf, v);
        return *this << std::string_view(buf, static_cast<size_t>(res.ptr - buf));
    }
    TMatch& operator<<(double v) {
        if (Separator()) {
            // When no separator follows, find gives npos and substr clamps the length, so the
            // field runs to the end of the text.
            const std::string_view field = text_.substr(pos_, text_.find(Sep, pos_) - pos_);
            Take(IsFloatText(field, v), field.size());
        }
        return *this;
    }
    // The whole text was matched.
    bool Matched() const { return ok_ && pos_ == text_.size(); }

  private:
    // Once ok_ is false it stays false, because Take is reached only after a separator succeeds;
    // later calls then do nothing.
    bool Separator() {
        if (ok_ && pos_ < text_.size() && text_[pos_] == Sep) {
            ++pos_;
            return true;
        }
        return ok_ = false;
    }
    void Take(bool matched, size_t n) {
        // pos_ advances even on a mismatch, which does no harm because ok_ is then false for good.
        ok_ = matched;
        pos_ += n;
    }

    std::string_view text_;
    size_t pos_ = 0;
    bool ok_ = true;
};

// The form EncodeEvent writes for each kind, told to a TJoin or a TMatch.
template <typename Out> void Form(Out& o, const TStageBeginEvent& e) {
    o.Name(StageName) << int64_t{e.Stage} << BeginWord;
}
template <typename Out> void Form(Out& o, const TStageEndEvent& e) {
    o.Name(StageName) << int64_t{e.Stage} << EndWord << e.Seconds;
}
template <typename Out> void Form(Out& o, const TClickEvent& e) {
    o.Name(ClickName) << e.Reaction << VerdictText(e.Verdict);
    // A key after an absent ball would be read as the ball.
    if (e.Ball) {
        // E.g. Ball 3 with Key 0 adds the fields 3 and 0 after the verdict; with no key, only 3 is
        // added.
        o << int64_t{*e.Ball};
        if (e.Key) o << int64_t{*e.Key};
    }
}
template <typename Out> void Form(Out& o, const TBallSpeedEvent& e) {
    o.Name(SpeedName) << e.Speed;
}
template <typename Out> void Form(Out& o, const TBallSizeEvent& e) {
    o.Name(SizeName) << e.Size;
}
template <typename Out> void Form(Out& o, const TPhraseEvent& e) {
    o.Name(PhraseName) << e.ShowTime << int64_t{e.Table} << int64_t{e.Phrase} << int64_t{e.Color};
}
template <typename Out> void Form(Out& o, const THintEvent& e) {
    o.Name(HintName);
    // Error is always written before Early, so "ShowHint_Early_Error" decodes to both flags but
    // keeps its Stored text.
    if (e.Error) o << "Error";
    if (e.Early) o << "Early";
}
template <typename Out> void Form(Out& o, const THideContentEvent&) {
    o.Name(HideContentName);
}
template <typename Out> void Form(Out& o, const TMoveStopEvent&) {
    o.Name(MoveStopName);
}
template <typename Out> void Form(Out& o, const TSoundEvent& e) {
    // A source containing an underscore is split when read, so only its first part is decoded and
    // the text is kept as Stored.
    o.Name(SoundName) << std::string_view(e.Source) << VerdictText(e.Verdict) << e.Seconds;
}

// The event as read, keeping the text when it is not in the form EncodeEvent writes.
template <typename E> TEvent Known(E e, std::string_view text) {
    TMatch m(text);
    // Stored is still empty here and no Form reads it, so only the parsed values are compared with
    // the text.
    Form(m, e);
    if (!m.Matched()) e.Stored = std::string(text);
    return TEvent(std::move(e));
}

} // namespace

TEvent DecodeEvent(std::string_view text) {
    // Five fields cover the most any form reads (Click and Phrase read f[4]); text beyond them is
    // not split, so Known finds it unmatched and keeps it.
    const TTextFields f(text, Sep, 5);
    switch (FormOf(f)) {
    case TForm::StageBegin:
        // Lenient reading means "Stage__2_Begin" decodes as stage 2 but, since it does not match
        // "Stage_2_Begin", keeps its own bytes.
        return Known(TStageBeginEvent{.Stage = ReadInt(f[1])}, text);
    case TForm::StageEnd:
        return Known(TStageEndEvent{.Stage = ReadInt(f[1]), .Seconds = ParseNumber(f[3])}, text);
    case TForm::Click:
        return Known(TClickEvent{.Reaction = ParseNumber(f[1]),
                                 .Verdict = ReadVerdict(f[2]),
                                 .Ball = ReadOptionalInt(f[3]),
                                 .Key = ReadOptionalInt(f[4])},
                     text);
    case TForm::Sound:
        return Known(
            TSoundEvent{.Source = std::string(f[1]), .Verdict = ReadVerdict(f[2]), .Seconds = ParseNumber(f[3])},
            text);
    case TForm::Hint:
        // Either flag is accepted in either of the first two fields.
        return Known(
            THintEvent{.Error = f[1] == "Error" || f[2] == "Error", .Early = f[1] == "Early" || f[2] == "Early"},
            text);
    case TForm::Speed:
        return Known(TBallSpeedEvent{.Speed = ParseNumber(f[1])}, text);
    case TForm::Size:
        return Known(TBallSizeEvent{.Size = ParseNumber(f[1])}, text);
    case TForm::Phrase:
        return Known(TPhraseEvent{.ShowTime = ParseNumber(f[1]),
                                  .Table = ReadInt(f[2]),
                                  .Phrase = ReadInt(f[3]),
                                  .Color = ReadColor(f[4])},
                     text);
    case TForm::HideContent:
        return Known(THideContentEvent{}, text);
    case TForm::MoveStop:
        return Known(TMoveStopEvent{}, text);
    case TForm::Unknown:
        break;
    }
    // Also reached for a Stage text whose third field is neither Begin nor End.
    return TUnknownEvent{std::string(text)};
}

TEventView ViewEvent(std::string_view text) {
    // Four fields are enough: Click and StageEnd read no further than f[3].
    const TTextFields f(text, Sep, 4);
    TEventView v;
    switch (FormOf(f)) {
    case TForm::Click:
        v.Kind = TEventKind::Click;
        v.Seconds = ParseNumber(f[1]);
        v.Verdict = ReadVerdict(f[2]);
        // Gives the same answer as TClickEvent::Missed on the decoded ball, so both views agree.
        v.Missed = ReadsAsNoBall(f[3]);
        break;
    case TForm::Sound:
        // A sound from any other source stays Other, just as IsAnswer leaves it in the decoded
        // view.
        if (f[1] == TSoundEvent::UserSource) {
            v.Kind = TEventKind::UserSound;
            v.Verdict = ReadVerdict(f[2]);
        }
        break;
    case TForm::StageBegin:
        v.Kind = TEventKind::StageBegin;
        break;
    case TForm::StageEnd:
        v.Kind = TEventKind::StageEnd;
        v.Seconds = ParseNumber(f[3]);
        break;
    default:
        break;
    }
    return v;
}

TEventView ViewEvent(const TEvent& event) {
    TEventView v;
    if (const auto* click = std::get_if<TClickEvent>(&event)) {
        v = {.Kind = TEventKind::Click,
             .Verdict = click->Verdict,
             .Missed = click->Missed(),
             .Seconds = click->Reaction};
    } else if (const auto* sound = std::get_if<TSoundEvent>(&event); sound && sound->IsAnswer()) {
        v = {.Kind = TEventKind::UserSound, .Verdict = sound->Verdict};
    } else if (const auto* end = std::get_if<TStageEndEvent>(&event)) {
        v = {.Kind = TEventKind::StageEnd, .Seconds = end->Seconds};
    } else if (std::holds_alternative<TStageBeginEvent>(event)) {
        v.Kind = TEventKind::StageBegin;
    }
    return v;
}

std::string_view TUnknownEvent::Name() const {
    // Leading separators are skipped, so "__Foo_x" gives Foo.
    return TTextFields(Text, Sep, 1)[0];
}

std::string_view TUnknownEvent::Value() const {
    return protocolevents::RestAfterName(Text);
}

std::string EncodeEvent(const TEvent& event) {
    return std::visit(
        [](const auto& e) -> std::string {
            // Unknown events have no Stored and always write their text back unchanged.
            if constexpr (std::is_same_v<std::decay_t<decltype(e)>, TUnknownEvent>) {
                return e.Text;
            } else {
                // A decoded event keeps writing its Stored text even after its fields are changed,
                // until Stored is cleared.
                if (!e.Stored.empty()) return e.Stored;
                TJoin j;
                Form(j, e);
                return j.Take();
            }
        },
        event);
}

} // namespace qx
