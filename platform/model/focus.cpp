/*
 * Keeps the one active window and the one focus window, and sends the messages that tell windows
 * of a change. Each handle is set before its messages go out, because a window procedure may call
 * back in here and move it again. Steps that follow a message therefore compare the handle once
 * more before they go on.
 */
#include "model/focus.h"

#include "host.h"
#include "model/calls.h"
#include "model/messages.h"
#include "model/window.h"

namespace model {
namespace {

HWND active = nullptr;
HWND focus = nullptr;

LPARAM as_lparam(HWND window) { return reinterpret_cast<LPARAM>(window); }
WPARAM as_wparam(HWND window) { return reinterpret_cast<WPARAM>(window); }

}  // namespace

HWND active_window() { return active; }

HWND focus_window() { return focus; }

void follow_activation(HWND window, WPARAM state) {
  const HWND old = active;
  active = window;
  raise(window);
  if (old != nullptr && old != window) send(old, WM_ACTIVATE, WA_INACTIVE, as_lparam(window));
  // The old window's procedure may have activated another window; this message would then come too
  // late. The other window is given as null when this one was active already.
  if (active == window) send(window, WM_ACTIVATE, state, as_lparam(old == window ? nullptr : old));
}

void activate(HWND window, WPARAM state) {
  follow_activation(window, state);
  // Unless a procedure moved the activation on, the real window takes the keyboard.
  if (active == window && find_window(window) != nullptr && host.activated != nullptr)
    host.activated(window);
}

void make_active(HWND window) {
  if (active != window) activate(window, WA_ACTIVE);
}

void deactivate(HWND window, WPARAM state) {
  if (active == window) active = nullptr;
  send(window, WM_ACTIVATE, state, 0);
  if (focus == window) set_focus(nullptr);
}

void set_focus(HWND window) {
  if (focus == window) return;
  const HWND old = focus;
  focus = window;
  if (old != nullptr) send(old, WM_KILLFOCUS, as_wparam(window), 0);
  // Skipped when the WM_KILLFOCUS above led to another move of the focus.
  if (window != nullptr && focus == window) send(window, WM_SETFOCUS, as_wparam(old), 0);
}

void hand_on_activation(HWND window) {
  if (active == window) {
    HWND next = nullptr;
    for (HWND h : z_order()) {
      const Window* w = find_window(h);
      // The window itself may still be listed and marked visible, so it is passed over by name.
      if (h != window && w != nullptr && w->visible) {
        next = h;
        break;
      }
    }
    if (next != nullptr) {
      activate(next, WA_ACTIVE);
    } else {
      deactivate(window, WA_INACTIVE);
    }
  }
  // The new active window's procedure may not have taken the focus.
  if (focus == window) set_focus(nullptr);
}

HWND key_target() {
  // The handle may outlast its window, so each candidate must still be live.
  if (find_window(focus) != nullptr) return focus;
  if (find_window(active) != nullptr) return active;
  const std::vector<HWND> z = z_order();
  return z.empty() ? nullptr : z.front();
}

void forget_focus() {
  active = nullptr;
  focus = nullptr;
}

}  // namespace model

using namespace model;

HWND WINAPI SetFocus(HWND window) {
  if (const auto fault = enter(Op::SetFocus)) return as_result<HWND>(*fault);
  if (window != nullptr && find_window(window) == nullptr) return nullptr;
  // Read before the activation, whose messages may already move the focus.
  const HWND old = focus;
  // Our windows are top-level: the focus goes to the active window.
  if (window != nullptr) make_active(window);
  // Looked up again, since a procedure run by the activation may have destroyed the window.
  if (window == nullptr || find_window(window) != nullptr) set_focus(window);
  return old;
}

HWND WINAPI SetActiveWindow(HWND window) {
  if (const auto fault = enter(Op::SetActiveWindow)) return as_result<HWND>(*fault);
  if (find_window(window) == nullptr) return nullptr;
  const HWND old = active;
  make_active(window);
  return old;
}

BOOL WINAPI SetForegroundWindow(HWND window) {
  if (const auto fault = enter(Op::SetForegroundWindow)) return as_result<BOOL>(*fault);
  if (find_window(window) == nullptr) return FALSE;
  make_active(window);
  return TRUE;
}
