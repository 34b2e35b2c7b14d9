#pragma once
// Text sizes as the training program draws its texts: SDL_ttf, bold, the family found
// through fontconfig (its substitute when missing), sizes in points at 96 dots per inch.
// Needs no display or renderer, so authoring checks measure with it headless.

#include <map>
#include <string>
#include <string_view>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace qx {

// That face opened at the pixel size, bold; nullptr when no font opens. fontName is an
// 8-bit system text, empty for the default family.
TTF_Font* OpenBoldFont(const std::string& fontName, int pixels);

class TTextMeasure {
public:
    TTextMeasure();
    ~TTextMeasure();
    TTextMeasure(const TTextMeasure&) = delete;
    TTextMeasure& operator=(const TTextMeasure&) = delete;

    // Width in pixels of one line (no line breaks) as the training draws it; -1 when no
    // font opens.
    int LineWidth(const std::string& fontName, double points, std::u16string_view line);
    // The height of a line in that font; -1 when no font opens.
    int LineHeight(const std::string& fontName, double points);

private:
    TTF_Font* Font(const std::string& fontName, double points);

    bool ready_ = false;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
};

} // namespace qx
