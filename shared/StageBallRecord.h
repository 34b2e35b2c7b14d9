#pragma once
// How a stage's balls are kept in a protocol's results: the count of a stage, one data record
// and one text a ball, and the colours and text of a ball picked wrongly. The one place that
// spells these keys and the record's field order; readers get the record decoded.

#include <cstdint>
#include <string>
#include <string_view>

namespace qx {

// One ball as the training placed it in a stage. Colours are system colours (0x00BBGGRR).
struct TStageBallInfo {
    int32_t Number = 0; // index in the stage's ball set
    bool Main = false;
    uint32_t HintBodyColor = 0;
    uint32_t HintTextColor = 0;
    uint32_t HiddenBodyColor = 0;
    uint32_t CorrectBodyColor = 0;
    uint32_t CorrectTextColor = 0;
    uint32_t WrongBodyColor = 0;
    uint32_t WrongTextColor = 0;
    uint32_t LastBodyColor = 0;
    uint32_t LastTextColor = 0;
    int32_t AnswerKey = 0; // virtual-key code, 0 = none
    std::u16string Text;
};

// The colours and content of a ball picked wrongly.
struct TIncorrectBallInfo {
    uint32_t BodyColor = 0;
    uint32_t TextColor = 0;
    std::u16string Text;
};

namespace stageball {

std::string CountKey(int64_t stage);                      // "Stage_2_BallsCount"
std::string DataKey(int64_t stage, int64_t ball);         // "Stage_2_Ball_0_Data"
std::string TextKey(int64_t stage, int64_t ball);         // "Stage_2_Ball_0_Text"
std::string IncorrectColorsKey(int64_t stage, int64_t ball); // "Stage_2_IncorrectBall_7_Colors"
std::string IncorrectTextKey(int64_t stage, int64_t ball);   // "Stage_2_IncorrectBall_7_Text"

// "_number__main__colour_ … __key_": twelve fields, the nine state colours in the struct's order.
std::string Encode(const TStageBallInfo& ball);
// Every field as the figures and the time line read it: a field that is not a 32-bit
// number reads as 0, main only as "true"; the text is not part of the record.
TStageBallInfo Decode(std::string_view record);
// Only whether the ball is main, for walks over every ball of every stage.
bool DecodeMain(std::string_view record);

// "BallColor_<body>_TextColor_<text>".
std::string EncodeIncorrectColors(uint32_t body, uint32_t text);
void DecodeIncorrectColors(std::string_view record, uint32_t& body, uint32_t& text);

} // namespace stageball
} // namespace qx
