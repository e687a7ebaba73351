// What a host feeds back into the model: the user's input, as it happens.
// Called only from the host's pump, so that window procedures run inside a
// platform call (model_end_session may come from any host function). Input
// for a window that is not live is dropped.
#pragma once

#include "platform.h"

// A key press: WM_KEYDOWN, or WM_SYSKEYDOWN for a system key (with Alt, or
// F10), posted to the focus window, else the active one, else the topmost.
void model_post_key(UINT virtual_key, bool system);
// The user asks the window to close: WM_CLOSE is posted.
void model_post_close(HWND window);
// A system command such as SC_SCREENSAVE or SC_MONITORPOWER: WM_SYSCOMMAND is posted.
void model_post_syscommand(HWND window, WPARAM command);
// Activation from outside, sent at once: WA_ACTIVE or WA_CLICKACTIVE
// activates the window (the active one hears WA_INACTIVE first); WA_INACTIVE
// ends its activation and focus. A minimised window does not take the focus.
void model_post_activate(HWND window, WORD state, bool minimised);
// The real window gained or lost the keyboard focus: gained activates it
// (WA_ACTIVE) unless it is the active window; lost ends its activation
// (WA_INACTIVE) if it is.
void model_post_focus(HWND window, bool gained, bool minimised);
// The user moved or resized the window (outer rectangle, screen coordinates).
void model_post_move(HWND window, RECT outer);
// Part of the window was uncovered: it gets an update region.
void model_post_expose(HWND window);
// The session ends because the display is gone: every live window hears
// WM_ENDSESSION (TRUE, ENDSESSION_CRITICAL), topmost first, and then the
// process ends at once with status 1, running no exit handler, so that
// nothing calls into the lost display again. The host stops touching it first.
[[noreturn]] void model_end_session();
