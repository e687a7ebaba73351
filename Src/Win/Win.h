// The DirectDraw back end: the window records and their registry, the window
// procedure and pump, the blit, the keys, window creation and teardown,
// presentation and the fullscreen switch.
#pragma once

#include <stdint.h>

#include "Display.h"
#include "Frames.h"
#include "List.h"
#include "platform.h"

extern "C" {

// One window with its DirectDraw objects. A display's record lives as long
// as its display: a destroyed window's record only turns inactive, and goes
// when wrFreeDisplay frees the display.
typedef struct ddraw_window {
  IDirectDraw* dd;
  IDirectDrawSurface* primary;
  IDirectDrawSurface* back; /* width x height, what frames are converted into */
  IDirectDrawClipper* clipper;
  HWND hwnd;
  char class_name[12]; /* the record's documented layout; written, read by no operation */
  HINSTANCE hinstance; /* the record's documented layout; written, read by no operation */
  uint32_t width;
  uint32_t height;
  uint32_t pitch;         /* width * (bpp / 8): the record's documented layout; read by no operation
                             (a frame is converted at the pitch each Lock gives) */
  uint32_t bpp;           /* 15, 16, 24 or 32 */
  int32_t active;         /* 1 until the window is destroyed */
  const wrDisplay* owner; /* the display the record was made for */
  struct ddraw_window* next_remnant; /* in the list of failed set-ups */
  uint32_t frame_width;              /* the last frame shown through the back surface; 0 none */
  uint32_t frame_height;
  int32_t mouse_x; /* the pointer's last place in the client area, -1 when unknown */
  int32_t mouse_y;
  uint32_t buttons;        /* the mouse buttons the last mouse message held, as wrEvent.buttons */
  uint32_t reported_width; /* a display's own record: the drawing area its events last gave,
                              UINT32_MAX before one */
  uint32_t reported_height;
  int32_t ending; /* 1 from the start of its teardown: its window's size is no display's now */
  int32_t cursor_hidden; /* 1 when the cursor is hidden over its client area */
  int32_t pointer_in;    /* 1 from a move over its window until WM_MOUSELEAVE, which it asked for */
  int32_t follows_client; /* 1 for a window made to its drawing area's size (wrNewWindow): its
                             back surface takes the client area's size before each frame */
  int32_t client_resized; /* 1 when the client area may have changed size since the last look */
  int32_t vsync;          /* 1 when its display's presents wait for the screen's refresh */
  int32_t moved_x;        /* a display's own record: the client area's corner its events last gave,
                             INT32_MIN before one */
  int32_t moved_y;
  HCURSOR cursor;     /* the cursor over its client area; null: the window class's arrow */
  int32_t scaling;    /* a display's own record: how its frames fit, WR_SCALE_* (0 stretched) */
  int32_t at_desktop; /* the fullscreen record: 1 at the desktop's own mode, its cursor kept */
  HICON icon;         /* a display's own record: the icon it made for its window, or null */
} ddraw_window;

// The window registry: the records of the displays' windows, in order of
// creation, each until its display is freed. A display's window index is the
// number of windows made before it: never reused.
extern wlist* ddraw_windows;
extern ddraw_window* full_win;       // the fullscreen window while one exists
extern ddraw_window* full_orig_win;  // the registry record of the display shown fullscreen
extern int32_t last_key;             // the pending key code, 0 when none
extern int32_t destroying;           // 1 while ddraw_destroy_window destroys a window

// The class name of every back-end window.
extern const char ddraw_class_name[];

// 0 when the window class is registered (now or before), 1 on failure.
int ddraw_register_class(void);
// Declares the process aware of each screen's own density, by the newest of
// the platform's calls for it that exists (WinDpi.cpp); nothing where none
// does, or the program declared its own first.
void ddraw_declare_dpi_awareness(void);
LRESULT CALLBACK ddraw_window_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Dispatches every pending message of the window, or of all windows for null.
void ddraw_pump_messages(HWND hwnd);
// Stretches the record's back surface onto its window's client area.
void ddraw_blit_window(ddraw_window* w);
// The key code of a virtual key: the pending key cell's, and key events'.
int32_t ddraw_key_code(WPARAM key);
int32_t* ddraw_last_key(void);
void ddraw_flush_key(void);
// Waits until a key code is pending; 9999 at once when no display window is live.
int32_t* ddraw_wait_key(void);
// The registry record of display d, or null when d has none (a failed creation).
ddraw_window* ddraw_display_window(const wrDisplay* d);
// Puts the record last in the registry: the display's window index, or
// WLIST_NO_INDEX when memory ran out.
uint32_t ddraw_list_window(ddraw_window* w);
// Takes the record out of the registry and releases it.
void ddraw_forget_window(ddraw_window* w);

// Whether frames can be converted into this format: RGB at a depth that has a converter.
int ddraw_drawable_format(const DDPIXELFORMAT* format);

// Makes the surfaces of made->dd for made->hwnd, in this order, into made: a
// primary clipped to the window and an off-screen back surface of width x
// height in the screen's format, whose bits it checks. 0, or 1 with the error
// state set; what was made stays. With name_back_failure a failed back
// surface also logs the result's name.
int ddraw_create_surfaces(ddraw_window* made, uint32_t width, uint32_t height,
                          int name_back_failure);
// A record that follows its client area (follows_client) and whose client
// area changed size gets a back surface of the new size, in place of the
// old; one that cannot be made (an empty client area, no memory, no
// drawable format) leaves the old one, onto which frames are scaled as before.
void ddraw_follow_client_area(ddraw_window* w);
// A new record of what made holds, for the window made for display owner
// with a back surface of width x height; null with the error state set when
// memory ran out.
ddraw_window* ddraw_new_window(const wrDisplay* owner, const ddraw_window* made,
                               HINSTANCE hinstance, uint32_t width, uint32_t height);
// A copy of what a failed set-up made (made.hwnd, .dd and the surfaces), kept
// for owner until its teardown; with no memory for the copy, torn down now
// (then null).
ddraw_window* ddraw_keep_remnant(const wrDisplay* owner, ddraw_window* made);
// The kept record of a failed display set-up whose window is hwnd, or null.
ddraw_window* ddraw_remnant_with_window(HWND hwnd);
// Whether a failed display set-up is kept: each has its window.
int ddraw_any_remnant(void);
// Tears down and releases a record kept by ddraw_keep_remnant; null is nothing.
void ddraw_drop_remnant(ddraw_window* remnant);
// A failed platform step: sets code 200 and the text, in the order named; returns 1.
int ddraw_fail_code_first(const char* text);
int ddraw_fail_text_first(const char* text);

// Windowed display: 0 on success, 1 with the error state set.
int ddraw_window_display_init(wrDisplay* d, uint32_t width, uint32_t height, const char* title);
// The same for a window whose client area is width x height, of the frame
// the WR_WINDOW_* flags ask for.
int ddraw_window_new_display(wrDisplay* d, uint32_t width, uint32_t height, const char* title,
                             uint32_t flags);
// The window handle that shows d: the fullscreen window's while one exists.
HWND ddraw_display_hwnd(const wrDisplay* d);
int ddraw_destroy_window(ddraw_window* w);
int ddraw_free_display(wrDisplay* d);

// Presents one frame on d; always 0.
int ddraw_display_show(const wrDisplay* d, wr_pixbuffer buffer);
// Whether d's presents wait for the screen's refresh from now on (on, and
// the platform's wait works): 1 or 0; -1 when it has no live window.
int32_t* ddraw_set_vsync(const wrDisplay* d, int on);

// The fullscreen switch: 0 on success, 1 with the error state set. At the
// desktop (non-zero), no mode is set: the window covers the screen as it is.
int ddraw_full_display_init(wrDisplay* d, uint32_t width, uint32_t height, const char* title,
                            int at_desktop);
int ddraw_full_display_reset(void);
HRESULT WINAPI enum_f(LPDDSURFACEDESC desc, LPVOID context);
extern wrDisplay* full_display;  // the display of the last switch, until a reset
// What a failed switch left, while its window is hwnd; null otherwise.
ddraw_window* ddraw_failed_switch_with_window(HWND hwnd);
// Gives the screen's own mode back while a mode the switch set stands,
// touching no record: for the platform's notices that the process ends
// (console control events, the session's end), on any thread.
void ddraw_give_back_mode(void);
// Sets the switch's mode again when a console control event gave it back
// and the process went on; on the application's thread.
void ddraw_take_mode_again(void);
// Ends fullscreen for good: the fullscreen window, or what a failed switch
// left, is given back, and a new switch can start.
void ddraw_end_fullscreen(void);

// A code point as NUL-terminated UTF-8, at most 5 bytes.
void ddraw_put_utf8(uint32_t c, char* text);
// The window of a live display, or null when none has one: the owner the
// platform wants for what belongs to the program, not a window.
HWND ddraw_any_window(void);
// A new event of the type for record w's display, its point outside (-1, -1).
wrEvent ddraw_event_of(const ddraw_window& w, int type);
// Events: the window procedure's part. Each turns a message of record w's
// window into an event of w's display, if w is not null.
void ddraw_key_event(ddraw_window* w, UINT message, WPARAM key, LPARAM flags);
// A WM_CHAR's UTF-16 unit, of window hwnd: the two halves of a surrogate
// pair make one character; a half without its other is dropped.
void ddraw_char_event(ddraw_window* w, HWND hwnd, WPARAM unit);
void ddraw_mouse_event(ddraw_window* w, UINT message, WPARAM keys, LPARAM point);
// WM_MOUSEWHEEL or WM_MOUSEHWHEEL.
void ddraw_wheel_event(ddraw_window* w, UINT message, WPARAM rotation, LPARAM point);
void ddraw_size_event(ddraw_window* w);
void ddraw_close_event(ddraw_window* w);
// Activation of hwnd, a display's window or not yet one (its record is made
// after its activation came).
void ddraw_focus_event(HWND hwnd, WPARAM state);
void ddraw_leave_event(ddraw_window* w);
// WM_DPICHANGED: the screen's density is now dpi; the window keeps its size.
void ddraw_dpi_event(ddraw_window* w, uint32_t dpi);
// The record w names its window from now on: when that window is the active
// one, w's display gains the focus, which came before the record could say so.
void ddraw_window_listed(ddraw_window* w);
// A RESIZE of display d when its drawing area is not what its events last
// gave: the record showing it changed, or its window's size did.
void ddraw_report_size(const wrDisplay* d);
// The record whose window is hwnd: the fullscreen one, an active one of the
// registry, or that of a display whose set-up failed after its window was
// made (a display still); null for none.
ddraw_window* ddraw_record_of(HWND hwnd);
// The record that shows display d now: the fullscreen one while d is shown
// so, else its own active one; null for none.
ddraw_window* ddraw_showing_record(const wrDisplay* d);
// The mouse buttons held over d, its position in frame pixels into x and y.
uint32_t ddraw_mouse(const wrDisplay* d, int32_t* x, int32_t* y);
// Pumps, then moves the oldest event into event: 1, or 0 for none. The wait
// returns 0 at once when no display window is live.
int32_t* ddraw_next_event(wrEvent* event);
int32_t* ddraw_wait_event(wrEvent* event);
// Pumps, then 1 while the key of virtual-key code vk is held, else 0.
int32_t* ddraw_key_down(uint32_t vk);
// The display's drawing area: 0, or -1 when it has no live window.
int32_t* ddraw_display_size(const wrDisplay* d, uint32_t* width, uint32_t* height);
int32_t* ddraw_set_title(const wrDisplay* d, const char* title);
// Shows or hides the cursor over the display's window, the window messages
// taken in first: 0, or -1 when it has no live window.
int32_t* ddraw_show_cursor(const wrDisplay* d, int shown);
// The dots per inch of the screen that shows the display; 0 when it has no
// live window.
int32_t* ddraw_display_dpi(const wrDisplay* d);
// Microseconds since the first call; sleeping to the next slot of fps a second.
const uint64_t* ddraw_ticks(void);
void ddraw_pace(uint32_t fps);

// The back end as a new process finds it, for a platform that started afresh
// (sim_reset) and took every window and object away without a message: the
// records are let go without a platform call, and the next window registers
// the class again. Each part restarts its own: the fullscreen switch, the
// failed set-ups, the keys held and the clock.
void ddraw_restart(void);
void ddraw_restart_fullscreen(void);
void ddraw_restart_displays(void);
void ddraw_restart_events(void);

// The name of a DirectDraw result code; "unknown error" for any other.
const char* ddraw_error_name(uint32_t code);

}  // extern "C"
