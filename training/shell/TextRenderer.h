#pragma once
// Text into pictures with SDL_ttf: bold, the named family found through fontconfig (its
// substitute when the family is missing), sizes in points at 96 dots per inch, white
// on black with the alpha rule of text textures.

#include "training/shell/Pictures.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace qx {

class TTextRenderer {
public:
    TTextRenderer();
    ~TTextRenderer();
    TTextRenderer(const TTextRenderer&) = delete;
    TTextRenderer& operator=(const TTextRenderer&) = delete;

    bool Ready() const { return ready_; }

    // width and height in pixels, or -1 to fit the text; nothing when either is 0 or no
    // font can be opened. fontName is an 8-bit system text.
    std::optional<TBitmap32> RenderText(int width, int height, double points, const std::string& fontName,
                                        const std::u16string& text);
    // Each character (spaces included) in its own colour (ARGB), colours counted over the
    // whole text.
    std::optional<TBitmap32> RenderColouredText(int width, int height, double points, const std::string& fontName,
                                                const std::u16string& text, const std::vector<uint32_t>& colours);

    // The font file fontconfig gives for a bold face of the family.
    static std::string FontFile(const std::string& familyUtf8, bool* synthesiseBold = nullptr);

private:
    std::optional<TBitmap32> Render(int width, int height, double points, const std::string& fontName,
                                    const std::u16string& text, const std::vector<uint32_t>* colours);
    TTF_Font* Font(const std::string& fontName, int pixels);

    bool ready_ = false;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
};

} // namespace qx
