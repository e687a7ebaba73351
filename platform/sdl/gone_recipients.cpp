#include "gone_recipients.h"

#include <dlfcn.h>

namespace sdl {
namespace {

// The start of Xlib's XErrorEvent, laid out as Xlib's ABI has it.
struct XErrorHead {
  int type;
  void* display;
  unsigned long resource;
  unsigned long serial;
  unsigned char error_code;
  unsigned char request_code;
  unsigned char minor_code;
};
using ErrorHandler = int (*)(void* display, XErrorHead* error);
using SetErrorHandler = ErrorHandler (*)(ErrorHandler);

// The X protocol's numbers.
constexpr unsigned char bad_window = 3;
constexpr unsigned char send_event_request = 25;

ErrorHandler handler_before = nullptr;  // Xlib's own, unless the program set one

int ignoring_sends_to_gone_windows(void* display, XErrorHead* error) {
  if (error->error_code == bad_window && error->request_code == send_event_request) return 0;
  return handler_before != nullptr ? handler_before(display, error) : 0;
}

}  // namespace

void ignore_sends_to_gone_windows() {
  if (handler_before != nullptr) return;
  void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);  // kept for the process
  if (xlib == nullptr) return;
  const auto set = reinterpret_cast<SetErrorHandler>(dlsym(xlib, "XSetErrorHandler"));
  // Xlib returns its own handler when none was set.
  if (set != nullptr) handler_before = set(ignoring_sends_to_gone_windows);
}

}  // namespace sdl
