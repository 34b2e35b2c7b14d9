// The event codec: decoding is stable, and writing a decoded event back gives the text it
// was read from, whatever its kind.
#include "shared/ProtocolEvent.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const qx::TEvent event = qx::DecodeEvent(text);
    const std::string encoded = qx::EncodeEvent(event);
    if (encoded != text) __builtin_trap();
    if (!(qx::DecodeEvent(encoded) == event)) __builtin_trap();
    return 0;
}
