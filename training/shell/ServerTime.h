#pragma once
// The X server's own time of an input event, from the window-manager events SDL passes on
// when asked to. Kept apart because the X headers define names that clash with ours.

#include <SDL2/SDL_events.h>

#include <cstdint>
#include <optional>

namespace qx {

struct TServerPress {
    bool Button = false; // a mouse button, else a key
    uint32_t Time = 0;   // the server's milliseconds of the monotonic clock
};

// Asks SDL for the window-manager events (off by default).
void EnableServerTimes();
// The press behind a window-manager event: an X ButtonPress or KeyPress with its time.
std::optional<TServerPress> ServerPressOf(const SDL_Event& e);

} // namespace qx
