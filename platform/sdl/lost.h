// How the host hears that its display connection has failed.
#pragma once

namespace sdl {

// The host's end of a lost display: it stops touching the display and ends
// the session. Never returns.
[[noreturn]] void display_lost();

// From now on a failed X connection (the server gone, or this client killed)
// calls display_lost in place of Xlib's own handler, which would end the
// process through exit and so run every exit handler.
void watch_x11_connection();

}  // namespace sdl
