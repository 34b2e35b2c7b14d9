#pragma once
// How a ball's text looks on the screen: drawn as the training draws it (bold Tahoma in the
// ball's 185-pixel picture, scaled with the ball), where its letters leave the ball's
// visible circle, and which shades of the lit ball lie under them; and the contrast of
// two colours as the eye judges it.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace qx {
struct TBitmap32;
} // namespace qx

namespace qx::authoring {

class TTextMeasuring;

struct TBallTextInk {
    bool Drawn = false;     // any letter shows
    int Width = 0;          // the widest line and all lines' height, in picture pixels
    int Height = 0;
    bool Cut = false;       // wider or higher than the picture: cut at its edge
    // How far the letters reach past the visible circle, in picture pixels (0 when inside).
    double Overhang = 0;
    // The ball picture's grey (0..255) under the letters inside the circle; the ball's colour
    // is drawn multiplied by it.
    int ShadeMin = 255, ShadeMax = 0;
};

class TBallTextLooks {
public:
    explicit TBallTextLooks(std::unique_ptr<TTextMeasuring> measuring);
    ~TBallTextLooks();
    TBallTextLooks(const TBallTextLooks&) = delete;
    TBallTextLooks& operator=(const TBallTextLooks&) = delete;

    // False when no font opens (nothing can be measured).
    bool Ready() const;
    const TBallTextInk& Of(const std::u16string& text);

private:
    std::unique_ptr<TTextMeasuring> measuring_;
    std::unique_ptr<qx::TBitmap32> ball_, stencil_;
    std::map<std::u16string, TBallTextInk> cache_;
};

// The WCAG contrast ratio (1..21) of two system colours (red in the low byte).
double ContrastRatio(uint32_t a, uint32_t b);
// A system colour scaled by grey/255, as a tinted grey texel draws it.
uint32_t ShadedColor(uint32_t systemColor, int grey);
// The lowest contrast of a text colour against a ball of ballColor drawn in the shades
// shadeMin..shadeMax (1 when the text's lightness lies within them).
double WorstContrastOnBall(uint32_t textColor, uint32_t ballColor, int shadeMin, int shadeMax);

} // namespace qx::authoring
