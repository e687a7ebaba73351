#include "input.h"

#include <cstdlib>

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

// What a window of the narrow functions hears of a character: its byte in
// the code page, whose first 256 characters are the code points' own.
WPARAM narrow_character(uint32_t code_point) { return code_point <= 0xFF ? code_point : '?'; }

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
  post(key_target(), WM_CHAR, narrow_character(code_point), key_lparam(key_count));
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

void model_end_session() {
  for (HWND h : z_order()) send(h, WM_ENDSESSION, TRUE, ENDSESSION_CRITICAL);
  std::_Exit(EXIT_FAILURE);
}
