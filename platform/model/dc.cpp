// Device contexts, only for what the screen is like: a window's context is
// named by its window, the screen's by a fixed handle; drawing through one is
// not modelled.
#include "model/calls.h"
#include "model/dpi.h"
#include "model/screen.h"
#include "model/window.h"
#include "platform.h"

namespace {

HDC__* const screen_dc = reinterpret_cast<HDC__*>(uintptr_t{0x20000});

}  // namespace

using namespace model;

HDC WINAPI GetDC(HWND window) {
  if (const auto fault = enter(Op::GetDC)) return as_result<HDC>(*fault);
  if (window == nullptr) return screen_dc;
  return find_window(window) != nullptr ? reinterpret_cast<HDC>(window) : nullptr;
}

int WINAPI ReleaseDC(HWND window, HDC dc) {
  if (const auto fault = enter(Op::ReleaseDC)) return as_result<int>(*fault);
  return dc != nullptr && (dc == screen_dc || dc == reinterpret_cast<HDC>(window)) ? 1 : 0;
}

int WINAPI GetDeviceCaps(HDC dc, int index) {
  if (const auto fault = enter(Op::GetDeviceCaps)) return as_result<int>(*fault);
  if (dc == nullptr || (index != LOGPIXELSX && index != LOGPIXELSY)) return 0;
  return static_cast<int>(seen_dpi());
}
