#pragma once
// The training window's renderer: a full-screen desktop window, a renderer with vsync
// (software when no accelerated one starts), textures made from pictures, and the
// drawing of quad lists as textured, tinted, alpha-blended geometry.

#include "training/shell/Atlas.h"
#include "training/shell/Pictures.h"
#include "training/shell/SceneQuads.h"

#include <SDL2/SDL_render.h>

#include <vector>

namespace qx {

// One texture and its size; empty (size 0) when the renderer refused it.
class TTexture {
public:
    TTexture() = default;
    TTexture(SDL_Texture* t, int w, int h);
    ~TTexture();
    TTexture(TTexture&& o) noexcept;
    TTexture& operator=(TTexture&& o) noexcept;
    TTexture(const TTexture&) = delete;
    TTexture& operator=(const TTexture&) = delete;

    SDL_Texture* Get() const { return texture_; }
    TTextureSize Size() const { return {w_, h_}; }
    bool Present() const { return texture_ != nullptr; }

private:
    SDL_Texture* texture_ = nullptr;
    int w_ = 0, h_ = 0;
};

class TGraphics {
public:
    TGraphics() = default;
    ~TGraphics();
    TGraphics(const TGraphics&) = delete;
    TGraphics& operator=(const TGraphics&) = delete;

    // Window and renderer; false with nothing left running.
    // window: a framed window of three quarters of the screen (the editor's trial runs).
    bool Init(const char* caption, bool window = false);
    void Free();
    bool Running() const { return renderer_ != nullptr; }

    SDL_Window* Window() const { return window_; }
    // The renderer's output in pixels: the size of the screen mapping and of mouse positions.
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The display's refresh rate, 0 when unknown.
    int RefreshHz() const { return refreshHz_; }
    bool Software() const { return software_; }

    TTexture MakeTexture(const TBitmap32& bmp) const;
    // Pages for the pictures drawn together; made with the renderer.
    TAtlas& Atlas() { return atlas_; }

    void Clear(uint32_t argb);
    // texture(quad) gives the TTextureRef of a quad; a null texture skips a quad whose
    // texture is missing and draws a quad of TTextureId::None in its colour alone. Runs of
    // quads on one texture go to the renderer in one call.
    template <class Lookup>
    void Draw(const std::vector<TQuad>& quads, Lookup&& texture) {
        for (const TQuad& q : quads) {
            const TTextureRef t = texture(q);
            if (q.Texture != TTextureId::None && !t.Texture) continue;
            Queue(q, t);
        }
        Flush();
    }
    void Present();
    // Geometry calls and presented frames since Init.
    uint64_t GeometryCalls() const { return geometryCalls_; }
    uint64_t PresentedFrames() const { return presentedFrames_; }
    // The back buffer as ARGB pixels, top row first (empty on failure). For checks only:
    // the frame loop picks from geometry.
    std::vector<uint32_t> ReadBack() const;
    // A mouse position in window coordinates to renderer pixels (HiDPI scaling).
    void WindowToPixels(int wx, int wy, int& px, int& py) const;

private:
    void Queue(const TQuad& q, const TTextureRef& t);
    void Flush();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    int width_ = 0, height_ = 0, refreshHz_ = 0;
    bool software_ = false;
    uint64_t geometryCalls_ = 0, presentedFrames_ = 0;
    TAtlas atlas_;
    // Consecutive quads of one texture go to the renderer in one call.
    SDL_Texture* batchTexture_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

} // namespace qx
