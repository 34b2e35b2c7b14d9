#pragma once
// What a frame draws, as a list of quads (texture, four screen corners with texture
// coordinates, tint) in drawing order, built from the ball set and a plain view of the
// session's state. The renderer only draws the list; picking answers from the same
// geometry.

#include "training/engine/BallsManager.h"

#include <array>
#include <cstdint>
#include <vector>

namespace qx {

enum class TTextureId : uint8_t {
    None, // the vertex colour alone
    Ball,
    BallStencil,
    Shadow,
    RoundCorners,
    Mark,
    Content, // TQuad::Content holds the content texture's index
    Countdown,
    Priming,
    Phrase,
};

struct TQuadVertex {
    float X = 0, Y = 0; // screen pixels
    float U = 0, V = 0;
};

struct TQuad {
    TTextureId Texture = TTextureId::None;
    int32_t Content = -1;
    uint32_t Color = 0; // ARGB
    // Drawn as the triangles (0, 1, 2) and (2, 1, 3).
    std::array<TQuadVertex, 4> Corners;
};

// The part of a picture that holds visible texels, within the reach of filtering, as
// fractions of its width and height; empty when nothing in it shows.
struct TPictureBox {
    float U0 = 0, V0 = 0, U1 = 1, V1 = 1;
    bool Whole() const { return U0 <= 0 && V0 <= 0 && U1 >= 1 && V1 >= 1; }
    bool Empty() const { return U1 <= U0 || V1 <= V0; }
};

struct TTextureSize {
    int W = 0, H = 0;
    bool Present() const { return W > 0 && H > 0; }
};

struct TRectI {
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    friend bool operator==(const TRectI&, const TRectI&) = default;
};

// A text drawn on a quad: its place in the scene and its look.
struct TTextView {
    bool Shown = false; // every condition of its kind but the texture's presence
    float X = 0, Y = 0, Angle = 0;
    bool DrawBackground = false;
    uint32_t BackgroundColor = 0;
    uint32_t Color = 0xFFFFFFFF;
    TTextureSize Size;
};

struct TSceneView {
    int Width = 0, Height = 0;   // renderer output, pixels
    float BoxHeight = 0;         // the scene box (y within ±BoxHeight/2)
    float BoxDepth = 0;          // depth from 0
    bool Balls3DMode = false;
    bool HideAllBalls = false;
    float HintBorderFactor = 1;
    float CenterBallSize = 0;
    uint32_t CenterBallColor = 0;
    float StartCountdown = 0;
    float ShowCountdown = 0;     // the phrase shows while above 0
    TTextureSize Countdown;
    TTextureSize Ball{185, 185};
    // Priming: Shown = priming mode, presence above 0 and the character toggle visible.
    TTextView Priming;
    // Phrase: Shown = character toggle visible and no stage waiting for a start click.
    TTextView Phrase;
    bool PhrasePlacedAtRandom = false;
};

struct TSceneResult {
    std::vector<TQuad> Quads;
    bool PrimingDrawn = false;
    TRectI PrimingRect;
    bool PhraseDrawn = false; // the rectangle is reported, even when placed at random
    TRectI PhraseRect;
    bool PlacedAtRandomConsumed = false;
};

// The screen mapping: scene x grows to the left, y downwards, and in 3-D mode sizes
// shrink with depth by Scale(z).
class TScreenMapping {
public:
    TScreenMapping(int width, int height, bool mode3D);
    float Scale(float z) const;
    float ScreenX(float x, float z) const { return halfW_ - x * Scale(z); }
    float ScreenY(float y, float z) const { return halfH_ + y * Scale(z); }

private:
    float halfW_, halfH_;
    bool mode3D_;
    double w_, h_;
};

// Everything but the countdown, or the countdown alone while it runs. result.Quads is
// cleared first, its capacity kept.
void BuildSceneQuads(const TSceneView& view, const TBallsManager& balls, TSceneResult& result);
// The countdown number's quad: scale and fading within each second.
TQuad CountdownQuad(const TSceneView& view);
// The picking discs in draw order (what a read-back pass would paint): stencil quads in
// the grey (id, id, id), id = number + 1 in 8 bits.
void BuildPickQuads(const TSceneView& view, const TBallsManager& balls, std::vector<TQuad>& quads);

// A ball's disc as drawn: centre and radius in screen pixels.
struct TPickDisc {
    float X = 0, Y = 0, Radius = 0;
    int Number = -1;
};

// The discs of the balls in draw order, as a frame draws them: what picking answers from,
// kept while the picture shows.
void BuildPickDiscs(const TSceneView& view, const TBallsManager& balls, std::vector<TPickDisc>& discs);
// The number of the topmost disc that holds the pixel (px, py) of a width × height output;
// -1 for none, for a pixel off the screen, and when that ball's number has no picking grey
// of its own (255 and above: never reported as another ball).
int PickFromDiscs(const std::vector<TPickDisc>& discs, int width, int height, int px, int py);
// Both in one: the ball under the pixel in the picture of view and balls.
int PickBall(const TSceneView& view, const TBallsManager& balls, int px, int py);

// The quad cut down to the part of its picture in box, where its two triangles share one
// mapping (a parallelogram showing the whole picture): the same pixels for fewer shaded.
// False, and out untouched, for any other quad.
bool CutQuadToBox(const TQuad& q, const TPictureBox& box, TQuad& out);

// What a ball shows over its body: its content, the found mark, or nothing (None).
TTextureId BallOverlay(const TBall& ball);
// The colours a ball is drawn in: flagged balls (marked or hinted) show in their Correct
// pair whatever their state, content included.
const TColorPair& ShownColors(const TBall& ball);

// The countdown's shown number: the ceiling of the time left (3 while it runs from 3 to 2).
int CountdownNumber(float startCountdown);

// Radius of the disc in the 185-pixel ball pictures over half their size: the pictures'
// discs and picking share it.
inline constexpr float BallDiscRadius = 92.0f;
inline constexpr float BallPictureSize = 185.0f;
// The point size of ball texts (and of the found mark) in their square picture.
int BallTextPoints();

} // namespace qx
