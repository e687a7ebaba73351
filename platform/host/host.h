// The seam between the platform model and the host that shows it. One host
// per library target (sim, sdl, web): linking chooses the table. A host sees this
// header and input.h and nothing else of the model (its build target gets no
// other include path); it calls back into the model only through the
// model_post_* functions of input.h and the drawing helper below, and it
// never decides what a message means.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "platform.h"

// The real desktop a host shows on: its size, and its pixels in the model's
// terms (32 for four bytes a pixel, 0x00RRGGBB; 16, 15 or 24).
struct HostDesktop {
  uint32_t width;
  uint32_t height;
  uint32_t bits;
  // The host reports the printable text typed without Alt itself
  // (model_post_char): TranslateMessage then makes no printable WM_CHAR of
  // a key press, which would come twice, only the control characters
  // (Backspace, Tab, Enter, Escape) and WM_SYSCHAR.
  bool reports_text;
  // Its dots per inch; 0 for 96, 100 %.
  uint32_t dpi;
  // Its refreshes a second; 0 for 60.
  uint32_t refresh;
};

// A model window as the host must show it, taken when it opens or changes.
struct HostWindow {
  const char* title;  // valid during the call only
  RECT outer;         // screen coordinates
  RECT client;        // the client area, screen coordinates; may be empty
  DWORD style;
  DWORD ex_style;
  bool visible;
  bool fullscreen;  // a topmost popup covering the screen
};

// A picture in memory: height rows of width pixels, pitch bytes apart, low
// byte first. bits 8 (grey levels: no palette is modelled), 15
// (0RRRRRGG GGGBBBBB), 16 (RRRRRGGG GGGBBBBB), 24 (blue, green, red) or 32
// (0x00RRGGBB words whose top byte is not shown).
struct HostPixels {
  const uint8_t* pixels;
  ptrdiff_t pitch;
  int width;
  int height;
  uint32_t bits;
};

// Memory a host shows: rows of 0x00RRGGBB words (the top byte not shown).
struct HostCanvas {
  uint8_t* pixels;
  ptrdiff_t pitch;
  int width;
  int height;
};

// A host fills its table by field name (`.present = present`). The optional
// entries may be left out: empty, they do what their comment says, and
// nothing else.
struct Host {
  const char* name;  // "sim", "sdl", "web"
  // Once, at the first platform call. True when there is a real desktop,
  // described in *desktop: the model's screen becomes it, and its modes the
  // usual sizes that fit on it. False: the model keeps its own screen.
  // Optional: empty is false.
  bool (*start)(HostDesktop* desktop) = nullptr;
  // A new top-level window; false when the host cannot open one (then
  // CreateWindowExA returns null). Optional: empty opens every window.
  bool (*open)(HWND window, const HostWindow& shown) = nullptr;
  // Its rectangle, style or visibility changed. Optional.
  void (*changed)(HWND window, const HostWindow& shown) = nullptr;
  // It is gone. Optional.
  void (*closed)(HWND window) = nullptr;
  // The model made the window the active one, which has the keyboard (not on
  // the host's own report of it): the real window is raised and given the
  // input focus, as the platform's activation does. Optional.
  void (*activated)(HWND window) = nullptr;
  // Memory that shows the window's client area of width by height pixels,
  // for the model to draw into directly; null pixels when the host has none
  // of that size (the model then keeps the picture itself). With clear, the
  // host first makes it black. It stays where it is, holding what the model
  // drew, until the window closes or the host calls model_canvas_gone for it.
  // Optional: empty is a host with no memory of its own.
  HostCanvas (*canvas)(HWND window, int width, int height, bool clear) = nullptr;
  // The client area's picture after a blit drew into it: the canvas (32
  // bits), or the model's own picture in the screen's format.
  void (*present)(HWND window, const HostPixels& picture);
  // The cursor is to be shown (the display counter is 0 or more) or hidden.
  // Optional.
  void (*cursor)(bool shown) = nullptr;
  // The cursor's shape is to be the system cursor of that number (IDC_ARROW's
  // 32512, IDC_IBEAM's 32513, ...): told when SetCursor sets another one.
  // Optional.
  void (*cursor_shape)(int system_cursor) = nullptr;
  // The system's clipboard: text put on it (UTF-8), and the text on it now,
  // which another program may have put there (UTF-8, valid until the next
  // call; null when it holds none). Optional: left out, the clipboard is the
  // model's own.
  void (*set_clipboard)(const char* text) = nullptr;
  // The window's icon (its big one) is now these width x height pixels,
  // 0xAARRGGBB row by row (alpha 0 or 0xFF), or the default for null.
  // Optional.
  void (*icon)(HWND window, const uint32_t* argb, int width, int height) = nullptr;
  const char* (*clipboard)() = nullptr;
  // Turns pending real events into model_post_* calls; with wait, first
  // sleeps until there is one. Returns false when wait would sleep for ever.
  bool (*pump)(bool wait);
  // Microseconds on the host's monotonic clock (QueryPerformanceCounter),
  // from an origin of its own.
  uint64_t (*clock)();
  // Lets the clock move on by the milliseconds without pumping (Sleep).
  void (*sleep)(DWORD milliseconds);
  // Lets the clock move on until it reads at least the microseconds, without
  // pumping. Optional: empty sleeps the whole milliseconds up to it.
  void (*sleep_until)(uint64_t microseconds) = nullptr;
  // Waits for the screen's next refresh where the host hears of it itself
  // (the page's animation frame). Optional: empty waits for the next tick of
  // the model's refresh clock (the screen's refreshes a second).
  void (*wait_refresh)() = nullptr;
};

extern const Host host;

// What the model offers a host for drawing: the whole picture scaled onto
// the rectangle `onto` of the canvas by nearest-neighbour sampling
// (canvas pixel (x, y) takes picture pixel ((x - onto.left) * width / (onto's
// width), likewise down)), each pixel widened to 0x00RRGGBB. Only the part of
// `onto` inside the canvas is drawn.
void model_draw_picture(const HostPixels& picture, const HostCanvas& canvas, RECT onto);

// A host calls it before the memory of a canvas it gave for the window goes
// or moves (the window's size changed): the model copies back what it keeps
// there.
void model_canvas_gone(HWND window);
