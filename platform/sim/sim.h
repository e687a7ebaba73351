/* The headless host "sim" and its test-control API. A test (or an
   application's own test) links the library's sim target, drives input and
   faults from here, and reads back what the windows show. C linkage.
   Misuse of this API (for example an operation name that is no operation,
   a mode of other bits, more than 1024 modes, an alignment of 0) ends the
   program with a message on stderr, so that a slip cannot pass unseen. */
#ifndef TARN_SIM_H
#define TARN_SIM_H

#include <stddef.h>
#include <stdint.h>

#include "platform.h"

#ifdef __cplusplus
extern "C" {
#endif

/* A fresh platform: no classes, windows, objects or queued messages; the
   cursor counter 0; the screen 640 x 480 at 32 bits with the default mode
   list; pitch alignment 4; no faults, no scheduled input, counters at 0.
   Handles from before stay unknown: none is ever given out again. */
void sim_reset(void);

/* The screen and its modes. bits is 8 (palette-indexed), 15, 16, 24 or 32. */
typedef struct sim_mode {
  uint32_t width;
  uint32_t height;
  uint32_t bits;
} sim_mode;

/* Sets the current screen mode, as a mode change does: surfaces are lost,
   windows get update regions and a topmost popup covering the screen is
   resized (its procedure hears WM_SIZE inside this call). */
void sim_set_screen(uint32_t width, uint32_t height, uint32_t bits);
/* The modes EnumDisplayModes reports, in this order (at most 1024). */
void sim_set_modes(const sim_mode* modes, size_t count);
/* The screen and modes a host's real desktop of this size gives the model
   (bits 32 for four bytes a pixel), as the sdl host's start does. */
void sim_use_desktop(uint32_t width, uint32_t height, uint32_t bits);
/* The screen mode now. */
sim_mode sim_current_mode(void);
/* Row pitches of new surfaces are the row's bytes rounded up to this (1 or more). */
void sim_set_pitch_alignment(uint32_t bytes);
/* The screen's density in dots per inch: 96 (100 %) at start, 144 at 150 %;
   0 gives 96 again. GetDeviceCaps gives it to a process that declared
   itself DPI-aware (a system-aware one the density of its declaration), 96
   to one that did not. Where it changes and the process is aware of each
   screen's own density, every top-level window hears WM_DPICHANGED inside
   this call (its procedure runs here). */
void sim_set_dpi(uint32_t dpi);
/* The name of the call that declared the process's DPI awareness
   ("SetProcessDpiAwarenessContext", "SetProcessDpiAwareness",
   "SetProcessDPIAware"), null while none has. */
const char* sim_dpi_awareness(void);
/* The screen's refreshes a second, 60 at start (0 gives 60 again; more than
   1000 is misuse): refresh
   n begins when the clock first reads n / hz seconds or more, and
   WaitForVerticalBlank moves the clock on to the next one. */
void sim_set_refresh(uint32_t hz);
/* Loses the memory of every surface, as a mode change does. */
void sim_lose_surfaces(void);

/* Faults. Operations are named as called: "CreateWindowExA",
   "DirectDrawCreate", "IDirectDraw::CreateSurface", "IDirectDrawSurface::Lock"
   and so on. A failing call returns result (converted to the operation's
   return type: null for the window calls, an HRESULT for DirectDraw) and does
   nothing else. */

/* The nth next call (1 for the next one) of the operation fails. */
void sim_fail(const char* operation, int nth, intptr_t result);
/* The kth platform call from now (1 for the next one), whatever operation, fails. */
void sim_fail_call(uint64_t k, intptr_t result);
/* Every platform call made since the reset. */
uint64_t sim_call_count(void);
/* The calls of one operation since the reset. */
uint64_t sim_calls_of(const char* operation);
/* The name of the ith operation (0 for the first), as sim_fail takes it, or
   null past the last: every operation the platform counts. */
const char* sim_operation(size_t i);
/* Recording: while on, the operation of every platform call is kept, so that
   a test can see which operation its kth call was. Off at reset, which also
   forgets what was kept. */
void sim_record_calls(int on);
/* The name of the nth recorded call (1 for the first), or null past the last. */
const char* sim_recorded_call(uint64_t n);

/* Input. due says when it arrives: SIM_NOW, after n presented frames (a
   frame being counted at every Lock attempt on an off-screen surface,
   released or not), or SIM_AT_NEXT_WAIT (when WaitMessage is next called
   with nothing to retrieve). Input arrives inside the next PeekMessageA or
   WaitMessage once it is due, never inside the call that schedules it. A
   WaitMessage with nothing to retrieve and no input due ends the program
   with a message on stderr: it would wait for ever. */
typedef uint32_t sim_due;
#define SIM_NOW 0u
#define SIM_AT_NEXT_WAIT 0xFFFFFFFFu

/* A key press (WM_KEYDOWN, or WM_SYSKEYDOWN when system is non-zero) to the
   focus window, or, with none, to the active or topmost window. */
void sim_key(uint32_t virtual_key, int system, sim_due due);
/* The same press repeated while the key is held (KF_REPEAT set). */
void sim_key_repeat(uint32_t virtual_key, int system, sim_due due);
/* A key release (WM_KEYUP, or WM_SYSKEYUP when system is non-zero), to the
   window a press goes to. */
void sim_key_up(uint32_t virtual_key, int system, sim_due due);
/* A character typed, a Unicode code point, to the window a press goes to:
   WM_CHAR with its UTF-16 unit, or two with a surrogate pair beyond 0xFFFF
   (a surrogate given alone comes alone; a value beyond 0x10FFFF as U+FFFD).
   PeekMessageA hands each unit out as its code page's byte: the unit up to
   255, '?' for any other. Key presses make their own characters too,
   through TranslateMessage. */
void sim_char(uint32_t code_point, sim_due due);
/* The pointer moves to (x, y) in the window's client coordinates
   (WM_MOUSEMOVE, with the buttons held). */
void sim_mouse_move(HWND window, int x, int y, sim_due due);
/* The pointer leaves the window for none of ours (WM_MOUSELEAVE, if it asked). */
void sim_mouse_leave(HWND window, sim_due due);
/* A button (1 left, 2 right, 3 middle, 4 and 5 the side buttons X1 and X2)
   pressed (down non-zero) or released
   at (x, y) in the window's client coordinates. Another button ends the
   program with a message. */
void sim_mouse_button(HWND window, int button, int down, int x, int y, sim_due due);
/* The wheel turns by notches (positive away from the user) with the pointer
   at (x, y) in the window's client coordinates (WM_MOUSEWHEEL). */
void sim_wheel(HWND window, int notches, int x, int y, sim_due due);
/* The horizontal wheel turns by notches (positive to the right), as sim_wheel
   (WM_MOUSEHWHEEL). */
void sim_hwheel(HWND window, int notches, int x, int y, sim_due due);
/* Files or folders dropped on the window, their paths in UTF-8 (copied):
   WM_DROPFILES where it accepts files (DragAcceptFiles). */
void sim_drop(HWND window, const char* const* paths, size_t count, sim_due due);
/* The window's big icon as it was set (WM_SETICON), 0xAARRGGBB row by row
   (alpha 0 where its mask leaves the pixel out), into out up to capacity;
   returns w * h, 0 (w and h 0) for a window with the default icon. */
size_t sim_window_icon(HWND window, uint32_t* out, size_t capacity, int* w, int* h);
/* The bitmaps and icons made and not yet deleted or destroyed. */
size_t sim_gdi_objects(void);
/* The drops posted and not yet let go (DragFinish). */
size_t sim_drops(void);
/* The user asks the window to close (WM_CLOSE). */
void sim_close(HWND window, sim_due due);
/* Activation from outside: WA_ACTIVE, WA_CLICKACTIVE or WA_INACTIVE, with
   minimised non-zero for a minimised window. */
void sim_activate(HWND window, int state, int minimised, sim_due due);
/* A WM_SYSCOMMAND such as SC_SCREENSAVE | 3. */
void sim_syscommand(HWND window, WPARAM command, sim_due due);
/* The user moves or resizes the window (outer rectangle). An outer size no
   larger than the frame leaves an empty client area, as minimising does. */
void sim_move(HWND window, int x, int y, int width, int height, sim_due due);
/* Part of the window is uncovered: it gets an update region (WM_PAINT). */
void sim_expose(HWND window, sim_due due);
/* The real desktop takes a new size, as a browser's viewport resized: the
   modes become the usual sizes that fit on it; the screen becomes it unless
   a program set a mode (then its end gives the desktop back at that size),
   and windows beyond the new screen move back onto it. */
void sim_resize_desktop(uint32_t width, uint32_t height, sim_due due);

/* A console control event (CTRL_C_EVENT for an interrupt, ...): the
   handlers of SetConsoleCtrlHandler are called, the last registered first,
   until one returns TRUE (which keeps the process for CTRL_C_EVENT and
   CTRL_BREAK_EVENT only); otherwise the process ends with status 0x3A, its
   exit handlers run. The handlers run here inside the platform call where
   the event is due, where the real platform runs them on a thread of their
   own. */
void sim_console_event(DWORD event, sim_due due);

/* The display is lost: every live window hears WM_ENDSESSION, then the
   process ends with status 1 (no exit handler runs). For death tests. */
void sim_end_session(sim_due due);

/* Time on sim is virtual: QueryPerformanceCounter counts microseconds
   (QueryPerformanceFrequency gives 1000000) from 0 at the reset, and only
   Sleep and this call move it. */
void sim_advance_clock(uint64_t microseconds);

/* Frames presented so far (Lock attempts on off-screen surfaces). */
uint64_t sim_frames(void);

/* Read-back. */

typedef struct sim_window {
  HWND hwnd;
  DWORD style;
  DWORD ex_style;
  RECT rect;   /* outer rectangle, screen coordinates */
  RECT client; /* client area, screen coordinates */
  char title[64];
  int visible;
} sim_window;

/* The live windows, topmost first; returns how many there are. */
size_t sim_windows(sim_window* out, size_t capacity);
/* What the window's client area shows, as 0x00RRGGBB, row by row; returns
   the pixels written (w * h, at most capacity), 0 (w and h 0) for an unknown
   window or one never drawn into. */
size_t sim_window_rgb(HWND window, uint32_t* out, size_t capacity, int* w, int* h);
/* The same in the screen's format when it was drawn: bytes_per_pixel bytes a
   pixel, rows without gaps; returns the bytes written. */
size_t sim_window_raw(HWND window, void* out, size_t capacity, int* bytes_per_pixel);
/* The cursor display counter (visible while 0 or more). */
int sim_cursor_count(void);
/* 1 when the cursor shows: the counter is 0 or more and a shape is set
   (SetCursor with null hides it; a move over a window lets it choose, the
   pointer over none of ours gives the arrow). */
int sim_cursor_shown(void);
/* The number of the system cursor SetCursor set last (32512 the arrow,
   32513 the I-beam, ...: the IDC_ values), 0 for none. */
int sim_cursor_shape(void);
/* Another program puts the text (UTF-8) on the clipboard, at once; null
   empties it. */
void sim_set_clipboard(const char* utf8);
/* The clipboard's text as UTF-8 into out, NUL-terminated and cut to fit
   capacity (0: nothing written); its whole length in bytes, or -1 when it
   holds no text. */
long sim_clipboard(char* out, size_t capacity);
/* The global memory blocks live now (GlobalAlloc's, and the one
   GetClipboardData gave last). */
size_t sim_memory_blocks(void);

/* What the platform holds now: live windows, DirectDraw objects, surfaces and
   clippers (the model keeps a record of nothing else: a destroyed or released
   one is gone), and whether an object holds the exclusive level. */
typedef struct sim_census {
  size_t windows;
  size_t objects;
  size_t surfaces;
  size_t clippers;
  int exclusive;
} sim_census;
sim_census sim_take_census(void);
/* The bytes of pixels the model holds: the memory of every live surface and
   the picture of every live window. 0 after sim_reset. */
size_t sim_pixel_bytes(void);

/* Called with each picture a window shows (after each Blt into it), as 0x00RRGGBB. */
typedef void (*sim_present_hook)(HWND window, const uint32_t* rgb, int w, int h, void* context);
void sim_set_present_hook(sim_present_hook hook, void* context);

#ifdef __cplusplus
}
#endif

#endif /* TARN_SIM_H */
