/*
 * Builds a complete WAV file in memory: a 44-byte RIFF header for 16-bit mono PCM, followed by one
 * sine sample per step shaped by linear fade-in and fade-out ramps.
 */
#include "tools/qxtool/WavTone.h"

#include "shared/ByteStream.h"
#include "shared/StreamIO.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qxtool {

std::vector<uint8_t> MakeToneWav(double hertz, int milliseconds, double volume) {
    constexpr int32_t rate = 22050;
    // Widened to 64 bits before multiplying, so 100 ms gives 2205 samples; a negative time gives
    // no samples and only the header.
    const int32_t samples = static_cast<int32_t>(static_cast<int64_t>(rate) * std::max(0, milliseconds) / 1000);
    const int32_t fade = rate * 5 / 1000;
    const int32_t dataBytes = samples * 2;

    qx::TByteStream s;
    s.Write("RIFF", 4);
    qx::WriteStreamInt32(s, 36 + dataBytes);
    s.Write("WAVEfmt ", 8);
    qx::WriteStreamInt32(s, 16);
    qx::WriteStreamInt16(s, 1); // PCM
    qx::WriteStreamInt16(s, 1); // mono
    qx::WriteStreamInt32(s, rate);
    qx::WriteStreamInt32(s, rate * 2);
    qx::WriteStreamInt16(s, 2);
    qx::WriteStreamInt16(s, 16);
    s.Write("data", 4);
    qx::WriteStreamInt32(s, dataBytes);
    const double amplitude = std::clamp(volume, 0.0, 1.0) * 32767.0;
    for (int32_t i = 0; i < samples; ++i) {
        // Each ramp rises by one step per sample over 110 samples, so a tone shorter than two
        // fades never reaches full amplitude.
        const double envelope = std::min({1.0, static_cast<double>(i) / fade, static_cast<double>(samples - 1 - i) / fade});
        const double v = amplitude * std::max(0.0, envelope) * std::sin(2.0 * std::numbers::pi * hertz * i / rate);
        qx::WriteStreamInt16(s, static_cast<int16_t>(std::lround(v)));
    }
    return std::move(s.Bytes());
}

} // namespace qxtool
