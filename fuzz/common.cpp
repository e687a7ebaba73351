#include "common.h"

#include "Debug.h"
#include "Win/Win.h"
#include "sim.h"
#include "tarn.h"

namespace tarn_fuzz {

std::string Bytes::text(size_t n) {
  std::string t;
  for (size_t i = 0; i < n && !empty(); i++) {
    const char c = static_cast<char>(u8());
    if (c == 0) break;
    t += c;
  }
  return t;
}

namespace {

void register_library_class() {
  WNDCLASSEXA wc = {};
  wc.cbSize = sizeof wc;
  wc.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = ddraw_window_proc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = ddraw_class_name;
  RegisterClassExA(&wc);
}

}  // namespace

void fresh_platform() {
  static bool registered_once = false;
  wrSay("display-reset-fullscreen");
  // The registry only grows, and finding a record walks it: each input starts
  // with an empty one, or the run would slow down input by input.
  for (wlist_member* m = ddraw_windows != nullptr ? ddraw_windows->first : nullptr; m != nullptr;
       m = m->next) {
    ddraw_window* w = static_cast<ddraw_window*>(m->p);
    if (w->active == 1) ddraw_destroy_window(w);
  }
  if (ddraw_windows != nullptr) {
    __wlist_free(ddraw_windows);
    ddraw_windows = __wlist_new();
  }
  sim_reset();
  if (!registered_once) {
    // The library's own first display registers the class for the process.
    wrFreeDisplay(wrNewDisplay(100, 100, "first"));
    registered_once = true;
    sim_reset();
  }
  register_library_class();
}

}  // namespace tarn_fuzz
