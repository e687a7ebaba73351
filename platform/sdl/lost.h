// How the host hears that its display connection has failed, and what it
// does with the X server's other complaints.
#pragma once

namespace sdl {

// The host's end of a lost display: it stops touching the display and ends
// the session. Never returns.
[[noreturn]] void display_lost();

// From now on a failed X connection (the server gone, or this client killed)
// calls display_lost in place of Xlib's own handler, which would end the
// process through exit and so run every exit handler; a request the server
// refuses is written to stderr (unless it named a window of the host's that
// another client destroyed), and the program goes on. With SIGPIPE at its
// default, a write to the lost connection fails instead of ending the
// process by the signal, so that Xlib sees the loss (a program's own
// disposition is left as it is).
void watch_x11_connection();

// The X connection's descriptor, for SIGPIPE to tell whether it broke.
void watch_x11_socket(int socket);

}  // namespace sdl
