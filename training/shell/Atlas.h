#pragma once
// Pictures drawn together share atlas textures, so a frame's quads go to the renderer in
// one geometry call per run of quads on the same page rather than one per picture.

#include "training/shell/AtlasPacker.h"
#include "training/shell/Pictures.h"
#include "training/shell/SceneQuads.h"

#include <SDL2/SDL_render.h>

#include <optional>
#include <vector>

namespace qx {

// What a quad is drawn with: a texture, where its picture lies on it and which part of the
// picture shows. A null texture draws the quad in its colour alone.
struct TTextureRef {
    TTextureRef() = default;
    TTextureRef(SDL_Texture* texture, TAtlasUV uv, TPictureBox visible = {})
        : Texture(texture), UV(uv), Visible(visible) {}

    SDL_Texture* Texture = nullptr;
    TAtlasUV UV;
    TPictureBox Visible;
};

class TAtlas;

// A picture's place on an atlas page, given back when the handle goes. Empty when the
// picture had no place (or was never made).
class TAtlasImage {
public:
    TAtlasImage() = default;
    TAtlasImage(TAtlas* atlas, TAtlasSlot slot, TPictureBox visible) : atlas_(atlas), slot_(slot), visible_(visible) {}
    ~TAtlasImage() { Reset(); }
    TAtlasImage(TAtlasImage&& o) noexcept : atlas_(o.atlas_), slot_(o.slot_), visible_(o.visible_) {
        o.atlas_ = nullptr;
    }
    TAtlasImage& operator=(TAtlasImage&& o) noexcept;
    TAtlasImage(const TAtlasImage&) = delete;
    TAtlasImage& operator=(const TAtlasImage&) = delete;

    bool Present() const { return atlas_ != nullptr; }
    const TAtlasSlot& Slot() const { return slot_; }
    TTextureSize Size() const { return atlas_ ? TTextureSize{slot_.W, slot_.H} : TTextureSize{}; }
    TTextureRef Ref() const;
    void Reset();

private:
    TAtlas* atlas_ = nullptr;
    TAtlasSlot slot_;
    TPictureBox visible_;
};

class TAtlas {
public:
    TAtlas() = default;
    ~TAtlas() { Free(); }
    TAtlas(const TAtlas&) = delete;
    TAtlas& operator=(const TAtlas&) = delete;

    // Pages of pageSize² texels; every handle must be gone before Free.
    void Init(SDL_Renderer* renderer, int pageSize);
    void Free();

    // Copies the picture onto a page (a new page when none has room); an empty handle when
    // the picture is larger than a page or the renderer refuses a page.
    TAtlasImage Add(const TBitmap32& bmp);
    TTextureRef Ref(const TAtlasSlot& slot) const;
    int PageCount() const { return static_cast<int>(pages_.size()); }
    int PageSize() const { return packer_ ? packer_->PageSize() : 0; }
    int UsedCount() const { return packer_ ? packer_->UsedCount() : 0; }

private:
    friend class TAtlasImage;
    void Release(const TAtlasSlot& slot);

    SDL_Renderer* renderer_ = nullptr;
    std::optional<TAtlasPacker> packer_;
    std::vector<SDL_Texture*> pages_;
};

} // namespace qx
