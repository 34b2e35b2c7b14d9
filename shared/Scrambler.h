#pragma once
// Checksum and scrambler of the keyed container.

#include "shared/ByteStream.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace qx {

// Over at most count bytes from the stream's position (stopping at its end); the
// position is restored.
uint32_t ContainerChecksum(TByteStream& s, size_t count);
uint32_t ContainerChecksum(const uint8_t* data, size_t count);
void ScrambleStream(TByteStream& s, std::string_view key, size_t count);
void ScrambleBytes(uint8_t* data, size_t count, std::string_view key);
int32_t ScramblerStep(int32_t seed);

} // namespace qx
