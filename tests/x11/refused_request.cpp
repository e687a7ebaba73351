/*
 * Only a display that cannot be opened gives false; XSync holds the connection open until the
 * server has handled the request.
 */
#include "refused_request.h"

#include <X11/Xlib.h>

namespace tarn_test {

bool make_a_refused_request() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  XMapWindow(display, 0x7FFFFFFF);
  XSync(display, False);
  XCloseDisplay(display);
  return true;
}

}  // namespace tarn_test
