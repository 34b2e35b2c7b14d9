#pragma once
// Places pictures on square atlas pages: shelves filled left to right, a new shelf when a
// row is full, a new page when a page is full. A freed place is reused by the next picture
// of the same size, so a stage's contents, rebuilt with every stage, take the places of the
// last stage's. Each place keeps a border of `padding` texels that the drawer fills with
// the picture's edge, so filtering never reads a neighbour.

#include <cstdint>
#include <optional>
#include <vector>

namespace qx {

struct TAtlasSlot {
    int Page = -1;
    int X = 0, Y = 0; // the picture's top-left texel, inside the border
    int W = 0, H = 0;
    friend bool operator==(const TAtlasSlot&, const TAtlasSlot&) = default;
};

// Texture coordinates of a slot's picture on its page: (U0, V0) top-left, (U1, V1)
// bottom-right.
struct TAtlasUV {
    float U0 = 0, V0 = 0, U1 = 1, V1 = 1;
    float U(float u) const { return U0 + u * (U1 - U0); }
    float V(float v) const { return V0 + v * (V1 - V0); }
};

class TAtlasPacker {
public:
    TAtlasPacker(int pageSize, int padding);

    // A place for a w × h picture; none when it cannot fit on an empty page.
    std::optional<TAtlasSlot> Add(int w, int h);
    void Free(const TAtlasSlot& slot);

    int PageSize() const { return pageSize_; }
    int Padding() const { return padding_; }
    int PageCount() const { return static_cast<int>(pages_.size()); }
    // Places handed out and not freed.
    int UsedCount() const { return used_; }
    TAtlasUV UV(const TAtlasSlot& s) const;

private:
    struct TShelf {
        int Y = 0, Height = 0, Right = 0;
    };
    struct TPage {
        std::vector<TShelf> Shelves;
        int Bottom = 0;
    };
    std::optional<TAtlasSlot> Place(int page, int cw, int ch);

    int pageSize_, padding_;
    std::vector<TPage> pages_;
    std::vector<TAtlasSlot> free_;
    int used_ = 0;
};

} // namespace qx
