// The hand-back file ct.dat: any bytes give a text or the empty text, never more than
// the file holds.
#include "shared/QXSettings.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = qx::ParseHandBack(data, size);
    if (text.size() > 65535 || (!text.empty() && text.size() + 4 > size)) __builtin_trap();
    return 0;
}
