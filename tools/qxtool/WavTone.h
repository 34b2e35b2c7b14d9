#pragma once
// Short sine tones as WAV images, for the sounds of the sample scenarios.

#include <cstdint>
#include <vector>

namespace qxtool {

// 16-bit mono PCM at 22050 Hz; 5 ms fades at both ends keep the tone free of clicks.
// volume is 0..1 of full scale.
std::vector<uint8_t> MakeToneWav(double hertz, int milliseconds, double volume);

} // namespace qxtool
