/*
 * Copies pictures onto shared SDL textures and hands out handles that free their places when they
 * go. TAtlas::Add asks the packer for a slot and creates page textures until the slot's page
 * exists. It then uploads the picture with a copied-edge border and returns a TAtlasImage holding
 * the slot and the picture's visible box. Ref turns a slot into a texture and UV coordinates. A
 * handle gives its slot back through Release, so the atlas must outlive every handle.
 */
#include "training/shell/Atlas.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace qx {

namespace {

// One texel of border around each picture, a copy of its edge: linear filtering at the
// picture's edge then reads what a texture of its own would clamp to.
constexpr int Padding = 1;

std::vector<uint32_t> WithBorder(const TBitmap32& bmp) {
    const int w = bmp.Width + 2 * Padding, h = bmp.Height + 2 * Padding;
    // Needs a non-empty bitmap, which Add checks. A 2×2 picture becomes 4×4: each border texel
    // copies its nearest edge texel, and each corner copies the corner texel.
    std::vector<uint32_t> out(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        const int sy = std::clamp(y - Padding, 0, bmp.Height - 1);
        for (int x = 0; x < w; ++x) out[static_cast<size_t>(y) * w + x] = bmp.At(std::clamp(x - Padding, 0, bmp.Width - 1), sy);
    }
    return out;
}

// The box around the texels with any alpha, widened by the texel that linear filtering
// reaches past them: outside it a sample reads only transparent texels.
TPictureBox VisibleBox(const TBitmap32& bmp) {
    int x0 = bmp.Width, y0 = bmp.Height, x1 = -1, y1 = -1;
    for (int y = 0; y < bmp.Height; ++y)
        for (int x = 0; x < bmp.Width; ++x)
            if (bmp.At(x, y) >> 24) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) return {0, 0, 0, 0};
    const float w = static_cast<float>(bmp.Width), h = static_cast<float>(bmp.Height);
    // The box is in fractions of the picture size: a picture 10 wide with alpha in x 3..5 gives
    // 2/10 to 7/10.
    return {std::max(0, x0 - 1) / w, std::max(0, y0 - 1) / h, std::min(bmp.Width, x1 + 2) / w,
            std::min(bmp.Height, y1 + 2) / h};
}

} // namespace

TAtlasImage& TAtlasImage::operator=(TAtlasImage&& o) noexcept {
    if (this != &o) {
        // The held slot is released first; the source is emptied so its destructor releases
        // nothing.
        Reset();
        atlas_ = o.atlas_;
        slot_ = o.slot_;
        visible_ = o.visible_;
        o.atlas_ = nullptr;
    }
    return *this;
}

TTextureRef TAtlasImage::Ref() const {
    if (!atlas_) return {};
    TTextureRef r = atlas_->Ref(slot_);
    r.Visible = visible_;
    return r;
}

void TAtlasImage::Reset() {
    if (atlas_) atlas_->Release(slot_);
    atlas_ = nullptr;
    slot_ = {};
    visible_ = {};
}

void TAtlas::Init(SDL_Renderer* renderer, int pageSize) {
    Free();
    renderer_ = renderer;
    packer_.emplace(pageSize, Padding);
}

void TAtlas::Free() {
    for (SDL_Texture* t : pages_)
        if (t) SDL_DestroyTexture(t);
    pages_.clear();
    packer_.reset();
    renderer_ = nullptr;
}

TAtlasImage TAtlas::Add(const TBitmap32& bmp) {
    if (!renderer_ || !packer_ || bmp.Width <= 0 || bmp.Height <= 0) return {};
    const std::optional<TAtlasSlot> slot = packer_->Add(bmp.Width, bmp.Height);
    if (!slot) return {};
    // Pages are created to match the packer's page numbers. A failed creation still takes its
    // index as a null page, so indexes stay aligned.
    while (PageCount() <= slot->Page) {
        const int n = packer_->PageSize();
        SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, n, n);
        if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        pages_.push_back(t);
    }
    SDL_Texture* page = pages_[static_cast<size_t>(slot->Page)];
    const std::vector<uint32_t> px = WithBorder(bmp);
    // The upload rectangle covers the border, starting one padding before the slot; the pitch is 4
    // bytes per texel.
    const SDL_Rect r{slot->X - Padding, slot->Y - Padding, bmp.Width + 2 * Padding, bmp.Height + 2 * Padding};
    if (!page || SDL_UpdateTexture(page, &r, px.data(), r.w * 4) != 0) {
        // The slot goes back to the packer, so a failed upload leaves no place counted as used.
        packer_->Free(*slot);
        return {};
    }
    return TAtlasImage(this, *slot, VisibleBox(bmp));
}

TTextureRef TAtlas::Ref(const TAtlasSlot& slot) const {
    if (!packer_ || slot.Page < 0 || slot.Page >= PageCount()) return {};
    return {pages_[static_cast<size_t>(slot.Page)], packer_->UV(slot)};
}

void TAtlas::Release(const TAtlasSlot& slot) {
    if (packer_) packer_->Free(slot);
}

} // namespace qx
