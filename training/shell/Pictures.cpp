/*
 * Draws the scene's fixed bitmaps pixel by pixel into zero-filled ARGB buffers, each test sampling
 * the pixel's centre. The ball and its stencil use the same disc test on the same 185-pixel
 * square, so they cover the same pixels.
 */
#include "training/shell/Pictures.h"

#include "training/shell/SceneQuads.h"

#include <algorithm>
#include <cmath>

namespace qx {

namespace {

constexpr int BallSize = 185;
constexpr float Centre = BallSize / 2.0f;

// A pixel belongs to the disc when its centre lies within BallDiscRadius of the picture's centre,
// edge included, with no antialiasing.
bool InsideDisc(int x, int y) {
    const float dx = x + 0.5f - Centre, dy = y + 0.5f - Centre;
    return dx * dx + dy * dy <= BallDiscRadius * BallDiscRadius;
}

TBitmap32 Blank(int w, int h) { return {w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h, 0)}; }

// Packs alpha into the top byte and the clamped grey level into red, green and blue alike.
uint32_t Grey(uint32_t alpha, int g) {
    const uint32_t v = static_cast<uint32_t>(std::clamp(g, 0, 255));
    return alpha << 24 | v << 16 | v << 8 | v;
}

} // namespace

TBitmap32 MakeBallPicture() {
    TBitmap32 bmp = Blank(BallSize, BallSize);
    // Light from above the viewer: a highlight a third of the radius above the centre.
    const float lx = Centre, ly = Centre - BallDiscRadius * 0.35f;
    for (int y = 0; y < BallSize; ++y)
        for (int x = 0; x < BallSize; ++x) {
            if (!InsideDisc(x, y)) continue;
            const float dx = x + 0.5f - lx, dy = y + 0.5f - ly;
            // The grey is 190 − 60·d², where d is the distance from the highlight over 1.35 radii,
            // capped at 1. That gives about 186 at the centre (d ≈ 0.26) and 130 at the bottom
            // rim, which is 1.35 radii from the highlight.
            const float d = std::min(1.0f, std::sqrt(dx * dx + dy * dy) / (BallDiscRadius * 1.35f));
            bmp.Pixels[static_cast<size_t>(y) * BallSize + x] = Grey(255, static_cast<int>(std::lround(190 - 60 * d * d)));
        }
    return bmp;
}

TBitmap32 MakeBallStencilPicture() {
    TBitmap32 bmp = Blank(BallSize, BallSize);
    for (int y = 0; y < BallSize; ++y)
        for (int x = 0; x < BallSize; ++x)
            if (InsideDisc(x, y)) bmp.Pixels[static_cast<size_t>(y) * BallSize + x] = 0xFFFFFFFFu;
    return bmp;
}

TBitmap32 MakeShadowPicture() {
    TBitmap32 bmp = Blank(BallSize, BallSize);
    constexpr float Reach = 95.0f;
    for (int y = 0; y < BallSize; ++y)
        for (int x = 0; x < BallSize; ++x) {
            const float dx = x + 0.5f - Centre, dy = y + 0.5f - Centre;
            const float d = std::sqrt(dx * dx + dy * dy) / Reach;
            if (d >= 1) continue;
            const float fall = 1 - d * d;
            // Alpha is 200·(1 − d²)²: 200 at the centre, 113 halfway out at 47.5 pixels, and 0
            // from 95 pixels on.
            const uint32_t a = static_cast<uint32_t>(std::lround(200 * fall * fall));
            bmp.Pixels[static_cast<size_t>(y) * BallSize + x] = a << 24; // black, alpha = grey level
        }
    return bmp;
}

TBitmap32 MakeRoundCornersPicture() {
    constexpr int W = 1024, H = 256;
    constexpr float R = 40.0f;
    TBitmap32 bmp = Blank(W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            // Clamping the pixel centre into the rectangle inset by R gives its nearest point
            // there, so the test keeps pixels within R of it: the interior whole and the corners
            // as quarter circles.
            const float cx = std::clamp(px, R, W - R), cy = std::clamp(py, R, H - R);
            const float dx = px - cx, dy = py - cy;
            if (dx * dx + dy * dy <= R * R) bmp.Pixels[static_cast<size_t>(y) * W + x] = 0xFFFFFFFFu;
        }
    return bmp;
}

} // namespace qx
