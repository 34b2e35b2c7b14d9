// The event codec: decoding is stable, writing a decoded event back gives the text it was
// read from, whatever its kind, a text is kept aside only when it has to be, and the
// figures' view of a text agrees with its decoding.
#include "shared/ProtocolEvent.h"

#include <cstdint>
#include <string_view>
#include <type_traits>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const qx::TEvent event = qx::DecodeEvent(text);
    const std::string encoded = qx::EncodeEvent(event);
    if (encoded != text) __builtin_trap();
    if (!(qx::DecodeEvent(encoded) == event)) __builtin_trap();
    // The figures' light reading sees what the full decoding sees.
    if (!(qx::ViewEvent(text) == qx::ViewEvent(event))) __builtin_trap();
    // A text is kept only when the values alone would write it differently.
    std::visit(
        [&](auto e) {
            if constexpr (!std::is_same_v<decltype(e), qx::TUnknownEvent>) {
                if (e.Stored.empty()) return;
                e.Stored.clear();
                if (qx::EncodeEvent(e) == text) __builtin_trap();
            }
        },
        event);
    return 0;
}
