#pragma once
// One ball of a stage: its motion, its content and the display state the session sets.

#include "training/engine/Vector3.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace qx {

// The value is the index of the colour pair the state is drawn with.
enum class TBallState : int { bsHint = 0, bsHidden = 1, bsNormal = 2, bsIncorrect = 3, bsLast = 4, bsFound = 5 };

// The colours of the display states, as system colours (red in the low byte).
struct TBallStateColors {
    uint32_t HintBall = 0, HintText = 0;
    uint32_t Hidden = 0;
    uint32_t CorrectBall = 0, CorrectText = 0;
    uint32_t IncorrectBall = 0, IncorrectText = 0;
    uint32_t LastBall = 0, LastText = 0;
};

// The description a ball is made from (and the record the protocol keeps of it).
struct TBallSettings {
    bool Is3D = false;
    int32_t Number = 0;
    bool IsMain = false;
    float Radius = 0;
    TVector3 Position;
    TVector3 PreviousPosition;
    float Speed = 0;
    bool FixedSpeed = true;
    TVector3 Velocity;
    float Angle = 0;
    float AngularSpeed = 0;
    std::u16string Text;
    uint16_t Key = 0;
    uint32_t HintBorderColor = 0; // drawing form
    TBallStateColors Colors;
};

// Drawing colours (alpha, red, green, blue).
struct TColorPair {
    uint32_t Ball = 0;
    uint32_t Text = 0;
    friend bool operator==(const TColorPair&, const TColorPair&) = default;
};

class TBall {
public:
    static constexpr int PairCount = 6;

    explicit TBall(const TBallSettings& s);

    // One frame: kick decay, turning, motion, found-mark time, requested state.
    void Update(bool move, bool rotate, float dt);
    void SetSpeed(float s);
    // A push in a random direction whose extra speed fades out over one second.
    void Kick();
    // Takes over the other ball's text and colours (the key and number stay).
    void TakeContent(const TBall& other);

    // The pair drawn now: the Hint pair with UseHintColors, else the pair of the state.
    const TColorPair& DrawnPair() const;
    uint32_t BallColor() const { return DrawnPair().Ball; }
    uint32_t TextColor() const { return DrawnPair().Text; }
    std::optional<TColorPair> ColorPair(int index) const;

    bool Taken = false;
    bool Selected = false;
    bool UseHintColors = false;
    bool IsMain = false;
    bool Is3D = false;
    float Radius = 0;
    TVector3 Position;
    TVector3 PreviousPosition;
    float Speed = 0;
    bool FixedSpeed = true;
    TVector3 Velocity;
    bool ContentChanged = false;
    float Angle = 0;
    float AngularSpeed = 0;
    bool Hinted = false;
    bool Marked = false;
    uint32_t HintBorderColor = 0;
    TBallState State = TBallState::bsNormal;
    TBallState PreviousState = TBallState::bsNormal;
    TBallState RequestedState = TBallState::bsNormal;
    std::array<int32_t, 2> RendererSlots{-1, -1};
    float FoundMarkTime = 0;
    std::u16string PriorText;
    float KickSpeed = 0, TargetSpeed = 0, KickTime = 0;
    uint16_t Key = 0;
    int32_t Number = 0;
    std::u16string Text;
    std::array<TColorPair, PairCount> ColorPairs;

private:
    void ScaleVelocity(float length) { Velocity = Velocity.SetLength(length, !Is3D); }
};

} // namespace qx
