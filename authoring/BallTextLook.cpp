/*
 * Measures how a ball's text will look. TBallTextLooks renders each text once through a
 * TTextMeasuring into a bitmap the size of the ball picture. It then compares the rendered letter
 * pixels with the ball picture and its stencil to find how far the letters leave the disc and
 * which ball shades lie under them, and caches the result per text. ShadedColor darkens a colour
 * by one of those greys, and WorstContrastOnBall compares a text colour with the darkest and
 * lightest shaded ball colour.
 */
#include "authoring/BallTextLook.h"

#include "authoring/TextMeasuring.h"
#include "training/shell/Pictures.h"
#include "training/shell/SceneQuads.h"
#include "training/shell/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace qx::authoring {

namespace {

// Relative luminance by the WCAG formula, with red read from the low byte, green from the next
// byte and blue from the third; the top byte is ignored.
double Luminance(uint32_t systemColor) {
    const auto channel = [](uint32_t v) {
        const double c = static_cast<double>(v & 0xFF) / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(systemColor) + 0.7152 * channel(systemColor >> 8) + 0.0722 * channel(systemColor >> 16);
}

} // namespace

double ContrastRatio(uint32_t a, uint32_t b) {
    const double la = Luminance(a), lb = Luminance(b);
    // Black on white gives (1 + 0.05) / (0 + 0.05) = 21, and two equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

uint32_t ShadedColor(uint32_t systemColor, int grey) {
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8)
        out |= (((systemColor >> shift) & 0xFFu) * static_cast<uint32_t>(grey) / 255u) << shift;
    return out;
}

double WorstContrastOnBall(uint32_t textColor, uint32_t ballColor, int shadeMin, int shadeMax) {
    const uint32_t dark = ShadedColor(ballColor, shadeMin), light = ShadedColor(ballColor, shadeMax);
    const double lt = Luminance(textColor);
    // If the text's luminance lies between the two end shades, some shade in between matches it,
    // so the worst case is no contrast at all. The result is meaningful when shadeMin is at most
    // shadeMax, which holds once a letter pixel lies on the disc.
    if (lt >= Luminance(dark) && lt <= Luminance(light)) return 1.0;
    return std::min(ContrastRatio(textColor, dark), ContrastRatio(textColor, light));
}

TBallTextLooks::TBallTextLooks(std::unique_ptr<TTextMeasuring> measuring)
    : measuring_(std::move(measuring)),
      ball_(std::make_unique<qx::TBitmap32>(qx::MakeBallPicture())),
      stencil_(std::make_unique<qx::TBitmap32>(qx::MakeBallStencilPicture())) {}

TBallTextLooks::~TBallTextLooks() = default;

bool TBallTextLooks::Ready() const {
    return measuring_->Ready() && measuring_->LineHeight("Tahoma", qx::BallTextPoints()) > 0;
}

const TBallTextInk& TBallTextLooks::Of(const std::u16string& text) {
    // Results are cached by text, and std::map keeps element references valid across later
    // insertions, so a returned reference stays usable.
    if (auto it = cache_.find(text); it != cache_.end()) return it->second;
    TBallTextInk& ink = cache_[text];
    const int side = static_cast<int>(qx::BallPictureSize);
    const int points = qx::BallTextPoints();
    for (const std::u16string& line : qx::SplitTextLines(text))
        ink.Width = std::max(ink.Width, measuring_->LineWidth("Tahoma", points, line));
    ink.Height = static_cast<int>(qx::SplitTextLines(text).size()) * measuring_->LineHeight("Tahoma", points);
    ink.Cut = ink.Width > side || ink.Height > side;
    const std::optional<qx::TBitmap32> bmp = measuring_->RenderText(side, side, points, "Tahoma", text);
    // When rendering fails or returns another size, the entry keeps only its measures with Drawn
    // false, and it stays cached that way.
    if (!bmp || bmp->Width != side || bmp->Height != side) return ink;
    const double centre = side / 2.0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const size_t i = static_cast<size_t>(y) * side + x;
            // The letters' body: pixels at least half covered (the rasteriser's fringe is dimmer).
            if ((bmp->Pixels[i] & 0xFFu) < 128) continue;
            ink.Drawn = true;
            // The stencil's alpha byte marks the ball's visible disc. One index i is used for the
            // rendered text, the stencil and the ball picture alike.
            if (stencil_->Pixels[i] >> 24) {
                const int grey = static_cast<int>(ball_->Pixels[i] & 0xFFu);
                ink.ShadeMin = std::min(ink.ShadeMin, grey);
                ink.ShadeMax = std::max(ink.ShadeMax, grey);
            } else {
                const double dx = x + 0.5 - centre, dy = y + 0.5 - centre;
                // This is the distance from the pixel's centre to the picture's centre, plus half
                // a pixel for the pixel's own reach, minus the disc radius. With side 185 the
                // centre is 92.5, so pixel (0, 92) lies 92 away and its overhang is 92.5 minus the
                // radius.
                ink.Overhang = std::max(ink.Overhang, std::sqrt(dx * dx + dy * dy) + 0.5 - qx::BallDiscRadius);
            }
        }
    return ink;
}

} // namespace qx::authoring
