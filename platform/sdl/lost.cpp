#include "lost.h"

// Only here: Xlib's macros (None, Bool, Status, ...) stay out of the host.
#include <X11/Xlib.h>

namespace sdl {
namespace {

// Xlib calls this inside the call that found the connection dead.
int io_error(Display*) { display_lost(); }

}  // namespace

void watch_x11_connection() {
  // Process-wide, so it covers SDL's connections too: SDL loads this same
  // libX11 at run time and installs no handler of its own.
  XSetIOErrorHandler(io_error);
}

}  // namespace sdl
