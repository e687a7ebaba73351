// Activation and keyboard focus, and their messages.
#pragma once

#include "platform.h"

namespace model {

HWND active_window();
HWND focus_window();
// The window activation moves to, and how (WA_ACTIVE or WA_CLICKACTIVE, with
// a minimised state in the high word): WM_ACTIVATE WA_INACTIVE to the window
// that was active, then WM_ACTIVATE to this one, which is raised. Sent even
// when the window is active already. Then the host gives the real window the
// keyboard (host.activated).
void activate(HWND window, WPARAM state);
// The same for an activation the host reported, without asking the host:
// its real window has the keyboard already, and asking again would answer
// each late report with a change of its own.
void follow_activation(HWND window, WPARAM state);
// Activates the window unless it is active already (then no message).
void make_active(HWND window);
// Activation ends from outside: WM_ACTIVATE with state (WA_INACTIVE, maybe
// minimised), and the window loses the focus if it has it.
void deactivate(HWND window, WPARAM state);
// Moves the focus: WM_KILLFOCUS to the window that had it, WM_SETFOCUS to
// this one (or none); nothing when it has it already.
void set_focus(HWND window);
// The window is gone or hidden: activation passes to the topmost visible
// window of ours, and the focus with it.
void hand_on_activation(HWND window);
// Where a key goes: the focus window, else the active window, else the
// topmost window; null when there is no window.
HWND key_target();
void forget_focus();

}  // namespace model
