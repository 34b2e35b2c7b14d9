/*
 * Swaps the red and blue bytes between the two layouts; conversion to ARGB forces alpha to 0xFF,
 * and conversion back drops it.
 */
#include "shared/Colors.h"

namespace qx {

uint32_t SystemColorToArgb(uint32_t c) {
    return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

uint32_t ArgbToSystemColor(uint32_t argb) {
    return ((argb >> 16) & 0xFFu) | (argb & 0xFF00u) | ((argb & 0xFFu) << 16);
}

} // namespace qx
