#pragma once
// The checks' ball texts measured with the training program's fonts (SDL_ttf through
// fontconfig). A library of its own, linked only by the programs that show the checks, so
// the authoring library needs no SDL.

#include "authoring/BallTextLook.h"

namespace qx::authoring {

// One for the process, its measures kept between checks.
TBallTextLooks& TrainingBallTextLooks();

} // namespace qx::authoring
