/*
 * Provokes X errors by naming a window id that does not exist, each time over a short-lived
 * connection.
 */
#include "refused_request.h"

#include <X11/Xlib.h>

#include <cstdlib>

namespace tarn_test {

bool make_a_refused_request() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  XMapWindow(display, 0x7FFFFFFF);
  // XMapWindow only queues its request; this round trip sends it and reads the error.
  XSync(display, False);
  XCloseDisplay(display);
  return true;
}

void refuse_a_send_at_the_end() {
  std::atexit([] {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return;
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = 0x7FFFFFFF;
    e.xclient.format = 8;
    XSendEvent(display, e.xclient.window, False, NoEventMask, &e);
    XCloseDisplay(display);
  });
}

}  // namespace tarn_test
