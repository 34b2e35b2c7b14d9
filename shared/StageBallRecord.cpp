/*
 * Builds the result keys for a stage's balls and converts a ball's placement to its
 * underscore-separated record and back. Each key joins the stage number, a kind infix and the ball
 * number. Encode writes the fields in the struct's order, and Decode reads them back by position,
 * so the two functions must change together.
 */
#include "shared/StageBallRecord.h"

#include "shared/ProtocolEventRecords.h"
#include "shared/TextUtil.h"

namespace qx::stageball {

namespace {

std::string StageKey(int64_t stage, std::string_view rest) {
    std::string key = "Stage_" + std::to_string(stage);
    key += rest;
    return key;
}

std::string BallKey(int64_t stage, std::string_view kind, int64_t ball, std::string_view rest) {
    std::string key = StageKey(stage, kind) + std::to_string(ball);
    key += rest;
    return key;
}

uint32_t Colour(std::string_view field) { return static_cast<uint32_t>(protocolevents::ParseInteger(field)); }

} // namespace

std::string CountKey(int64_t stage) { return StageKey(stage, "_BallsCount"); }
std::string DataKey(int64_t stage, int64_t ball) { return BallKey(stage, "_Ball_", ball, "_Data"); }
std::string TextKey(int64_t stage, int64_t ball) { return BallKey(stage, "_Ball_", ball, "_Text"); }
std::string IncorrectColorsKey(int64_t stage, int64_t ball) { return BallKey(stage, "_IncorrectBall_", ball, "_Colors"); }
std::string IncorrectTextKey(int64_t stage, int64_t ball) { return BallKey(stage, "_IncorrectBall_", ball, "_Text"); }

std::string Encode(const TStageBallInfo& ball) {
    const uint32_t colors[9] = {ball.HintBodyColor,    ball.HintTextColor,    ball.HiddenBodyColor,
                                ball.CorrectBodyColor, ball.CorrectTextColor, ball.WrongBodyColor,
                                ball.WrongTextColor,   ball.LastBodyColor,    ball.LastTextColor};
    // Each field is wrapped as "_value_", so neighbouring fields are separated by "__"; e.g. ball
    // 3 begins the record with "_3__".
    std::string record = "_" + std::to_string(ball.Number) + "__" + BoolToText(ball.Main) + "_";
    for (uint32_t c : colors)
        record += "_" + std::to_string(c) + "_";
    record += "_" + std::to_string(ball.AnswerKey) + "_";
    return record;
}

TStageBallInfo Decode(std::string_view record) {
    // By position, field 0 is the number, 1 the main flag, 2 to 10 the nine colours and 11 the
    // answer key.
    const protocolevents::TTextFields f(record, '_', 12);
    TStageBallInfo b;
    b.Number = static_cast<int32_t>(protocolevents::ParseInteger(f[0]));
    b.Main = f[1] == "true";
    uint32_t* const colors[9] = {&b.HintBodyColor,    &b.HintTextColor,    &b.HiddenBodyColor,
                                 &b.CorrectBodyColor, &b.CorrectTextColor, &b.WrongBodyColor,
                                 &b.WrongTextColor,   &b.LastBodyColor,    &b.LastTextColor};
    // Pointers are listed in the same order as Encode's colour array; reordering only one of the
    // two arrays would shift every colour.
    for (int i = 0; i < 9; ++i) *colors[i] = Colour(f[2 + i]);
    b.AnswerKey = static_cast<int32_t>(protocolevents::ParseInteger(f[11]));
    return b;
}

// Splits only as far as the main flag and skips the colour parsing that Decode does.
bool DecodeMain(std::string_view record) { return protocolevents::TTextFields(record, '_', 2)[1] == "true"; }

std::string EncodeIncorrectColors(uint32_t body, uint32_t text) {
    return "BallColor_" + std::to_string(body) + "_TextColor_" + std::to_string(text);
}

// Fields 0 and 2 are the "BallColor" and "TextColor" labels; fields 1 and 3 hold the numbers.
void DecodeIncorrectColors(std::string_view record, uint32_t& body, uint32_t& text) {
    const protocolevents::TTextFields f(record, '_', 4);
    body = Colour(f[1]);
    text = Colour(f[3]);
}

} // namespace qx::stageball
