#pragma once
// The four pictures the scene is drawn with, made in code at start: the shaded ball, its
// white stencil, the soft shadow and the rounded plate behind phrases. ARGB, top row first.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qx {

struct TBitmap32 {
    int Width = 0, Height = 0;
    std::vector<uint32_t> Pixels;
    uint32_t At(int x, int y) const { return Pixels[static_cast<size_t>(y) * Width + x]; }
};

// 185 × 185, an opaque disc of radius 92 with a hard edge, grey like a lit sphere:
// about 180 in the middle to about 130 at the rim, brightest near the top.
TBitmap32 MakeBallPicture();
// The same disc in pure white.
TBitmap32 MakeBallStencilPicture();
// 185 × 185, black with alpha falling from about 200 in the middle to 0 at radius 95
// (the grey blot with its grey level taken as alpha).
TBitmap32 MakeShadowPicture();
// 1024 × 256, an opaque white plate with corners rounded at radius 40, transparent outside.
TBitmap32 MakeRoundCornersPicture();

} // namespace qx
