/*
 * Computes the container checksum and applies the keyed XOR scramble in place, on raw bytes or on
 * the bytes ahead of a stream's position. Scrambling is its own inverse, because each byte is
 * XORed with a value that depends only on the key and the byte's index.
 */
#include "shared/Scrambler.h"

namespace qx {

uint32_t ContainerChecksum(const uint8_t* data, size_t count) {
    uint32_t sum = 0;
    for (size_t i = 0; i < count; ++i) sum = ((sum + data[i]) * 2u) ^ data[i];
    return sum;
}

uint32_t ContainerChecksum(TByteStream& s, size_t count) {
    return ContainerChecksum(s.Data() + std::min(s.Position(), s.Size()), std::min(count, s.Remaining()));
}

// The 32-bit product is taken as signed, then divided by 65536, rounding up when non-negative and
// toward zero when negative; e.g. seed 0 gives 12345, then (12345 + 65535) / 65536 = 1.
int32_t ScramblerStep(int32_t seed) {
    const uint32_t u = static_cast<uint32_t>(seed) * 1103515245u + 12345u;
    const int32_t s = static_cast<int32_t>(u);
    if (s >= 0) return static_cast<int32_t>((static_cast<int64_t>(s) + 65535) / 65536);
    return static_cast<int32_t>(-((-static_cast<int64_t>(s)) / 65536));
}

void ScrambleBytes(uint8_t* data, size_t count, std::string_view key) {
    if (key.empty()) return;
    uint32_t seed = 0;
    for (char ch : key) {
        const auto c = static_cast<uint8_t>(ch);
        seed = ((seed + c) * 2u) ^ c;
    }
    uint32_t k = 1;
    for (size_t i = 0; i < count; ++i, ++k) {
        // Key byte is counter k (from 1) plus the seed's low byte, kept to 8 bits.
        data[i] ^= static_cast<uint8_t>((k + (seed & 0xFF)) & 0xFF);
        seed = static_cast<uint32_t>(ScramblerStep(static_cast<int32_t>(seed)));
    }
}

void ScrambleStream(TByteStream& s, std::string_view key, size_t count) {
    ScrambleBytes(s.Data() + std::min(s.Position(), s.Size()), std::min(count, s.Remaining()), key);
}

} // namespace qx
