/*
 * Turns the scene view and the balls into textured screen quads and pick shapes. TScreenMapping
 * projects scene points, in perspective only in 3D mode, and TQuadBuilder appends one quad per
 * call to a caller's vector. BuildSceneQuads lays a frame out back to front: the countdown alone
 * while it runs, otherwise shadows, hint borders, ball bodies with overlays, the centre ball, then
 * the priming text or the phrase. BuildPickDiscs and PickFromDiscs reproduce the balls' on-screen
 * discs to tell which ball a pixel hits.
 */
#include "training/shell/SceneQuads.h"

#include "shared/NumberUtil.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qx {

namespace {

// Depth at which the perspective halves sizes is tied to this constant of the scene box.
constexpr double PerspectiveOffset = 17075.0 / 192.0;

constexpr uint32_t White(uint32_t alpha) { return (alpha << 24) | 0x00FFFFFFu; }

// Rounds 255·fraction half to even and clamps it to 0–255: 0.5 gives 127.5, rounded to 128, and
// 1.2 clamps to 255.
uint32_t AlphaOf(double fraction) {
    return static_cast<uint32_t>(std::clamp<int64_t>(RoundHalfEven(255.0 * fraction), 0, 255));
}

// Corner offsets and texture coordinates of vertices 0 to 3.
constexpr float CornerSignX[4] = {-1, -1, 1, 1};
// Vertices 0 and 1 take the −x side with U = 1, and vertices 2 and 3 the +x side with U = 0; V
// runs from 0 to 1 with y.
constexpr float CornerSignY[4] = {-1, 1, -1, 1};
constexpr float CornerU[4] = {1, 1, 0, 0};
constexpr float CornerV[4] = {0, 1, 0, 1};

struct TSceneCorners {
    float X[4], Y[4];
};

// Holds references to the mapping and the output vector, so both must outlive the builder.
class TQuadBuilder {
public:
    TQuadBuilder(const TScreenMapping& m, std::vector<TQuad>& out) : m_(m), out_(out) {}

    // An upright quad around (cx, cy), turned by angle (radians) in the scene plane at depth z.
    TSceneCorners Add(TTextureId tex, int32_t content, uint32_t color, float cx, float cy, float hw, float hh,
                      float z, float angle) {
        TSceneCorners sc{};
        // Angle 0 skips the trig calls. The corners are rotated about (cx, cy) and returned in
        // unprojected scene units, which BoundingRect later rounds.
        const float c = angle == 0 ? 1.0f : std::cos(angle);
        const float s = angle == 0 ? 0.0f : std::sin(angle);
        TQuad q;
        q.Texture = tex;
        q.Content = content;
        q.Color = color;
        for (int i = 0; i < 4; ++i) {
            const float dx = CornerSignX[i] * hw, dy = CornerSignY[i] * hh;
            sc.X[i] = cx + dx * c - dy * s;
            sc.Y[i] = cy + dx * s + dy * c;
            q.Corners[i] = {m_.ScreenX(sc.X[i], z), m_.ScreenY(sc.Y[i], z), CornerU[i], CornerV[i]};
        }
        out_.push_back(q);
        return sc;
    }

    // A square lying on the floor plane y = floorY, cut at depth 0.
    void AddFloor(TTextureId tex, uint32_t color, float x, float z, float floorY, float q) {
        float zNear = z - q;
        const float zFar = z + q;
        // q is the half-side. A square wholly behind depth 0, or one with no size, is dropped. A
        // near edge behind 0 is moved to 0 and its V raised by the share cut off: z = 2, q = 4
        // gives zNear = −2 and vNear = 2/8 = 0.25.
        if (zFar < 0 || q <= 0) return;
        float vNear = 0;
        if (zNear < 0) {
            vNear = -zNear / (2 * q);
            zNear = 0;
        }
        TQuad quad;
        quad.Texture = tex;
        quad.Color = color;
        for (int i = 0; i < 4; ++i) {
            const float vx = x + CornerSignX[i] * q;
            const bool far = CornerSignY[i] > 0;
            const float vz = far ? zFar : zNear;
            quad.Corners[i] = {m_.ScreenX(vx, vz), m_.ScreenY(floorY, vz), CornerU[i], far ? 1.0f : vNear};
        }
        out_.push_back(quad);
    }

private:
    const TScreenMapping& m_;
    std::vector<TQuad>& out_;
};

// Rounds the scene-space extremes half to even into the axis-aligned box around a turned quad.
TRectI BoundingRect(const TSceneCorners& c) {
    const auto [minX, maxX] = std::minmax_element(std::begin(c.X), std::end(c.X));
    const auto [minY, maxY] = std::minmax_element(std::begin(c.Y), std::end(c.Y));
    return {static_cast<int32_t>(RoundHalfEven(*minX)), static_cast<int32_t>(RoundHalfEven(*minY)),
            static_cast<int32_t>(RoundHalfEven(*maxX)), static_cast<int32_t>(RoundHalfEven(*maxY))};
}

bool DepthDrawn(const TSceneView& view, float z) { return !view.Balls3DMode || z >= 0; }

void AddBalls(const TSceneView& view, const TBallsManager& balls, TQuadBuilder& b) {
    const int n = balls.Count();
    if (view.Balls3DMode && !view.HideAllBalls) {
        const float H = view.BoxHeight;
        for (int i = 0; i < n; ++i) {
            const TBall& ball = *balls.BallInDrawOrder(i);
            // H ≤ 0 would divide by zero in f, so no shadows are drawn then.
            if (H <= 0) break;
            // f maps a height of −H..H to 0..1. At y = 0, f = 0.5, which gives alpha 128 and a
            // half-size of 1.1 radii.
            const float f = (H + ball.Position.y) / (2 * H);
            b.AddFloor(TTextureId::Shadow, White(AlphaOf(f)), ball.Position.x, ball.Position.z, view.BoxDepth / 2,
                       ball.Radius * (0.7f + 0.8f * f));
        }
    }
    // Every border before any body, so they show as rings.
    for (int i = 0; i < n; ++i) {
        const TBall& ball = *balls.BallInDrawOrder(i);
        // The border is a stencil disc scaled by HintBorderFactor, drawn only for marked or hinted
        // balls.
        if (!(ball.Marked || ball.Hinted) || !DepthDrawn(view, ball.Position.z)) continue;
        const float h = ball.Radius * view.HintBorderFactor;
        b.Add(TTextureId::BallStencil, -1, ball.HintBorderColor, ball.Position.x, ball.Position.y, h, h,
              ball.Position.z, 0);
    }
    for (int i = 0; i < n; ++i) {
        const TBall& ball = *balls.BallInDrawOrder(i);
        const TVector3 p = ball.Position;
        if (!DepthDrawn(view, p.z)) continue;
        const TColorPair& pair = ShownColors(ball);
        const float r = ball.Radius;
        if (!view.HideAllBalls) b.Add(TTextureId::Ball, -1, pair.Ball, p.x, p.y, r, r, p.z, 0);
        // The overlay shares the body's centre and size. Only content text turns with the ball's
        // angle, and overlays still draw when HideAllBalls leaves out the body.
        switch (BallOverlay(ball)) {
        case TTextureId::Mark: b.Add(TTextureId::Mark, -1, pair.Text, p.x, p.y, r, r, p.z, 0); break;
        case TTextureId::Content:
            b.Add(TTextureId::Content, ball.RendererSlots[1], pair.Text, p.x, p.y, r, r, p.z, ball.Angle);
            break;
        default: break;
        }
    }
}

} // namespace

TScreenMapping::TScreenMapping(int width, int height, bool mode3D)
    : halfW_(width / 2.0f), halfH_(height / 2.0f), mode3D_(mode3D), w_(width), h_(height) {}

float TScreenMapping::Scale(float z) const {
    if (!mode3D_ || h_ <= 0) return 1.0f;
    // The scale is 1 at depth 0 and halves where (w_ / h_)·z reaches h_ − PerspectiveOffset. In 2D
    // mode, or with a non-positive height, it stays 1.
    return static_cast<float>(1.0 / (1.0 + (w_ / h_) * z / (h_ - PerspectiveOffset)));
}

bool CutQuadToBox(const TQuad& q, const TPictureBox& box, TQuad& out) {
    // The corners by texture coordinate: at[v * 2 + u].
    const TQuadVertex* at[4] = {};
    // Only a plain quad qualifies: each corner's U and V must be exactly 0 or 1, one corner per
    // combination, and the positions must form a parallelogram within 1e-3. Otherwise out is left
    // untouched and false is returned.
    for (const TQuadVertex& c : q.Corners) {
        if ((c.U != 0 && c.U != 1) || (c.V != 0 && c.V != 1)) return false;
        at[static_cast<int>(c.V) * 2 + static_cast<int>(c.U)] = &c;
    }
    if (!at[0] || !at[1] || !at[2] || !at[3]) return false;
    const TQuadVertex& o = *at[0];
    const float ux = at[1]->X - o.X, uy = at[1]->Y - o.Y, vx = at[2]->X - o.X, vy = at[2]->Y - o.Y;
    constexpr float Tolerance = 1e-3f;
    if (std::abs(o.X + ux + vx - at[3]->X) > Tolerance || std::abs(o.Y + uy + vy - at[3]->Y) > Tolerance) return false;
    out = q;
    // Each corner moves to the box's U and V along the parallelogram's edges, so U0 = 0.25 and U1
    // = 0.75 keep the middle half of both the quad and its texture.
    for (TQuadVertex& c : out.Corners) {
        const float u = c.U != 0 ? box.U1 : box.U0, v = c.V != 0 ? box.V1 : box.V0;
        c = {o.X + u * ux + v * vx, o.Y + u * uy + v * vy, u, v};
    }
    return true;
}

TTextureId BallOverlay(const TBall& ball) {
    // A found mark outranks everything; content needs a renderer slot and a ball that is flagged
    // or not hidden.
    if (ball.FoundMarkTime > 0) return TTextureId::Mark;
    const bool flagged = ball.Marked || ball.Hinted;
    if ((flagged || ball.State != TBallState::bsHidden) && ball.RendererSlots[1] >= 0) return TTextureId::Content;
    return TTextureId::None;
}

const TColorPair& ShownColors(const TBall& ball) {
    return ball.Marked || ball.Hinted ? ball.ColorPairs[2] : ball.DrawnPair();
}

// Rounds up, so 2.3 shows 3 and exactly 3.0 still shows 3.
int CountdownNumber(float startCountdown) { return static_cast<int>(std::ceil(startCountdown)); }

namespace {

// Within each second the number starts small and opaque, then grows while it fades, to
// no less than CountdownFloor: faded out, it would be unreadable for much of the second.
constexpr float CountdownFloor = 0.6f;
void AddCountdown(const TSceneView& view, TQuadBuilder& b) {
    // f is the fraction left of the current second, falling from near 1 to 0. At f ≈ 1, k ≈ 0.3
    // and alpha is about 255; at f = 0.5, k = 0.95 and alpha is 204; at f = 0, k = 1.6 and alpha
    // is 153.
    const float f = view.StartCountdown - std::floor(view.StartCountdown);
    const float k = (1 - f) * 1.3f + 0.3f;
    b.Add(TTextureId::Countdown, -1, White(AlphaOf(CountdownFloor + (1 - CountdownFloor) * f)), 0, 0,
          view.Countdown.W / 2.0f * k,
          view.Countdown.H / 2.0f * k, 0, 0);
}

} // namespace

TQuad CountdownQuad(const TSceneView& view) {
    // AddCountdown always pushes exactly one quad, so front() is valid; the mapping is flat
    // whatever the mode.
    std::vector<TQuad> one;
    const TScreenMapping m(view.Width, view.Height, false);
    TQuadBuilder b(m, one);
    AddCountdown(view, b);
    return one.front();
}

void BuildSceneQuads(const TSceneView& view, const TBallsManager& balls, TSceneResult& result) {
    result.Quads.clear();
    result.PrimingDrawn = result.PhraseDrawn = result.PlacedAtRandomConsumed = false;
    // Perspective is on only in 3D mode after the countdown. During the countdown, the flags stay
    // false and at most the countdown quad is built.
    const TScreenMapping m(view.Width, view.Height, view.Balls3DMode && view.StartCountdown <= 0);
    TQuadBuilder b(m, result.Quads);
    if (view.StartCountdown > 0) {
        if (view.Countdown.Present()) AddCountdown(view, b);
        return;
    }
    AddBalls(view, balls, b);

    // A showing phrase replaces both the centre ball and the priming text for the frame.
    const bool phraseShows = view.ShowCountdown > 0 && view.Phrase.Size.Present();
    if (view.CenterBallSize != 0 && !phraseShows) {
        const float c = view.CenterBallSize;
        b.Add(TTextureId::Ball, -1, view.CenterBallColor, 0, 0, c, c, 0, 0);
    }
    const TTextView& pr = view.Priming;
    if (pr.Shown && pr.Size.Present() && !phraseShows) {
        const float hw = pr.Size.W / 2.0f, hh = pr.Size.H / 2.0f;
        if (pr.DrawBackground) b.Add(TTextureId::None, -1, pr.BackgroundColor, pr.X, pr.Y, hw, hh, 0, pr.Angle);
        result.PrimingRect = BoundingRect(b.Add(TTextureId::Priming, -1, pr.Color, pr.X, pr.Y, hw, hh, 0, pr.Angle));
        result.PrimingDrawn = true;
    }
    const TTextView& ph = view.Phrase;
    if (ph.Shown && phraseShows) {
        const float hw = ph.Size.W / 2.0f, hh = ph.Size.H / 2.0f;
        const size_t mark = result.Quads.size();
        if (ph.DrawBackground)
            b.Add(TTextureId::RoundCorners, -1, ph.BackgroundColor, ph.X, ph.Y, hw, hh, 0, ph.Angle);
        result.PhraseRect = BoundingRect(b.Add(TTextureId::Phrase, -1, ph.Color, ph.X, ph.Y, hw, hh, 0, ph.Angle));
        result.PhraseDrawn = true;
        // Just placed at random: its place is reported but it shows from the next frame on.
        if (view.PhrasePlacedAtRandom) {
            // Truncating to mark removes both the plate and the text just added, while PhraseRect
            // keeps the new place.
            result.Quads.resize(mark);
            result.PlacedAtRandomConsumed = true;
        }
    }
}

void BuildPickQuads(const TSceneView& view, const TBallsManager& balls, std::vector<TQuad>& quads) {
    quads.clear();
    const TScreenMapping m(view.Width, view.Height, view.Balls3DMode);
    TQuadBuilder b(m, quads);
    for (int i = 0; i < balls.Count(); ++i) {
        const TBall& ball = *balls.BallInDrawOrder(i);
        if (!DepthDrawn(view, ball.Position.z)) continue;
        // Each stencil carries Number + 1 in all three channels, wrapped to a byte: number 0 gives
        // 1, 254 gives 255, and 255 wraps to 0.
        const uint32_t id = static_cast<uint32_t>(ball.Number + 1) & 0xFFu;
        b.Add(TTextureId::BallStencil, -1, 0xFF000000u | id << 16 | id << 8 | id, ball.Position.x, ball.Position.y,
              ball.Radius, ball.Radius, ball.Position.z, 0);
    }
}

void BuildPickDiscs(const TSceneView& view, const TBallsManager& balls, std::vector<TPickDisc>& discs) {
    discs.clear();
    const TScreenMapping m(view.Width, view.Height, view.Balls3DMode);
    for (int i = 0; i < balls.Count(); ++i) {
        const TBall& ball = *balls.BallInDrawOrder(i);
        const TVector3 p = ball.Position;
        if (!DepthDrawn(view, p.z)) continue;
        // The quad's half-size is the radius, but the disc fills only
        // 2·BallDiscRadius/BallPictureSize of it. The pick radius is therefore scaled by that
        // factor and by the depth scale.
        discs.push_back({m.ScreenX(p.x, p.z), m.ScreenY(p.y, p.z),
                         ball.Radius * m.Scale(p.z) * (2 * BallDiscRadius / BallPictureSize), ball.Number});
    }
}

int PickFromDiscs(const std::vector<TPickDisc>& discs, int width, int height, int px, int py) {
    if (px < 0 || py < 0 || px >= width || py >= height) return -1;
    const float x = px + 0.5f, y = py + 0.5f;
    // Scans from the topmost, last-drawn disc and stops at the first hit. A hit disc whose number
    // falls outside 0–254 returns −1 rather than any disc beneath it.
    for (auto d = discs.rbegin(); d != discs.rend(); ++d) {
        const float dx = x - d->X, dy = y - d->Y;
        if (dx * dx + dy * dy <= d->Radius * d->Radius) return (d->Number >= 0 && d->Number < 255) ? d->Number : -1;
    }
    return -1;
}

int PickBall(const TSceneView& view, const TBallsManager& balls, int px, int py) {
    std::vector<TPickDisc> discs;
    BuildPickDiscs(view, balls, discs);
    return PickFromDiscs(discs, view.Width, view.Height, px, py);
}

int BallTextPoints() { return static_cast<int>(RoundHalfEven(BallPictureSize * 0.35)); }

} // namespace qx
