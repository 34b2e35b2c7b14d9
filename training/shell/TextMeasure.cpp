/*
 * Measures text with SDL_ttf, caching one font per name and pixel size, failed opens included as
 * null, until the measurer is destroyed; sizes come back as -1 when TTF failed to start or no font
 * opened.
 */
#include "training/shell/TextMeasure.h"

#include "shared/FontCheck.h"
#include "shared/NumberUtil.h"
#include "shared/TextCodec.h"
#include "training/shell/SceneQuads.h"
#include "training/shell/TextLayout.h"

#include <SDL2/SDL_ttf.h>

namespace qx {

TTF_Font* OpenBoldFont(const std::string& fontName, int pixels) {
    bool synthesise = false;
    // An empty name takes Tahoma; the 8-bit name is turned to UTF-8 for the lookup, and when
    // synthesise comes back true, bold is applied as a style.
    const std::string file = BoldFontFile(Cp1251ToUtf8(fontName.empty() ? "Tahoma" : fontName), &synthesise);
    TTF_Font* font = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), pixels);
    if (font) TTF_SetFontStyle(font, synthesise ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    return font;
}

TTextMeasure::TTextMeasure() {
    // The fonts the training program finds, a Tahoma with Cyrillic among them.
    RegisterExtraFontFolders();
    ready_ = TTF_Init() == 0;
}

TTextMeasure::~TTextMeasure() {
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    if (ready_) TTF_Quit();
}

TTF_Font* TTextMeasure::Font(const std::string& fontName, double points) {
    if (!ready_) return nullptr;
    // Keyed by pixels, so point sizes that round to the same pixel count share one font.
    const auto key = std::make_pair(fontName, PointsToPixels(points));
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    return fonts_[key] = OpenBoldFont(fontName, key.second);
}

int TTextMeasure::LineWidth(const std::string& fontName, double points, std::u16string_view line) {
    TTF_Font* font = Font(fontName, points);
    if (!font) return -1;
    int w = 0, h = 0;
    // An empty line measures 0 wide without calling SDL_ttf.
    if (!line.empty()) TTF_SizeUTF8(font, Utf16ToUtf8(std::u16string(line)).c_str(), &w, &h);
    return w;
}

int TTextMeasure::LineHeight(const std::string& fontName, double points) {
    TTF_Font* font = Font(fontName, points);
    return font ? TTF_FontHeight(font) : -1;
}

} // namespace qx
