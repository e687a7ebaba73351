// The seam between the platform model and the host that shows it. One host
// per library target (sim, sdl): linking chooses the table. A host calls back
// into the model only through the model_post_* functions of input.h; it never
// decides what a message means.
#pragma once

#include <stdint.h>

#include "platform.h"

struct Host {
  const char* name;  // "sim", "sdl"
  // Once, at the first platform call: the host may set the screen and its
  // modes to those of the real display.
  void (*start)();
  // A new top-level window; false when the host cannot open one (then
  // CreateWindowExA returns null). w and h are the outer size.
  bool (*open)(HWND window, const char* title, int x, int y, int w, int h);
  // Its rectangle, style or visibility changed; the model holds the new values.
  void (*changed)(HWND window);
  void (*closed)(HWND window);
  // What the window's client area now shows: w * h pixels 0x00RRGGBB.
  void (*present)(HWND window, const uint32_t* rgb, int w, int h);
  // Turns pending real events into model_post_* calls; with wait, first
  // sleeps until there is one. Returns false when wait would sleep for ever.
  bool (*pump)(bool wait);
};

extern const Host host;
