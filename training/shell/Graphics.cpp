/*
 * Wraps SDL drawing for the training. TTexture owns one SDL texture and passes it on when moved.
 * TGraphics owns the window, renderer and atlas; Init must succeed before it draws, and each
 * drawing call returns early without a renderer. Draw sends quads through Queue, which gathers
 * vertices and indices while the texture stays the same, and calls Flush (one SDL_RenderGeometry)
 * when the texture changes or the list ends.
 */
#include "training/shell/Graphics.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace qx {

// A null texture records size 0 whatever w and h say, so Size() of a refused texture is empty.
TTexture::TTexture(SDL_Texture* t, int w, int h) : texture_(t), w_(t ? w : 0), h_(t ? h : 0) {}
TTexture::~TTexture() {
    if (texture_) SDL_DestroyTexture(texture_);
}
TTexture::TTexture(TTexture&& o) noexcept : texture_(o.texture_), w_(o.w_), h_(o.h_) {
    // The source is emptied so that only this object destroys the texture.
    o.texture_ = nullptr;
    o.w_ = o.h_ = 0;
}
TTexture& TTexture::operator=(TTexture&& o) noexcept {
    // A self-move is skipped; otherwise the texture held so far is destroyed before the other's is
    // taken.
    if (this != &o) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = o.texture_;
        w_ = o.w_;
        h_ = o.h_;
        o.texture_ = nullptr;
        o.w_ = o.h_ = 0;
    }
    return *this;
}

namespace {

// The largest square the renderer takes, up to 4096² (64 MB): one page holds about 470
// ball-sized pictures, more than any stage shows.
int AtlasPageSize(SDL_Renderer* r) {
    constexpr int Cap = 4096;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(r, &info) != 0) return Cap;
    int n = Cap;
    if (info.max_texture_width > 0) n = std::min(n, info.max_texture_width);
    if (info.max_texture_height > 0) n = std::min(n, info.max_texture_height);
    return n;
}

} // namespace

TGraphics::~TGraphics() { Free(); }

bool TGraphics::Init(const char* caption, bool window) {
    // Init may be called again, since any earlier window and renderer are released first.
    Free();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_DisplayMode mode{};
    // refreshHz_ stays 0 when the mode cannot be read, and DroppedCount then falls back to the
    // median.
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) refreshHz_ = mode.refresh_rate;
    const int w = mode.w > 0 ? mode.w : 800, h = mode.h > 0 ? mode.h : 600;
    if (window)
        window_ = SDL_CreateWindow(caption, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w * 3 / 4, h * 3 / 4,
                                   SDL_WINDOW_ALLOW_HIGHDPI);
    else
        window_ = SDL_CreateWindow(caption, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, w, h,
                                   SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        Free();
        return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Kept also when OpenGL is a software rasteriser (no GPU driver): with the atlas it drew
    // the frames for less CPU than SDL's software renderer there (see the README).
    // SDL_RENDER_DRIVER, when set, picks the renderer.
    if (!renderer_) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        software_ = renderer_ != nullptr;
    }
    // The size is taken from the renderer, not the window, because on a HiDPI desktop the two
    // differ.
    if (!renderer_ || SDL_GetRendererOutputSize(renderer_, &width_, &height_) != 0 || width_ <= 0 || height_ <= 0) {
        Free();
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    atlas_.Init(renderer_, AtlasPageSize(renderer_));
    geometryCalls_ = presentedFrames_ = 0;
    return true;
}

void TGraphics::Free() {
    // The atlas is freed first, because its pages were made with the renderer destroyed below.
    atlas_.Free();
    vertices_.clear();
    indices_.clear();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    renderer_ = nullptr;
    window_ = nullptr;
    width_ = height_ = 0;
}

TTexture TGraphics::MakeTexture(const TBitmap32& bmp) const {
    // Any failure returns an empty TTexture, and Draw skips quads whose texture is null.
    if (!renderer_ || bmp.Width <= 0 || bmp.Height <= 0) return {};
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, bmp.Width, bmp.Height);
    if (!t) return {};
    // The pitch is width × 4 because each ARGB8888 pixel takes four bytes: a 100-wide picture has
    // rows of 400 bytes.
    if (SDL_UpdateTexture(t, nullptr, bmp.Pixels.data(), bmp.Width * 4) != 0) {
        SDL_DestroyTexture(t);
        return {};
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return TTexture(t, bmp.Width, bmp.Height);
}

void TGraphics::Clear(uint32_t argb) {
    if (!renderer_) return;
    SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8),
                           static_cast<Uint8>(argb), 255);
    SDL_RenderClear(renderer_);
}

void TGraphics::Queue(const TQuad& quad, const TTextureRef& t) {
    if (!renderer_ || t.Visible.Empty()) return;
    // Software GL spends a frame's time shading pixels: a text's transparent margins are
    // left out of its quad.
    TQuad cut;
    const TQuad& q = !t.Visible.Whole() && CutQuadToBox(quad, t.Visible, cut) ? cut : quad;
    // A new texture ends the current batch, so the queued vertices are drawn with the texture they
    // were made for.
    if (t.Texture != batchTexture_) Flush();
    batchTexture_ = t.Texture;
    const SDL_Color c{static_cast<Uint8>(q.Color >> 16), static_cast<Uint8>(q.Color >> 8),
                      static_cast<Uint8>(q.Color), static_cast<Uint8>(q.Color >> 24)};
    const int base = static_cast<int>(vertices_.size());
    for (const TQuadVertex& v : q.Corners) vertices_.push_back({{v.X, v.Y}, c, {t.UV.U(v.U), t.UV.V(v.V)}});
    // Each quad becomes two triangles, 0-1-2 and 2-1-3, indexed from the quad's first vertex, so
    // corners 1 and 2 form the shared diagonal.
    for (int i : {0, 1, 2, 2, 1, 3}) indices_.push_back(base + i);
}

void TGraphics::Flush() {
    // An empty batch makes no call, so geometryCalls_ counts only real draws.
    if (!renderer_ || vertices_.empty()) return;
    SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
    ++geometryCalls_;
    vertices_.clear();
    indices_.clear();
}

void TGraphics::Present() {
    if (!renderer_) return;
    SDL_RenderPresent(renderer_);
    ++presentedFrames_;
}

std::vector<uint32_t> TGraphics::ReadBack() const {
    std::vector<uint32_t> pixels;
    if (!renderer_) return pixels;
    pixels.resize(static_cast<size_t>(width_) * height_);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width_ * 4) != 0)
        pixels.clear();
    return pixels;
}

void TGraphics::WindowToPixels(int wx, int wy, int& px, int& py) const {
    int ww = 0, wh = 0;
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    // The position is scaled by output size over window size: on a 2× display, window x 400
    // becomes pixel 800. The 64-bit product keeps large sizes from overflowing, and without a
    // window size the input passes through unchanged.
    px = ww > 0 ? static_cast<int>(static_cast<int64_t>(wx) * width_ / ww) : wx;
    py = wh > 0 ? static_cast<int>(static_cast<int64_t>(wy) * height_ / wh) : wy;
}

} // namespace qx
