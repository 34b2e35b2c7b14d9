/*
 * Pulls the X server's time of a press out of SDL's window-manager events, which arrive only after
 * EnableServerTimes; builds without X11 never yield one.
 */
#include "training/shell/ServerTime.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

namespace qx {

void EnableServerTimes() { SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE); }

std::optional<TServerPress> ServerPressOf(const SDL_Event& e) {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (e.type != SDL_SYSWMEVENT || !e.syswm.msg || e.syswm.msg->subsystem != SDL_SYSWM_X11) return std::nullopt;
    const XEvent& x = e.syswm.msg->msg.x11.event;
    // Only presses count; releases, motion and other X events give nothing.
    if (x.type == ButtonPress) return TServerPress{true, static_cast<uint32_t>(x.xbutton.time)};
    if (x.type == KeyPress) return TServerPress{false, static_cast<uint32_t>(x.xkey.time)};
#else
    (void)e;
#endif
    return std::nullopt;
}

} // namespace qx
