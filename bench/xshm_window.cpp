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

XShmWindow::XShmWindow(int width, int height, int x, int y) {
  display_ = XOpenDisplay(nullptr);
  if (display_ == nullptr) {
    error_ = "no X display";
    return;
  }
  if (!XShmQueryExtension(display_)) {
    error_ = "the X server has no MIT-SHM";
    return;
  }
  completion_ = XShmGetEventBase(display_) + ShmCompletion;
  const int screen = DefaultScreen(display_);
  image_ =
      XShmCreateImage(display_, DefaultVisual(display_, screen), DefaultDepth(display_, screen),
                      ZPixmap, nullptr, &segment_, width, height);
  // Pixel words as the frames have them: 32 bits, rows without a gap.
  if (image_ == nullptr || image_->bits_per_pixel != 32 || image_->bytes_per_line != width * 4) {
    error_ = "the screen's pixels are not 32-bit words";
    return;
  }
  segment_.shmid =
      shmget(IPC_PRIVATE, static_cast<size_t>(image_->bytes_per_line) * height, IPC_CREAT | 0600);
  if (segment_.shmid < 0) {
    error_ = "no shared memory";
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
    error_ = "the X server could not attach the shared memory";
    return;
  }
  std::memset(image_->data, 0, static_cast<size_t>(image_->bytes_per_line) * height);

  const unsigned long black = BlackPixel(display_, screen);
  window_ = XCreateSimpleWindow(display_, RootWindow(display_, screen), x, y,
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

uint32_t* XShmWindow::pixels() const {
  return image_ != nullptr ? reinterpret_cast<uint32_t*>(image_->data) : nullptr;
}

void XShmWindow::put(int x, int y, int width, int height) {
  XShmPutImage(display_, window_, gc_, image_, x, y, x, y, static_cast<unsigned>(width),
               static_cast<unsigned>(height), True);
  XEvent e;
  do {
    // XNextEvent flushes the request; the window's own events are skipped.
    XNextEvent(display_, &e);
  } while (e.type != completion_);
}

}  // namespace tarn_bench
