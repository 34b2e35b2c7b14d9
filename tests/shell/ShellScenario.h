#pragma once
// A small scenario for the training program's tests: balls from two embedded tables, a
// short time limit, and optionally the sound exercise with a generated WAV file.

#include "shared/QuorixScenario.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qxtest {

qx::TQuorixScenario MakeShellScenario(int trainingSeconds, bool withSounds);
// A short mono 8-bit PCM WAV image.
std::vector<uint8_t> MakeBeepWav(int milliseconds);

} // namespace qxtest
