#include "lost.h"

// Only here and in x11_events.cpp: Xlib's macros (None, Bool, Status, ...)
// stay out of the host.
#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>

#include <cerrno>
#include <cstdio>
#include <iterator>

#include "x11_windows.h"

namespace sdl {
namespace {

// The X connection's descriptor, once known.
volatile sig_atomic_t x11_socket = -1;

// Xlib calls this inside the call that found the connection dead.
int io_error(Display*) { display_lost(); }

const char* error_name(unsigned char code) {
  static const char* const core[] = {
      "",          "BadRequest", "BadValue",    "BadWindow",   "BadPixmap", "BadAtom",
      "BadCursor", "BadFont",    "BadMatch",    "BadDrawable", "BadAccess", "BadAlloc",
      "BadColor",  "BadGC",      "BadIDChoice", "BadName",     "BadLength", "BadImplementation"};
  return code > 0 && code < std::size(core) ? core[code] : "an extension's error";
}

// Xlib's own handler would end the process through exit, whose handlers
// close the windows, calling into Xlib from inside this call. This one calls
// nothing of Xlib. A request refused because a window of the host's is gone
// is no fault: the host hears of the window's end as an event.
int protocol_error(Display*, XErrorEvent* e) {
  if ((e->error_code == BadWindow || e->error_code == BadDrawable) &&
      x11_refusal_expected(e->resourceid)) {
    return 0;
  }
  std::fprintf(stderr, "sdl: the X server refused request %u.%u: error %u (%s)\n", e->request_code,
               e->minor_code, e->error_code, error_name(e->error_code));
  return 0;
}

// SIGPIPE at its default, raised by a write: when the X connection is the
// one broken, the write fails (EPIPE) and Xlib calls io_error; a broken pipe
// of the program's own ends the process by the signal, as it would have.
void broken_pipe(int) {
  const int saved = errno;
  pollfd x{x11_socket, 0, 0};  // hang-ups and errors are reported unasked
  const bool x11_broken = x.fd >= 0 && poll(&x, 1, 0) == 1 && (x.revents & (POLLHUP | POLLERR));
  errno = saved;
  if (x11_broken) return;
  signal(SIGPIPE, SIG_DFL);
  raise(SIGPIPE);  // delivered as this handler returns
}

}  // namespace

void watch_x11_connection() {
  // Process-wide, so they cover SDL's connections too: SDL loads this same
  // libX11 at run time, and sets a handler of its own only around a few
  // calls, putting the one before back.
  XSetIOErrorHandler(io_error);
  XSetErrorHandler(protocol_error);
  struct sigaction pipe {};
  if (sigaction(SIGPIPE, nullptr, &pipe) != 0 || (pipe.sa_flags & SA_SIGINFO) ||
      pipe.sa_handler != SIG_DFL) {
    return;
  }
  pipe.sa_handler = broken_pipe;
  sigemptyset(&pipe.sa_mask);
  pipe.sa_flags = SA_RESTART;
  sigaction(SIGPIPE, &pipe, nullptr);
}

void watch_x11_socket(int socket) { x11_socket = socket; }

}  // namespace sdl
