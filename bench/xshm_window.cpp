#include "xshm_window.h"

#include <X11/Xutil.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstring>

namespace tarn_bench {
namespace {

// Set by the error handler while the segment is attached: Xlib's own
// handler would end the program.
bool attach_refused = false;

int refuse_attach(Display*, XErrorEvent*) {
  attach_refused = true;
  return 0;
}

}  // namespace

XShmWindow::XShmWindow(int width, int height) {
  display_ = XOpenDisplay(nullptr);
  if (display_ == nullptr) {
    fail("no X display");
    return;
  }
  if (!XShmQueryExtension(display_)) {
    fail("the X server has no MIT-SHM");
    return;
  }
  completion_ = XShmGetEventBase(display_) + ShmCompletion;
  const int screen = DefaultScreen(display_);
  image_ =
      XShmCreateImage(display_, DefaultVisual(display_, screen), DefaultDepth(display_, screen),
                      ZPixmap, nullptr, &segment_, width, height);
  // Pixel words as the frames have them: 32 bits, rows without a gap.
  if (image_ == nullptr || image_->bits_per_pixel != 32 || image_->bytes_per_line != width * 4) {
    fail("the screen's pixels are not 32-bit words");
    return;
  }
  segment_.shmid =
      shmget(IPC_PRIVATE, static_cast<size_t>(image_->bytes_per_line) * height, IPC_CREAT | 0600);
  if (segment_.shmid < 0) {
    fail("no shared memory");
    return;
  }
  segment_.shmaddr = static_cast<char*>(shmat(segment_.shmid, nullptr, 0));
  segment_.readOnly = False;
  if (segment_.shmaddr != reinterpret_cast<char*>(-1)) {
    attach_refused = false;
    XErrorHandler previous = XSetErrorHandler(refuse_attach);
    const bool asked = XShmAttach(display_, &segment_) != 0;
    XSync(display_, False);  // the server's answer, if it refused
    attached_ = asked && !attach_refused;
    XSetErrorHandler(previous);
    if (attached_) image_->data = segment_.shmaddr;
  }
  // Marked for removal now that both ends have it: it goes when both let go.
  shmctl(segment_.shmid, IPC_RMID, nullptr);
  if (!attached_) {
    fail("the X server could not attach the shared memory");
    return;
  }
  std::memset(image_->data, 0, static_cast<size_t>(image_->bytes_per_line) * height);

  const unsigned long black = BlackPixel(display_, screen);
  window_ = XCreateSimpleWindow(display_, RootWindow(display_, screen), 0, 0,
                                static_cast<unsigned>(width), static_cast<unsigned>(height), 0,
                                black, black);
  XStoreName(display_, window_, "xshm peer");
  XSelectInput(display_, window_, StructureNotifyMask | ExposureMask);
  gc_ = XCreateGC(display_, window_, 0, nullptr);
  XMapRaised(display_, window_);
  // Shown once it is mapped and the server asked for its first drawing.
  bool mapped = false, exposed = false;
  while (!mapped || !exposed) {
    XEvent e;
    XWindowEvent(display_, window_, StructureNotifyMask | ExposureMask, &e);
    mapped = mapped || e.type == MapNotify;
    exposed = exposed || e.type == Expose;
  }
}

XShmWindow::~XShmWindow() {
  if (display_ == nullptr) return;
  if (attached_) XShmDetach(display_, &segment_);
  if (image_ != nullptr) {
    image_->data = nullptr;  // the segment's, not Xlib's to free
    XDestroyImage(image_);
  }
  if (segment_.shmaddr != nullptr && segment_.shmaddr != reinterpret_cast<char*>(-1))
    shmdt(segment_.shmaddr);
  if (gc_ != nullptr) XFreeGC(display_, gc_);
  if (window_ != 0) XDestroyWindow(display_, window_);
  XCloseDisplay(display_);
}

void XShmWindow::fail(const char* what) {
  if (error_ == nullptr) error_ = what;
}

uint32_t* XShmWindow::pixels() const {
  return image_ != nullptr ? reinterpret_cast<uint32_t*>(image_->data) : nullptr;
}

bool XShmWindow::put(int x, int y, int width, int height) {
  if (error_ != nullptr) return false;
  XShmPutImage(display_, window_, gc_, image_, x, y, x, y, static_cast<unsigned>(width),
               static_cast<unsigned>(height), True);
  XEvent e;
  do {
    // XNextEvent flushes the request; the window's own events are skipped.
    XNextEvent(display_, &e);
  } while (e.type != completion_);
  return true;
}

namespace {

bool named(Display* display, Window window, const char* title) {
  XTextProperty name = {};
  if (XGetWMName(display, window, &name) == 0 || name.value == nullptr) return false;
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
      const bool overlaps =
          a.x < x + width && x < a.x + a.width && a.y < y + height && y < a.y + a.height;
      if (!overlaps) return false;
      ours = named(display, w, title) && a.x == x && a.y == y && a.width == width &&
             a.height == height;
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
