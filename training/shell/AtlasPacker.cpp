/*
 * Shelf packer. Add reuses a freed slot of the same size, or places a padded cell on the first
 * page with room and opens a new page when none has room. Free only lists a slot for reuse, so
 * pages and shelves never shrink.
 */
#include "training/shell/AtlasPacker.h"

#include <algorithm>

namespace qx {

TAtlasPacker::TAtlasPacker(int pageSize, int padding) : pageSize_(std::max(pageSize, 1)), padding_(std::max(padding, 0)) {}

std::optional<TAtlasSlot> TAtlasPacker::Add(int w, int h) {
    const int cw = w + 2 * padding_, ch = h + 2 * padding_;
    // A cell that fits an empty page always ends the loop below, because the page appended last
    // has room for it.
    if (w <= 0 || h <= 0 || cw > pageSize_ || ch > pageSize_) return std::nullopt;
    const auto same = std::find_if(free_.begin(), free_.end(), [&](const TAtlasSlot& s) { return s.W == w && s.H == h; });
    if (same != free_.end()) {
        const TAtlasSlot s = *same;
        free_.erase(same);
        ++used_;
        return s;
    }
    for (int p = 0; p <= PageCount(); ++p) {
        if (p == PageCount()) pages_.emplace_back();
        if (auto s = Place(p, cw, ch)) {
            ++used_;
            return s;
        }
    }
    return std::nullopt;
}

std::optional<TAtlasSlot> TAtlasPacker::Place(int page, int cw, int ch) {
    TPage& pg = pages_[static_cast<size_t>(page)];
    const auto at = [&](const TShelf& sh) {
        return TAtlasSlot{page, sh.Right + padding_, sh.Y + padding_, cw - 2 * padding_, ch - 2 * padding_};
    };
    // The lowest shelf that holds the picture without wasting more than half its height.
    for (TShelf& sh : pg.Shelves) {
        // A shelf accepts cells from its own height down to half of it: a 40-high shelf takes
        // cells 20 to 40 high.
        if (sh.Height >= ch && sh.Height <= 2 * ch && sh.Right + cw <= pageSize_) {
            const TAtlasSlot s = at(sh);
            sh.Right += cw;
            return s;
        }
    }
    if (pg.Bottom + ch > pageSize_) return std::nullopt;
    pg.Shelves.push_back({pg.Bottom, ch, 0});
    pg.Bottom += ch;
    TShelf& sh = pg.Shelves.back();
    const TAtlasSlot s = at(sh);
    sh.Right += cw;
    return s;
}

void TAtlasPacker::Free(const TAtlasSlot& slot) {
    if (slot.Page < 0) return;
    free_.push_back(slot);
    --used_;
}

TAtlasUV TAtlasPacker::UV(const TAtlasSlot& s) const {
    const float n = static_cast<float>(pageSize_);
    // For a 1024 page, X 1 and W 64 give U from 1/1024 to 65/1024.
    return {s.X / n, s.Y / n, (s.X + s.W) / n, (s.Y + s.H) / n};
}

} // namespace qx
