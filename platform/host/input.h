// What a host feeds back into the model: the user's input, as it happens.
// Called only from the host's pump, so that window procedures run inside a
// platform call (model_end_session may come from any host function). Input
// for a window that is not live is dropped.
#pragma once

#include <stdint.h>

#include "platform.h"

// A key press: WM_KEYDOWN, or WM_SYSKEYDOWN for a system key (with Alt, or
// F10), posted to the focus window, else the active one, else the topmost.
// A repeat (the key held down) has KF_REPEAT set.
void model_post_key(UINT virtual_key, bool system, bool repeat = false);
// A key release: WM_KEYUP, or WM_SYSKEYUP for a system key, to the same
// window a press goes to.
void model_post_key_up(UINT virtual_key, bool system);
// A character typed, as a Unicode code point: WM_CHAR to the window a key
// press goes to, its UTF-16 unit, or a surrogate pair (two messages) beyond
// 0xFFFF; a surrogate given alone arrives alone, a value beyond 0x10FFFF as
// U+FFFD. The narrow (A) functions hand out each unit as its code page's
// byte: the unit itself up to 255, '?' for any other.
void model_post_char(uint32_t code_point);
// The pointer moved to (x, y) in the window's client coordinates (outside the
// client area too, while a button is held): WM_SETCURSOR is sent (the window
// sets the cursor's shape), then WM_MOUSEMOVE posted with the buttons the
// model holds down (MK_LBUTTON, MK_RBUTTON, MK_MBUTTON, MK_XBUTTON1,
// MK_XBUTTON2). A window that asked
// for WM_MOUSELEAVE and is left for this one hears it first.
void model_post_mouse_move(HWND window, int x, int y);
// The pointer left the window for none of ours: WM_MOUSELEAVE if it asked
// (TrackMouseEvent), and the desktop's arrow cursor.
void model_post_mouse_leave(HWND window);
// A button (1 left, 2 right, 3 middle, 4 and 5 the side buttons X1 and X2)
// pressed or released at (x, y) in the window's client coordinates:
// WM_LBUTTONDOWN ... WM_MBUTTONUP, or WM_XBUTTONDOWN and WM_XBUTTONUP with
// XBUTTON1 or XBUTTON2 in wParam's high word, with the buttons held after
// it. Another button is dropped. A press on a window that
// is not active is first WM_MOUSEACTIVATE (sent at once); as the answer says,
// the window is activated (WA_CLICKACTIVE, then the focus) and the press kept.
void model_post_mouse_button(HWND window, int button, bool down, int x, int y);
// The wheel turned by notches (positive away from the user) with the pointer
// at (x, y) in the window's client coordinates: WM_MOUSEWHEEL to that window,
// whichever has the focus, its rotation notches * WHEEL_DELTA (as many as 16
// bits hold) and its point in screen coordinates. No notches: no message.
// The horizontal wheel (positive to the right) the same as WM_MOUSEHWHEEL.
void model_post_wheel(HWND window, int notches, int x, int y, bool horizontal = false);
// Files or folders dropped on the window, their paths in UTF-8: where it
// accepts files (DragAcceptFiles), WM_DROPFILES is posted with a drop of
// those names (as UTF-16); else nothing.
void model_post_drop(HWND window, const char* const* paths, size_t count);
// The user asks the window to close: WM_CLOSE is posted.
void model_post_close(HWND window);
// A system command such as SC_SCREENSAVE or SC_MONITORPOWER: WM_SYSCOMMAND is posted.
void model_post_syscommand(HWND window, WPARAM command);
// Activation from outside, sent at once: WA_ACTIVE or WA_CLICKACTIVE
// activates the window (the active one hears WA_INACTIVE first); WA_INACTIVE
// ends its activation and focus. A minimised window does not take the focus.
// The host is not asked to give the window the keyboard: the change is its own.
void model_post_activate(HWND window, WORD state, bool minimised);
// The real window gained or lost the keyboard focus: gained activates it
// (WA_ACTIVE) unless it is the active window; lost ends its activation
// (WA_INACTIVE) if it is.
void model_post_focus(HWND window, bool gained, bool minimised);
// The user moved or resized the window (outer rectangle, screen coordinates).
void model_post_move(HWND window, RECT outer);
// Part of the window was uncovered: it gets an update region.
void model_post_expose(HWND window);
// The density of the screen that shows the windows changed, in dots per
// inch: WM_DPICHANGED is sent to each top-level window if the process is
// aware of each screen's density (a host has one screen: the model's).
void model_post_dpi(uint32_t dpi);
// The real desktop took a new size (a browser's viewport resized): its modes
// are the usual sizes that fit on it. Where a program set a mode, that mode
// stays, and the desktop at its new size is what its end gives back; else
// the screen becomes the desktop, as a mode change (a topmost popup that
// covered the screen covers the new one), and a window beyond the new
// screen's right or bottom edge moves back onto it, whole where it fits.
// A zero size changes nothing.
void model_desktop_changed(uint32_t width, uint32_t height);
// A console control event (CTRL_C_EVENT ... CTRL_SHUTDOWN_EVENT): the
// handlers of SetConsoleCtrlHandler are called, the last registered first,
// until one returns TRUE; where none does, or for an event other than
// CTRL_C_EVENT and CTRL_BREAK_EVENT, the process ends as by ExitProcess:
// exit handlers run (so the platform's end gives back what the program
// left), and the status is STATUS_CONTROL_C_EXIT's low byte, 0x3A.
void model_console_event(DWORD event);
// The session ends because the display is gone: every live window hears
// WM_ENDSESSION (TRUE, ENDSESSION_CRITICAL), topmost first, and then the
// process ends at once with status 1, running no exit handler, so that
// nothing calls into the lost display again. The host stops touching it first.
[[noreturn]] void model_end_session();
