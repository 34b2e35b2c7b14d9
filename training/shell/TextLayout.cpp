/*
 * Stateless helpers for text textures: line splitting, points to pixels, centred placement, alpha
 * from black, per-character colours and case-blind comparison; only CharacterColors' random order
 * draws on Random.
 */
#include "training/shell/TextLayout.h"

#include "shared/NumberUtil.h"

#include <algorithm>

namespace qx {

std::vector<std::u16string> SplitTextLines(std::u16string_view text) {
    // Starting with one line makes text without a break a single line; empty text ends with no
    // lines, and "ab" plus a break gives just "ab".
    std::vector<std::u16string> lines(1);
    for (char16_t c : text) {
        if (c == LineBreakChar) lines.emplace_back();
        else lines.back() += c;
    }
    if (lines.back().empty()) lines.pop_back();
    return lines;
}

int PointsToPixels(double points) {
    // The negated test also sends NaN to the default size.
    if (!(points > 0)) points = DefaultFontPoints;
    // The default 14 pt gives 18.67, rounded to 19 px; the result is never below 1.
    return static_cast<int>(std::max<int64_t>(1, RoundHalfEven(points * 96.0 / 72.0)));
}

TTextLayout LayoutText(const std::vector<int>& lineWidths, int lineHeight, int width, int height) {
    TTextLayout t;
    t.LineHeight = lineHeight;
    const int lines = static_cast<int>(lineWidths.size());
    if (width == -1) {
        width = 0;
        for (int w : lineWidths) width = std::max(width, static_cast<int>(RoundHalfEven(w * 1.2)));
    }
    // Three lines of height 20 give 2 × 20 + 24 = 64.
    if (height == -1) height = static_cast<int>(RoundHalfEven((lines - 1) * lineHeight + lineHeight * 1.2));
    t.Width = std::max(width, 0);
    t.Height = std::max(height, 0);
    // Height 64 with three lines of 20: Top = 32 − 30 = 2; the two integer halvings can move it by
    // a pixel.
    t.Top = t.Height / 2 - (lines * lineHeight) / 2;
    // Each line is centred on its own; one wider than Width gets a negative left edge.
    for (int w : lineWidths) t.Left.push_back((t.Width - w) / 2);
    return t;
}

void ApplyTextAlpha(uint32_t* pixels, size_t count) {
    // Any non-zero colour channel makes the pixel opaque with its colour kept; pure black becomes
    // 0.
    for (size_t i = 0; i < count; ++i) pixels[i] = (pixels[i] & 0x00FFFFFFu) ? (pixels[i] | 0xFF000000u) : 0;
}

std::vector<uint32_t> CharacterColors(size_t count, bool useTable, const std::vector<uint32_t>& table,
                                      bool randomOrder, uint32_t fontColor) {
    std::vector<uint32_t> colors(count, fontColor);
    if (!useTable || table.empty()) return colors;
    for (size_t i = 0; i < count; ++i)
        colors[i] = randomOrder ? table[static_cast<size_t>(Random(static_cast<int>(table.size())))]
                                : table[i % table.size()];
    return colors;
}

namespace {

char16_t FoldCase(char16_t c) {
    if (c >= u'A' && c <= u'Z') return c + 32;
    if (c >= u'\u0410' && c <= u'\u042F') return c + 32; // А..Я
    // U+0400..U+040F fold 80 up, to U+0450..U+045F.
    if (c >= u'\u0400' && c <= u'\u040F') return c + 80; // Ё and the other extended capitals
    return c;
}

} // namespace

bool SameTextIgnoringCase(std::u16string_view a, std::u16string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char16_t x, char16_t y) { return FoldCase(x) == FoldCase(y); });
}

} // namespace qx
