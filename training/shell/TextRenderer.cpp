/*
 * Renders UTF-16 text into a 32-bit picture with SDL_ttf. Render splits the text into lines,
 * measures each line with a cached bold font, and lets LayoutText fit the lines into the requested
 * or fitted size. It then draws each line, or each character in its own colour, shaded on black
 * and copies it in through Blit. Fonts are opened once per name and pixel size and are kept in
 * fonts_ until the destructor closes them. Both public render calls go through Render and differ
 * only in whether a colour list is passed.
 */
#include "training/shell/TextRenderer.h"

#include "shared/FontCheck.h"
#include "shared/TextCodec.h"
#include "training/shell/TextLayout.h"
#include "training/shell/TextMeasure.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>

namespace qx {

namespace {

// Keeps the red, green and blue bytes and always sets full opacity, so the alpha byte is dropped:
// 0x80112233 gives {0x11, 0x22, 0x33, 255}.
SDL_Color ToSdl(uint32_t argb) {
    return {static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8), static_cast<Uint8>(argb), 255};
}

// Copies a rendered line into the picture at (x, y), cut at the picture's edges.
void Blit(SDL_Surface* rendered, TBitmap32& bmp, int x, int y) {
    // Converts to ARGB8888 so each pixel can be read as one uint32_t in the picture's own layout,
    // whatever format SDL_ttf produced.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return;
    if (SDL_LockSurface(argb) == 0) {
        for (int row = 0; row < argb->h; ++row) {
            const int ty = y + row;
            if (ty < 0 || ty >= bmp.Height) continue;
            const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                                static_cast<size_t>(row) * argb->pitch);
            for (int col = 0; col < argb->w; ++col) {
                const int tx = x + col;
                if (tx < 0 || tx >= bmp.Width) continue;
                // Shaded output is opaque colour over black; a later glyph never erases an earlier one.
                uint32_t& dst = bmp.Pixels[static_cast<size_t>(ty) * bmp.Width + tx];
                if (src[col] & 0xFFFFFFu) dst = src[col] & 0xFFFFFFu;
            }
        }
        SDL_UnlockSurface(argb);
    }
    SDL_FreeSurface(argb);
}

} // namespace

// Uses SDL_ttf when it is already initialised, and initialises it otherwise; ready_ stays false
// only when TTF_Init fails.
TTextRenderer::TTextRenderer() { ready_ = TTF_WasInit() > 0 || TTF_Init() == 0; }

TTextRenderer::~TTextRenderer() {
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    // Closes every cached font before TTF_Quit, because the fonts belong to the library being shut
    // down.
    if (ready_) TTF_Quit();
}

std::string TTextRenderer::FontFile(const std::string& familyUtf8, bool* synthesiseBold) {
    return BoldFontFile(familyUtf8, synthesiseBold);
}

TTF_Font* TTextRenderer::Font(const std::string& fontName, int pixels) {
    const auto key = std::make_pair(fontName, pixels);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    // A failed open is cached as nullptr too, so the same name and size is not tried again and
    // keeps yielding no picture.
    return fonts_[key] = OpenBoldFont(fontName, pixels);
}

std::optional<TBitmap32> TTextRenderer::RenderText(int width, int height, double points, const std::string& fontName,
                                                    const std::u16string& text) {
    return Render(width, height, points, fontName, text, nullptr);
}

std::optional<TBitmap32> TTextRenderer::RenderColouredText(int width, int height, double points,
                                                            const std::string& fontName, const std::u16string& text,
                                                            const std::vector<uint32_t>& colours) {
    return Render(width, height, points, fontName, text, &colours);
}

std::optional<TBitmap32> TTextRenderer::Render(int width, int height, double points, const std::string& fontName,
                                                const std::u16string& text, const std::vector<uint32_t>* colours) {
    if (width == 0 || height == 0 || !ready_) return std::nullopt;
    TTF_Font* font = Font(fontName, PointsToPixels(points));
    if (!font) return std::nullopt;
    const std::vector<std::u16string> lines = SplitTextLines(text);
    std::vector<int> widths;
    for (const std::u16string& line : lines) {
        int w = 0, h = 0;
        // Empty lines are not measured and count as width 0.
        if (!line.empty()) TTF_SizeUTF8(font, Utf16ToUtf8(line).c_str(), &w, &h);
        widths.push_back(w);
    }
    const TTextLayout layout = LayoutText(widths, TTF_FontHeight(font), width, height);
    // When the layout comes out empty, no picture is made.
    if (layout.Width <= 0 || layout.Height <= 0) return std::nullopt;
    TBitmap32 bmp{layout.Width, layout.Height,
                  std::vector<uint32_t>(static_cast<size_t>(layout.Width) * layout.Height, 0)};
    const SDL_Color white{255, 255, 255, 255}, black{0, 0, 0, 255};
    size_t charIndex = 0; // over the whole text, line breaks included
    int y = layout.Top;
    for (size_t i = 0; i < lines.size(); ++i, y += layout.LineHeight) {
        const std::u16string& line = lines[i];
        if (colours) {
            int x = layout.Left[i];
            // Each UTF-16 unit is converted, measured and drawn on its own, and x advances by that
            // unit's own width.
            for (char16_t c : line) {
                const std::string ch = Utf16ToUtf8(std::u16string(1, c));
                // Colours missing past the end of the list default to white. For "ab\ncd" the
                // indices are a=0, b=1, the break 2, c=3 and d=4.
                const uint32_t colour = charIndex < colours->size() ? (*colours)[charIndex] : 0xFFFFFFFFu;
                ++charIndex;
                int w = 0, h = 0;
                TTF_SizeUTF8(font, ch.c_str(), &w, &h);
                if (SDL_Surface* s = TTF_RenderUTF8_Shaded(font, ch.c_str(), ToSdl(colour), black)) {
                    Blit(s, bmp, x, y);
                    SDL_FreeSurface(s);
                }
                x += w;
            }
            // Counts the line break, so colour indices stay aligned with positions in the whole
            // text.
            ++charIndex;
            continue;
        }
        if (line.empty()) continue;
        if (SDL_Surface* s = TTF_RenderUTF8_Shaded(font, Utf16ToUtf8(line).c_str(), white, black)) {
            Blit(s, bmp, layout.Left[i], y);
            SDL_FreeSurface(s);
        }
    }
    // Runs after every line is drawn, over the whole picture at once.
    ApplyTextAlpha(bmp.Pixels.data(), bmp.Pixels.size());
    return bmp;
}

} // namespace qx
