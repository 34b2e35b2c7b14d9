/*
 * Tests the event text codec. DecodeEvent splits a text on "_" into one TEvent kind, EncodeEvent
 * writes it back, and ViewEvent gives the smaller view the figures use. A decoded text that
 * differs from the writers' form keeps that text in Stored (Text for unknown events), and encoding
 * returns it, so such texts round-trip byte for byte, while a text in the writers' form leaves
 * Stored empty. Missed, ByMouse, IsAnswer, Name and Value read meanings from the decoded fields.
 */
#include "shared/ProtocolEvent.h"

#include <gtest/gtest.h>

using namespace qx;

namespace {

// Pairs a text with its event; the first test decodes the text, and the second encodes the event
// and expects the text.
struct TCodecCase {
    const char* text;
    TEvent event;
};

// Returns the field holding a text that is not in the writers' form, so one visitor can check it
// on any event kind.
template <class E> std::string StoredForm(const E& e) {
    return e.Stored;
}
std::string StoredForm(const TUnknownEvent& e) {
    return e.Text;
}

} // namespace

// Every text decodes to its values and encodes back to the same bytes; a text that is not
// the form the writers use keeps its stored form.
TEST(ProtocolEvent, TextsDecodeToTheirValuesAndBack) {
    // A run of "_" counts as one separator, so empty fields vanish and later fields move forward.
    // A text unlike the writer's own, such as "0.5", "0,50", "01", a trailing "_" or an 18-digit
    // spelling of 0.1, decodes to the same values but keeps Stored. A verdict other than Correct
    // or Incorrect is Neither, a ball "x" reads 0, and a lowercase or unlisted kind is unknown.
    const TCodecCase cases[] = {
        {"Stage_0_Begin", TStageBeginEvent{.Stage = 0}},
        {"Stage_4_End_1,25", TStageEndEvent{.Stage = 4, .Seconds = 1.25}},
        {"Click_0,5_Correct_2_0", TClickEvent{.Reaction = 0.5, .Verdict = TVerdict::Correct, .Ball = 2, .Key = 0}},
        {"Click_0,25_Incorrect_-1_253",
         TClickEvent{.Reaction = 0.25, .Verdict = TVerdict::Incorrect, .Ball = -1, .Key = 253}},
        {"Click_-0,5_Incorrect_3_65",
         TClickEvent{.Reaction = -0.5, .Verdict = TVerdict::Incorrect, .Ball = 3, .Key = 65}},
        // Ball and key missing: read as empty, which counts as no ball.
        {"Click_0,5_Incorrect", TClickEvent{.Reaction = 0.5, .Verdict = TVerdict::Incorrect}},
        // An empty field vanishes in a run of separators: 253 is read as the ball.
        {"Click_0,5_Incorrect__253",
         TClickEvent{.Reaction = 0.5, .Verdict = TVerdict::Incorrect, .Ball = 253, .Stored = "Click_0,5_Incorrect__253"}},
        {"__Click__0,5___Correct_2_0",
         TClickEvent{.Reaction = 0.5, .Ball = 2, .Key = 0, .Stored = "__Click__0,5___Correct_2_0"}},
        {"Click_0.5_Correct_1_0", TClickEvent{.Reaction = 0.5, .Ball = 1, .Key = 0, .Stored = "Click_0.5_Correct_1_0"}},
        {"Click_9_Other_x_0",
         TClickEvent{.Reaction = 9, .Verdict = TVerdict::Neither, .Ball = 0, .Key = 0, .Stored = "Click_9_Other_x_0"}},
        // Numbers count as written only in the writer's own form.
        {"Click_1e-05_Correct_1_0", TClickEvent{.Reaction = 1e-05, .Ball = 1, .Key = 0}},
        {"Click_0,00001_Correct_1_0",
         TClickEvent{.Reaction = 1e-05, .Ball = 1, .Key = 0, .Stored = "Click_0,00001_Correct_1_0"}},
        {"Click_0,50_Correct_1_0", TClickEvent{.Reaction = 0.5, .Ball = 1, .Key = 0, .Stored = "Click_0,50_Correct_1_0"}},
        {"Click_0,5_Correct_01_0", TClickEvent{.Reaction = 0.5, .Ball = 1, .Key = 0, .Stored = "Click_0,5_Correct_01_0"}},
        {"Click_0,5_Correct_1_0_", TClickEvent{.Reaction = 0.5, .Ball = 1, .Key = 0, .Stored = "Click_0,5_Correct_1_0_"}},
        {"Click_0,100000000000000006_Correct_1_0",
         TClickEvent{.Reaction = 0.1, .Ball = 1, .Key = 0, .Stored = "Click_0,100000000000000006_Correct_1_0"}},
        {"Sound_User_Correct_0,125", TSoundEvent{.Verdict = TVerdict::Correct, .Seconds = 0.125}},
        // The empty verdict vanishes, so the time is read from a field that is not there.
        {"Sound_User__5", TSoundEvent{.Verdict = TVerdict::Neither, .Seconds = 0, .Stored = "Sound_User__5"}},
        {"Sound_User_Incorrect_1,995", TSoundEvent{.Verdict = TVerdict::Incorrect, .Seconds = 1.995}},
        {"Sound_Computer_x", TSoundEvent{.Source = "Computer", .Verdict = TVerdict::Neither, .Stored = "Sound_Computer_x"}},
        {"ShowHint", THintEvent{}},
        {"ShowHint_Error", THintEvent{.Error = true}},
        {"ShowHint_Early", THintEvent{.Early = true}},
        {"ShowHint_Error_Early", THintEvent{.Error = true, .Early = true}},
        {"ShowHint_Early_Error", THintEvent{.Error = true, .Early = true, .Stored = "ShowHint_Early_Error"}},
        {"ShowHint_Early_None", THintEvent{.Early = true, .Stored = "ShowHint_Early_None"}},
        {"BallSpeed_120", TBallSpeedEvent{.Speed = 120}},
        {"BallSize_87,5", TBallSizeEvent{.Size = 87.5}},
        {"ShowPhrase_1,5_-1_-1_16711680",
         TPhraseEvent{.ShowTime = 1.5, .Table = -1, .Phrase = -1, .Color = 16711680}},
        // Indexes that are not 32-bit numbers read as 0.
        {"ShowPhrase_1_9223372036854775807_x_0",
         TPhraseEvent{.ShowTime = 1, .Table = 0, .Phrase = 0, .Stored = "ShowPhrase_1_9223372036854775807_x_0"}},
        {"HideBallContent", THideContentEvent{}},
        {"MoveStop", TMoveStopEvent{}},
        {"MoveStop_1", TMoveStopEvent{.Stored = "MoveStop_1"}},
        {"Stage_3_Other", TUnknownEvent{"Stage_3_Other"}},
        {"Other_-2,5", TUnknownEvent{"Other_-2,5"}},
        {"X_a;b_\"c\"\r\n", TUnknownEvent{"X_a;b_\"c\"\r\n"}},
        {"click_0,5_Correct_1_0", TUnknownEvent{"click_0,5_Correct_1_0"}},
        {"", TUnknownEvent{""}},
    };
    for (const TCodecCase& c : cases) {
        const TEvent decoded = DecodeEvent(c.text);
        EXPECT_EQ(decoded, c.event) << c.text;
        // Encoding the decoded value must give back the exact input text.
        EXPECT_EQ(EncodeEvent(decoded), c.text);
    }
}

// What the training records is written in the one form the readers have always read.
TEST(ProtocolEvent, RecordedEventsTakeTheirStoredForm) {
    // 0.4f widened to double is 0.4000000059604645…, written to 15 significant digits as
    // "0,400000005960464"; 0.016f likewise gives "0,0160000007599592", and NoBall is written as
    // -1.
    const TCodecCase cases[] = {
        {"Click_0,400000005960464_Correct_3_0",
         TClickEvent{.Reaction = 0.4f, .Verdict = TVerdict::Correct, .Ball = 3, .Key = 0}},
        {"Click_1,5_Incorrect_-1_253",
         TClickEvent{.Reaction = 1.5, .Verdict = TVerdict::Incorrect, .Ball = TClickEvent::NoBall, .Key = 253}},
        {"Sound_User_Incorrect_1,995", TSoundEvent{.Verdict = TVerdict::Incorrect, .Seconds = 1995 / 1000.0}},
        {"Stage_12_End_2,5", TStageEndEvent{.Stage = 12, .Seconds = 2.5f}},
        {"ShowPhrase_0,0160000007599592_0_-1_255",
         TPhraseEvent{.ShowTime = 0.016f, .Table = 0, .Phrase = -1, .Color = 255}},
        {"ShowHint_Error_Early", THintEvent{.Error = true, .Early = true}},
    };
    for (const TCodecCase& c : cases) {
        EXPECT_EQ(EncodeEvent(c.event), c.text);
        // Read back as the same kind in the writers' own form (numbers to 15 digits).
        const TEvent back = DecodeEvent(c.text);
        EXPECT_EQ(back.index(), c.event.index()) << c.text;
        // In these cases, decoding what the encoder wrote gives the same kind with an empty stored
        // form.
        EXPECT_TRUE(std::visit([](const auto& e) { return StoredForm(e).empty(); }, back)) << c.text;
    }
}

TEST(ProtocolEvent, ReadersSeeWhatTheFieldsMean) {
    struct Case {
        const char* text;
        bool missed, byMouse;
    };
    // A click is missed when its ball is -1 or absent, and counts as by mouse only when its key
    // field is present and 0.
    const Case clicks[] = {{"Click_1_Incorrect_-1_0", true, true},
                           {"Click_1_Incorrect", true, false},
                           {"Click_1_Incorrect_4_65", false, false},
                           {"Click_1_Correct_0_0", false, true}};
    for (const Case& c : clicks) {
        const TEvent decoded = DecodeEvent(c.text);
        const auto& e = std::get<TClickEvent>(decoded);
        EXPECT_EQ(e.Missed(), c.missed) << c.text;
        EXPECT_EQ(e.ByMouse(), c.byMouse) << c.text;
    }
    // A user sound counts as an answer, and a computer sound does not.
    EXPECT_TRUE(std::get<TSoundEvent>(DecodeEvent("Sound_User_Correct_1")).IsAnswer());
    EXPECT_FALSE(std::get<TSoundEvent>(DecodeEvent("Sound_Computer_Correct_1")).IsAnswer());
    const TEvent decoded = DecodeEvent("__Custom__a_b;c");
    const auto& unknown = std::get<TUnknownEvent>(decoded);
    // Leading separators are skipped before the name. The value is everything after the one
    // separator that ends the name, so the second "_" and the ";" are kept.
    EXPECT_EQ(unknown.Name(), "Custom");
    EXPECT_EQ(unknown.Value(), "_a_b;c");
}

// The figures' view reads each field as the full decoding does, damaged texts included.
TEST(ProtocolEvent, ViewReadsWhatDecodingReads) {
    using K = TEventKind;
    const TVerdict Correct = TVerdict::Correct, Incorrect = TVerdict::Incorrect, Neither = TVerdict::Neither;
    struct Case {
        const char* text;
        TEventView view;
    };
    // The view holds the kind, the verdict, whether a click is missed, and a number: the reaction
    // for a click, the stage time for a stage end, and otherwise 0. Kinds the view does not cover,
    // and unknown texts, give the empty view.
    const Case cases[] = {
        {"Click_0,5_Correct_2_0", {K::Click, Correct, false, 0.5}},
        {"Click_0,25_Incorrect_-1_253", {K::Click, Incorrect, true, 0.25}},
        {"Click_0,5_Incorrect", {K::Click, Incorrect, true, 0.5}},
        // The ball is read as a number: "-01" is no ball, "x" is ball 0, and after a run of
        // separators the key is read as the ball.
        {"Click_1_Incorrect_-01_0", {K::Click, Incorrect, true, 1}},
        {"Click_1_Incorrect_x_0", {K::Click, Incorrect, false, 1}},
        {"Click_1_Incorrect__253", {K::Click, Incorrect, false, 1}},
        {"__Click__0,5___Correct_2_0", {K::Click, Correct, false, 0.5}},
        {"Click_1e-05_Other_1_0", {K::Click, Neither, false, 1e-05}},
        {"Click_abc_Correct_1_0", {K::Click, Correct, false, 0}},
        {"Sound_User_Correct_0,125", {K::UserSound, Correct, false, 0}},
        {"Sound_User__5", {K::UserSound, Neither, false, 0}},
        {"Sound_Computer_Correct_1", {}},
        {"Stage_3_Begin", {K::StageBegin, Neither, false, 0}},
        {"Stage_4_End_1,25", {K::StageEnd, Neither, false, 1.25}},
        {"Stage_4_End", {K::StageEnd, Neither, false, 0}},
        {"Stage_3_Other", {}},
        {"ShowPhrase_1,5_-1_-1_16711680", {}},
        {"ShowHint_Error", {}},
        {"click_0,5_Correct_1_0", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ViewEvent(c.text), c.view) << c.text;
        // The view built from the text and the view built from the decoded event must match, so
        // both paths read each field the same way.
        EXPECT_EQ(ViewEvent(DecodeEvent(c.text)), c.view) << c.text;
    }
}
