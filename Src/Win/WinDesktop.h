// The back end's part of the desktop around a display's window: its place
// and the event of its moves, its icon, files dropped on it, the pointer's
// shape (WinDesktop.cpp).
#pragma once

#include <stdint.h>

#include "Win.h"

extern "C" {

// Moves d's own window so that its client area's top-left corner lies at (x,
// y) on the screen: 0, or -1 when d has no live window, the point lies
// beyond 16-bit coordinates (the window system's messages carry no more),
// or the platform refused.
int32_t* ddraw_set_window_pos(const wrDisplay* d, int32_t x, int32_t y);
// The client area's top-left corner of d's own window on the screen: 0, or
// -1 when it has no live window.
int32_t* ddraw_window_pos(const wrDisplay* d, int32_t* x, int32_t* y);
// WM_MOVE of record w's window, its client area's corner packed in point: a
// MOVE event of w's display when w is the display's own window and the
// corner is not where its events last gave it.
void ddraw_move_event(ddraw_window* w, LPARAM point);
// d's own window's icon from the frame's pixels (at most 256 x 256), or the
// default for null; the icon it had is destroyed: 0, or -1 when d has no
// live window, the frame is larger, or the platform refused.
int32_t* ddraw_set_icon(const wrDisplay* d, const wrFrame* icon);
// WM_DROPFILES of record w's window: a DROP event of w's display for each
// file's path (UTF-8); the drop is let go whatever w is.
void ddraw_drop_event(ddraw_window* w, HDROP drop);
// The window messages taken in, d's own window's cursor is the system's of
// WR_CURSOR_* shape, set at once while the pointer is over it and the
// cursor shown: 0, or -1 when d has no live window, the shape is none of
// those, or the platform has no such cursor.
int32_t* ddraw_set_cursor(const wrDisplay* d, int32_t shape);
// The cursor record w shows over its client area: its own shape's, or the arrow.
HCURSOR ddraw_cursor_of(const ddraw_window* w);

}  // extern "C"
