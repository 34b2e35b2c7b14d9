#pragma once
// Turning of new balls: the direction sign and the angular speed a ball description gets.

#include "training/engine/ScenarioParameters.h"

namespace qx {

// "iBallsRotationDirection": 3 turns one way (+1), 2 the other (-1), anything else draws a sign.
int RotationSign(int direction);

// The angular speed (rad/s, signed) of a new ball, given the session's common sign and speed.
float NewBallAngularSpeed(const TScenarioParameters& p, int commonSign, float commonSpeed, bool isMain);

} // namespace qx
