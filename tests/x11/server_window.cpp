/*
 * Looks a window up by title among the root's direct children, so one that a window manager has
 * reparented into a frame is not found.
 */
#include "server_window.h"

#include <X11/Xlib.h>

#include <cstring>

namespace tarn_test {

bool server_window_size(const char* title, unsigned* width, unsigned* height) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  bool found = false;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
    for (unsigned i = 0; i < count && !found; i++) {
      char* name = nullptr;
      if (XFetchName(display, children[i], &name) && name != nullptr) {
        int x = 0, y = 0;
        unsigned border = 0, depth = 0;
        // The && keeps other windows' sizes out of width and height; a failed query leaves found
        // false and the search goes on.
        found = std::strcmp(name, title) == 0 &&
                XGetGeometry(display, children[i], &root, &x, &y, width, height, &border, &depth);
        XFree(name);
      }
    }
    XFree(children);
  }
  XCloseDisplay(display);
  return found;
}

}  // namespace tarn_test
