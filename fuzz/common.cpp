#include "common.h"

#include <cstdlib>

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
  WNDCLASSEXW wc = {};
  wc.cbSize = sizeof wc;
  wc.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = ddraw_window_proc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = L"TARNclass";  // ddraw_class_name, wide as the library registers it
  RegisterClassExW(&wc);
}

}  // namespace

void fresh_platform() {
  static bool registered_once = false;
  // Every input frees what it made: the library keeps nothing of its displays.
  if (__wlist_size(ddraw_windows) != 0 || full_win != nullptr || full_display != nullptr) {
    std::abort();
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
