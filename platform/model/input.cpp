#include "input.h"

#include <cstdlib>

#include "model/focus.h"
#include "model/messages.h"
#include "model/window.h"

using namespace model;

namespace {
// lParam of a key message: a repeat count of 1, and for a system key the Alt bit.
constexpr LPARAM key_repeat = 1;
constexpr LPARAM key_alt = LPARAM{1} << 29;
}  // namespace

void model_post_key(UINT virtual_key, bool system) {
  post(key_target(), system ? WM_SYSKEYDOWN : WM_KEYDOWN, virtual_key,
       system ? key_repeat | key_alt : key_repeat);
}

void model_post_close(HWND window) { post(window, WM_CLOSE, 0, 0); }

void model_post_syscommand(HWND window, WPARAM command) { post(window, WM_SYSCOMMAND, command, 0); }

void model_post_activate(HWND window, WORD state, bool minimised) {
  if (find_window(window) == nullptr) return;
  const WPARAM wparam = state | (minimised ? WPARAM{1} << 16 : 0);
  if (state == WA_INACTIVE) {
    deactivate(window, wparam);
  } else {
    activate(window, wparam);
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
