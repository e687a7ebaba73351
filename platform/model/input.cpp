#include "input.h"

#include <cstdlib>

#include "model/dpi.h"
#include "model/focus.h"
#include "model/messages.h"
#include "model/window.h"

using namespace model;

namespace {

// lParam of a key message: a repeat count of 1; for a system key the Alt
// bit; the key's state before (down: a repeat, or a release); the
// transition bit, set for a release. No scan code is modelled.
constexpr uint32_t key_count = 1;
constexpr uint32_t key_alt = uint32_t{1} << 29;
constexpr uint32_t key_was_down = uint32_t{KF_REPEAT} << 16;
constexpr uint32_t key_released = uint32_t{1} << 31;

// A 32-bit lParam as a pointer-wide one: zero-extended, as on a 64-bit Windows.
LPARAM key_lparam(uint32_t bits) { return static_cast<LPARAM>(static_cast<uintptr_t>(bits)); }

// A character's UTF-16 units: one up to 0xFFFF (a surrogate alone as it
// is), a surrogate pair beyond, U+FFFD for a value that is no code point.
int utf16_units(uint32_t code_point, WPARAM units[2]) {
  if (code_point > 0x10FFFF) code_point = 0xFFFD;
  if (code_point <= 0xFFFF) {
    units[0] = code_point;
    return 1;
  }
  const uint32_t above = code_point - 0x10000;
  units[0] = 0xD800 | (above >> 10);
  units[1] = 0xDC00 | (above & 0x3FF);
  return 2;
}

}  // namespace

void model_post_key(UINT virtual_key, bool system, bool repeat) {
  const uint32_t bits = key_count | (system ? key_alt : 0) | (repeat ? key_was_down : 0);
  post(key_target(), system ? WM_SYSKEYDOWN : WM_KEYDOWN, virtual_key, key_lparam(bits));
}

void model_post_key_up(UINT virtual_key, bool system) {
  const uint32_t bits = key_count | (system ? key_alt : 0) | key_was_down | key_released;
  post(key_target(), system ? WM_SYSKEYUP : WM_KEYUP, virtual_key, key_lparam(bits));
}

void model_post_char(uint32_t code_point) {
  WPARAM units[2];
  const int count = utf16_units(code_point, units);
  const HWND target = key_target();
  for (int i = 0; i < count; i++) post(target, WM_CHAR, units[i], key_lparam(key_count));
}

void model_post_close(HWND window) { post(window, WM_CLOSE, 0, 0); }

void model_post_syscommand(HWND window, WPARAM command) { post(window, WM_SYSCOMMAND, command, 0); }

void model_post_activate(HWND window, WORD state, bool minimised) {
  if (find_window(window) == nullptr) return;
  const WPARAM wparam = state | (minimised ? WPARAM{1} << 16 : 0);
  if (state == WA_INACTIVE) {
    deactivate(window, wparam);
  } else {
    follow_activation(window, wparam);
  }
}

void model_post_focus(HWND window, bool gained, bool minimised) {
  const bool active = active_window() == window;
  if (gained != active) model_post_activate(window, gained ? WA_ACTIVE : WA_INACTIVE, minimised);
}

void model_post_move(HWND window, RECT outer) { move_window(window, outer); }

void model_post_expose(HWND window) { invalidate(window); }

void model_post_dpi(uint32_t dpi) { change_dpi(dpi); }

void model_end_session() {
  for (HWND h : z_order()) send(h, WM_ENDSESSION, TRUE, ENDSESSION_CRITICAL);
  std::_Exit(EXIT_FAILURE);
}
