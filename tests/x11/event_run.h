// Input sent to the event echo program in a real X server, and what arrived.
#pragma once

#include <string>
#include <vector>

namespace tarn_test {

// Runs the program (its command line) in the working directory, sends keys
// with a modifier, typed text, a click, both wheels, the side buttons, the
// navigation, keypad and punctuation keys with xdotool, then
// Escape, and checks the events it wrote, with gtest's checks.
void run_event_echo(const std::vector<std::string>& command, double start_seconds);
// The pointer moved into the echo's window and out to the screen's far
// corner, where no window is: a move, then the leave.
void run_leave_echo(const std::vector<std::string>& command, double start_seconds);
// The same with two displays, the second's window destroyed by another X
// client: a close request to the second display, which the echo keeps and
// shows frames on until Escape, with nothing on its standard error.
void run_destroyed_echo(const std::vector<std::string>& command, double start_seconds);
// Starts the echo, ends it with Escape and checks the dots per inch it read.
void run_dpi_echo(const std::vector<std::string>& command, double start_seconds, unsigned dpi);
// The same with a German layout: characters typed with AltGr arrive as
// text, and a key pressed with Left Alt brings none.
void run_altgr_echo(const std::vector<std::string>& command, double start_seconds);
// The same with two displays: the wheel and a click over the first, made
// first and so not active, then keys typed without giving any window the
// focus, which the click gave the first.
void run_event_echo_on_two_displays(const std::vector<std::string>& command, double start_seconds);
// The echo's display put at (200, 150) on the desktop with its key: the
// drawing area is there as the X server has it, and a MOVE event says so;
// where moves_from_outside, the X window moved by another client is a MOVE
// event too.
void run_position_echo(const std::vector<std::string>& command, double start_seconds,
                       bool moves_from_outside);
// Each pointer's shape given in turn to the echo's display, with the pointer
// over it: the X server's cursor is another for each; their looks, in the
// order of WR_CURSOR_*.
std::vector<std::string> run_cursor_echo(const std::vector<std::string>& command,
                                         double start_seconds);
// Text copied by the echo is what another X client (xclip) pastes, and
// what xclip copies the echo pastes, each in UTF-8 beyond ASCII.
void run_clipboard_echo(const std::vector<std::string>& command, double start_seconds);
// The echo's frames kept in shape: a click on the bar above the picture is
// outside the frame (-1, -1), one in the middle inside.
void run_scaling_echo(const std::vector<std::string>& command, double start_seconds);
// The echo's display fullscreen at the desktop's own mode with its key: the
// drawing area is the screen's size, the screen keeps its size, and back.
void run_desktop_fullscreen_echo(const std::vector<std::string>& command, double start_seconds,
                                 int screen_width, int screen_height);
// Files dropped on the echo's window as a file manager drops them (XDND):
// a DROP event each, with the path as the program's platform names it
// (expected, in order).
void run_drop_echo(const std::vector<std::string>& command, double start_seconds,
                   const std::vector<std::string>& paths, const std::vector<std::string>& expected);
// The echo's display given an icon with its key: the X window's
// _NET_WM_ICON is its width, height and pixels as 0xAARRGGBB, opaque.
void run_icon_echo(const std::vector<std::string>& command, double start_seconds);
// The same with one display switched to fullscreen and back with its keys,
// then keys typed without giving any window the focus.
void run_event_echo_through_fullscreen(const std::vector<std::string>& command,
                                       double start_seconds);

}  // namespace tarn_test
