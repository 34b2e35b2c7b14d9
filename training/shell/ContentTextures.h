#pragma once
// Ball contents share one texture per distinct text. Each ball's content slot holds the
// index of its text's entry, or -1 when its text draws nothing (a handle whose Present()
// is false: no quad is drawn for it). Tex is the texture handle (movable); make renders a
// text.

#include "training/engine/BallsManager.h"
#include "training/shell/TextLayout.h"

#include <string>
#include <utility>
#include <vector>

namespace qx {

template <class Tex>
class TContentTextures {
public:
    struct TEntry {
        std::u16string Text;
        Tex Texture;
    };

    // Every entry released; then one entry per distinct text (exact comparison), in the
    // set's order.
    template <class Make>
    void RebuildAll(TBallsManager& balls, Make&& make) {
        entries_.clear();
        for (int i = 0; i < balls.Count(); ++i) {
            TBall& b = *balls.Ball(i);
            b.RendererSlots[1] = Drawn(Slot(b.Text, false, make));
            b.ContentChanged = false;
        }
    }

    // Only the balls whose content changed, looked up without regard to letter case;
    // entries no ball uses stay until the next full rebuild.
    template <class Make>
    void RebuildChanged(TBallsManager& balls, Make&& make) {
        for (int i = 0; i < balls.Count(); ++i) {
            TBall& b = *balls.Ball(i);
            if (!b.ContentChanged) continue;
            b.RendererSlots[1] = Drawn(Slot(b.Text, true, make));
            b.ContentChanged = false;
        }
    }

    void Clear() { entries_.clear(); }
    int Count() const { return static_cast<int>(entries_.size()); }
    const TEntry& Entry(int i) const { return entries_[static_cast<size_t>(i)]; }
    // The texture of a slot, or nullptr for a slot without entry.
    const Tex* At(int slot) const {
        return slot >= 0 && slot < Count() ? &entries_[static_cast<size_t>(slot)].Texture : nullptr;
    }

private:
    int Drawn(int slot) const {
        if constexpr (requires(const Tex& t) { t.Present(); })
            return entries_[static_cast<size_t>(slot)].Texture.Present() ? slot : -1;
        return slot;
    }

    template <class Make>
    int Slot(const std::u16string& text, bool ignoreCase, Make& make) {
        for (size_t i = 0; i < entries_.size(); ++i)
            if (ignoreCase ? SameTextIgnoringCase(entries_[i].Text, text) : entries_[i].Text == text)
                return static_cast<int>(i);
        entries_.push_back({text, make(text)});
        return static_cast<int>(entries_.size() - 1);
    }

    std::vector<TEntry> entries_;
};

} // namespace qx
