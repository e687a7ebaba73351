/*
 * Asks the X server about its windows and pixels from outside the program that drew them. Each
 * public function passes a lambda to on_display, which opens a connection for that call and closes
 * it afterwards, so nothing is kept between calls. The window functions walk the root's children
 * with top_down and match titles with named; if no display opens, the answer is false, or 0 for a
 * pixel.
 */
#include "x_screen.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstring>

namespace tarn_bench {
namespace {

bool named(Display* display, Window window, const char* title) {
  XTextProperty name = {};
  if (XGetWMName(display, window, &name) == 0 || name.value == nullptr) return false;
  // The lengths must agree before memcmp runs, so it stays inside title and a mere prefix does not
  // match.
  const bool same =
      name.nitems == std::strlen(title) && std::memcmp(name.value, title, name.nitems) == 0;
  XFree(name.value);
  return same;
}

// The viewable top-level windows, topmost first, each with its attributes,
// given to visit until it returns true; false when none did.
template <typename Visit>
bool top_down(Display* display, Visit visit) {
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0)
    return false;
  bool found = false;
  // The server lists them bottom first.
  for (unsigned i = count; i > 0 && !found; i--) {
    XWindowAttributes a;
    if (XGetWindowAttributes(display, children[i - 1], &a) != 0 && a.map_state == IsViewable)
      found = visit(children[i - 1], a);
  }
  if (children != nullptr) XFree(children);
  return found;
}

// The result of work on a connection of its own to the default display.
template <typename Work>
bool on_display(Work work) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  const bool result = work(display);
  XCloseDisplay(display);
  return result;
}

}  // namespace

bool shown_on_top(const char* title, int x, int y, int width, int height) {
  return on_display([&](Display* display) {
    bool ours = false;
    top_down(display, [&](Window w, const XWindowAttributes& a) {
      // Edges that only touch do not overlap: with x = 0 and width = 320, a window at a.x = 320
      // fails 320 < 320.
      const bool overlaps =
          a.x < x + width && x < a.x + a.width && a.y < y + height && y < a.y + a.height;
      if (!overlaps) return false;
      ours = named(display, w, title) && a.x == x && a.y == y && a.width == width &&
             a.height == height;
      // Stops the walk even at another program's window: one covering just part of the rectangle
      // makes the answer false.
      return true;
    });
    return ours;
  });
}

bool move_window(const char* title, int x, int y) {
  return on_display([&](Display* display) {
    const bool moved = top_down(display, [&](Window w, const XWindowAttributes&) {
      if (!named(display, w, title)) return false;
      XMoveWindow(display, w, x, y);
      return true;
    });
    // XMoveWindow only queues its request; XSync sends it and waits until the server has processed
    // it.
    XSync(display, False);
    return moved;
  });
}

uint32_t screen_pixel(int x, int y) {
  uint32_t pixel = 0;
  on_display([&](Display* display) {
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) return false;
    pixel = static_cast<uint32_t>(XGetPixel(image, 0, 0)) & 0xFFFFFF;
    XDestroyImage(image);
    return true;
  });
  return pixel;
}

}  // namespace tarn_bench
