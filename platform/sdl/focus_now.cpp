#include "focus_now.h"

// Only here: Xlib's macros (None, Bool, Status, ...) stay out of the host.
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace sdl {

bool focus_holds(SDL_Window* window, bool gained) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  ::Window focus = 0;
  int revert_to = 0;
  XGetInputFocus(info.info.x11.display, &focus, &revert_to);
  return (focus == info.info.x11.window) == gained;
}

}  // namespace sdl
