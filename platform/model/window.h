// Windows: their records, metrics, placement, z-order, visibility and update
// regions. Handles are ids in pointer form, never reused; a destroyed
// window's record goes, with its title and picture.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/blit.h"
#include "platform.h"

namespace model {

struct Window {
  WNDPROC proc;
  bool unicode;  // its class's: the procedure hears characters as UTF-16
  HCURSOR cursor;  // its class's
  DWORD style;
  DWORD ex_style;
  RECT rect;  // outer rectangle, screen coordinates
  std::string title;
  bool visible = false;
  bool needs_paint = false;  // the update region: the whole client area, or none
  bool destroying = false;   // between WM_DESTROY and the end of DestroyWindow
  std::optional<Picture> picture = std::nullopt;  // what blits drew; none before the first
};

// A live window (destroying ones included), or null for any other handle.
Window* find_window(HWND window);
// The client area in screen coordinates.
RECT client_on_screen(const Window& w);
// The outer rectangle of a window of that style whose client area is client
// (in the same coordinates): the frame's metrics added.
RECT outer_of_client(RECT client, DWORD style, DWORD ex_style);
// The client area's size: {0, 0, width, height}.
RECT client_rect(const Window& w);
// The live windows, topmost first. A copy: procedures may change the order.
std::vector<HWND> z_order();
// Puts the window at the top of its band (topmost windows above the others).
void raise(HWND window);
// The window's update region becomes its whole client area (none while that is empty).
void invalidate(HWND window);
// The window takes a new outer rectangle, gets an update region and hears
// WM_SIZE and WM_MOVE for what changed.
void move_window(HWND window, RECT outer);
// WM_DESTROY, then the window is gone with its queued messages, and its
// activation passes on. False when the window is not live or already going.
bool destroy_window(HWND window);
// A topmost popup covering the screen rectangle: how a program shows fullscreen.
bool fullscreen_on(const Window& w, const RECT& screen);
// After a mode change: a topmost popup that covered the old screen covers
// the new one, and every window gets an update region.
void screen_changed(RECT old_screen, RECT new_screen);
// Closes every window in the host without a message, and starts the default
// placement over.
void close_all_windows();
// The window records held (the live windows), and the bytes of their pictures.
size_t window_count();
size_t picture_bytes();

}  // namespace model
