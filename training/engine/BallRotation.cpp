/*
 * Gives each new ball a signed angular speed, either drawn per ball or taken from the session's
 * common sign and speed.
 */
#include "training/engine/BallRotation.h"

#include "shared/NumberUtil.h"

namespace qx {

int RotationSign(int direction) {
    if (direction == 3) return 1;
    if (direction == 2) return -1;
    return RandomSign();
}

float NewBallAngularSpeed(const TScenarioParameters& p, int commonSign, float commonSpeed, bool isMain) {
    int sign = p.RotationForEachSingleBall ? RotationSign(p.BallsRotationDirection) : commonSign;
    // Dummy balls may be flipped to turn against the main ones, whichever way the sign was chosen.
    if (!isMain && p.RotateDummyBallsToOtherDirection) sign = -sign;
    const float speed = p.RotationSpeedForEachSingleBall
                            ? RandomFloatBetween(p.MaxRandomBallsRotationSpeed, p.MinRandomBallsRotationSpeed)
                            : commonSpeed;
    return static_cast<float>(sign) * speed;
}

} // namespace qx
