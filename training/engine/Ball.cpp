/*
 * A ball copies its settings at construction. Each frame, Update applies the fading kick, turning
 * and motion, then commits the state the session requested. Drawing reads the colour pair chosen
 * by that state or by the hint flag.
 */
#include "training/engine/Ball.h"

#include "shared/Colors.h"

#include <numbers>

namespace qx {

TBall::TBall(const TBallSettings& s)
    : IsMain(s.IsMain), Is3D(s.Is3D), Radius(s.Radius), Position(s.Position), PreviousPosition(s.PreviousPosition),
      Speed(s.Speed), FixedSpeed(s.FixedSpeed), Velocity(s.Velocity), Angle(s.Angle), AngularSpeed(s.AngularSpeed),
      HintBorderColor(s.HintBorderColor), PriorText(s.Text), Key(s.Key), Number(s.Number), Text(s.Text) {
    if (!Is3D) {
        Position.z = 0;
        Velocity.z = 0;
    }
    const TBallStateColors& c = s.Colors;
    auto pair = [](uint32_t ball, uint32_t text) { return TColorPair{SystemColorToArgb(ball), SystemColorToArgb(text)}; };
    // The order follows the TBallState values: the found state reuses the correct colours, and the
    // hidden pair draws the text in the ball's own colour.
    ColorPairs = {pair(c.HintBall, c.HintText),           pair(c.Hidden, c.Hidden),
                  pair(c.CorrectBall, c.CorrectText),     pair(c.IncorrectBall, c.IncorrectText),
                  pair(c.LastBall, c.LastText),           pair(c.CorrectBall, c.CorrectText)};
}

void TBall::Update(bool move, bool rotate, float dt) {
    if (KickTime > 0) {
        // KickTime falls from 1 to 0 and blends linearly: target 100 and kick 260 give 180 at 0.5.
        Speed = TargetSpeed + KickTime * (KickSpeed - TargetSpeed);
        KickTime -= dt;
        // Ends at 0 too: a frame time that lands exactly on 0 would otherwise keep the kick speed.
        if (KickTime <= 0) {
            KickTime = 0;
            Speed = TargetSpeed;
        }
        if (Speed != 0) ScaleVelocity(Speed);
    }
    // A kicked ball moves even when motion is off for the frame.
    if (move || KickTime > 0) {
        if (rotate && AngularSpeed != 0) {
            constexpr float pi = std::numbers::pi_v<float>;
            Angle += dt * AngularSpeed;
            if (Angle > pi)
                Angle -= 2 * pi;
            else if (Angle <= -pi)
                Angle += 2 * pi;
        }
        PreviousPosition = Position;
        if (Speed != 0) {
            Position = Position + Velocity * dt;
            // This restores the length Speed after walls or collisions in the last step changed
            // the velocity.
            if (FixedSpeed) ScaleVelocity(Speed);
        }
    }
    if (FoundMarkTime > 0) FoundMarkTime = std::max(0.0f, FoundMarkTime - dt);
    // The requested state takes effect only here, once per frame, and the state before it is kept
    // in PreviousState.
    if (State != RequestedState) {
        PreviousState = State;
        State = RequestedState;
    }
}

void TBall::SetSpeed(float s) {
    Speed = TargetSpeed = s;
    if (s != 0) {
        ScaleVelocity(s);
    } else {
        Velocity = {};
        PreviousPosition = Position;
    }
}

void TBall::Kick() {
    const bool wasStill = Speed == 0;
    // A radius of 20 at speed 100 gives a kick speed of 260.
    KickSpeed = Radius * 8 + Speed;
    KickTime = 1;
    Speed = KickSpeed;
    Velocity = TVector3::RandomDirection(KickSpeed, !Is3D);
    // A still ball gets a previous position one velocity step behind it.
    if (wasStill) PreviousPosition = Position - Velocity;
}

void TBall::TakeContent(const TBall& other) {
    PriorText = Text;
    Text = other.Text;
    ColorPairs = other.ColorPairs;
    ContentChanged = true;
}

const TColorPair& TBall::DrawnPair() const {
    return ColorPairs[UseHintColors ? 0 : static_cast<int>(State)];
}

std::optional<TColorPair> TBall::ColorPair(int index) const {
    if (index < 0 || index >= PairCount) return std::nullopt;
    return ColorPairs[index];
}

} // namespace qx
