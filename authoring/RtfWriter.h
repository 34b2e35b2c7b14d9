#pragma once
// Description documents written as the small rich-text form the catalogue shows.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qx::authoring {

// cp1251 plain text (lines split at LF, CR LF or CR) to an RTF document in code page 1251:
// one paragraph per line, Tahoma 10 pt, letters beyond ASCII as \'hh.
std::string PlainTextToRtf(std::string_view cp1251);

// A piece of one paragraph with one character format.
struct TRtfRun {
    std::u16string Text;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    int PointSize = 10;
    // 0xRRGGBB; the reader's default colour when Colored is false.
    bool Colored = false;
    uint32_t Color = 0;
};

enum class TRtfAlign { Left, Center, Right, Justify };

struct TRtfParagraph {
    TRtfAlign Align = TRtfAlign::Left;
    std::vector<TRtfRun> Runs;
};

// A formatted document in code page 1251: characters of the code page as themselves or
// \'hh, any other as \uN with a "?" for readers without Unicode.
std::string ParagraphsToRtf(const std::vector<TRtfParagraph>& paragraphs);

} // namespace qx::authoring
