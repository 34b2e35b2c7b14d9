#pragma once
// Colour value layouts.

#include <cstdint>

namespace qx {

// System colour: red in the low byte. ARGB: alpha on top, then red, green, blue.
uint32_t SystemColorToArgb(uint32_t systemColor);
uint32_t ArgbToSystemColor(uint32_t argb);

} // namespace qx
