#pragma once
// SDL key and button codes to the codes the training logic and the protocols use:
// Windows virtual-key codes by physical key (any keyboard layout), mouse buttons 0 left,
// 1 right, 2 middle.

namespace qx {

// The virtual-key code of an SDL scancode; 0 for keys without one.
int ScancodeToVirtualKey(int sdlScancode);
// The button number of an SDL mouse button; -1 for buttons the training ignores.
int SdlButtonToButton(int sdlButton);

} // namespace qx
