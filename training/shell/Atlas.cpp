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
    std::vector<uint32_t> out(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        const int sy = std::clamp(y - Padding, 0, bmp.Height - 1);
        for (int x = 0; x < w; ++x) out[static_cast<size_t>(y) * w + x] = bmp.At(std::clamp(x - Padding, 0, bmp.Width - 1), sy);
    }
    return out;
}

} // namespace

TAtlasImage& TAtlasImage::operator=(TAtlasImage&& o) noexcept {
    if (this != &o) {
        Reset();
        atlas_ = o.atlas_;
        slot_ = o.slot_;
        o.atlas_ = nullptr;
    }
    return *this;
}

TTextureRef TAtlasImage::Ref() const { return atlas_ ? atlas_->Ref(slot_) : TTextureRef{}; }

void TAtlasImage::Reset() {
    if (atlas_) atlas_->Release(slot_);
    atlas_ = nullptr;
    slot_ = {};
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
    while (PageCount() <= slot->Page) {
        const int n = packer_->PageSize();
        SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, n, n);
        if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        pages_.push_back(t);
    }
    SDL_Texture* page = pages_[static_cast<size_t>(slot->Page)];
    const std::vector<uint32_t> px = WithBorder(bmp);
    const SDL_Rect r{slot->X - Padding, slot->Y - Padding, bmp.Width + 2 * Padding, bmp.Height + 2 * Padding};
    if (!page || SDL_UpdateTexture(page, &r, px.data(), r.w * 4) != 0) {
        packer_->Free(*slot);
        return {};
    }
    return TAtlasImage(this, *slot);
}

TTextureRef TAtlas::Ref(const TAtlasSlot& slot) const {
    if (!packer_ || slot.Page < 0 || slot.Page >= PageCount()) return {};
    return {pages_[static_cast<size_t>(slot.Page)], packer_->UV(slot)};
}

void TAtlas::Release(const TAtlasSlot& slot) {
    if (packer_) packer_->Free(slot);
}

} // namespace qx
