// A plain Xlib program's window: a shared-memory image (MIT-SHM) put into a
// window of its own, each put waited for until the server has done it. It is
// the peer the sdl host's presentation is measured against.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>
#include <stdint.h>

namespace tarn_bench {

class XShmWindow {
 public:
  // Opens a connection of its own and a mapped, exposed window of
  // width x height at (x, y) of the screen, with a black image of its size
  // in shared memory. error() says what failed, if anything did.
  XShmWindow(int width, int height, int x = 0, int y = 0);
  ~XShmWindow();
  XShmWindow(const XShmWindow&) = delete;
  XShmWindow& operator=(const XShmWindow&) = delete;

  // Null when the window and its image are ready, else what failed.
  const char* error() const { return error_; }
  // Pixel word 0 of the image, 0x00RRGGBB: pixel (x, y) is word y * width + x.
  uint32_t* pixels() const;
  // Puts the image's rectangle (x, y, width, height) at the same place of the
  // window, then waits for the server's completion event: when it returns,
  // the server has copied the pixels. Only for a window without an error.
  void put(int x, int y, int width, int height);

 private:
  Display* display_ = nullptr;
  Window window_ = 0;
  GC gc_ = nullptr;
  XImage* image_ = nullptr;
  XShmSegmentInfo segment_ = {};
  bool attached_ = false;
  int completion_ = 0;  // the event type of MIT-SHM's completion
  const char* error_ = nullptr;
};

}  // namespace tarn_bench
