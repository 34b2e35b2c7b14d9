#pragma once
// The layout rules of text textures, apart from the rasteriser: lines split at U+00FF,
// fitted sizes, centred lines, the alpha rule, and the colours of coloured text.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qx {

class TQXTableColor;

inline constexpr char16_t LineBreakChar = u'\u00FF';

// Lines split at U+00FF; an empty last line is dropped, empty lines elsewhere stay.
std::vector<std::u16string> SplitTextLines(std::u16string_view text);

// Font size in points to pixels at 96 dots per inch (65 pt -> 87 px); 0 or less takes
// the default size.
int PointsToPixels(double points);
inline constexpr int DefaultFontPoints = 14;

struct TTextLayout {
    int Width = 0, Height = 0;
    int Top = 0;             // the first line's top
    int LineHeight = 0;
    std::vector<int> Left;   // each line's left edge
};

// width or height -1 fits the text: the widest line × 1.2, and
// (lines - 1) × line height + line height × 1.2.
TTextLayout LayoutText(const std::vector<int>& lineWidths, int lineHeight, int width, int height);

// ARGB pixels of text drawn on black: every pixel that is not black becomes opaque, black
// ones stay fully transparent.
void ApplyTextAlpha(uint32_t* pixels, size_t count);

// Colours (ARGB) of count characters of coloured text: the font colour without a table,
// else the table's entries in order (wrapping) or each at random.
std::vector<uint32_t> CharacterColors(size_t count, bool useTable, const std::vector<uint32_t>& table,
                                      bool randomOrder, uint32_t fontColor);

// Letter case ignored for Latin and Russian letters.
bool SameTextIgnoringCase(std::u16string_view a, std::u16string_view b);

} // namespace qx
