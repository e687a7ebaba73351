// What the platform tests share: a fresh platform for each test, a window
// class whose procedure writes down every message it receives, a pump as the
// library's, and a display made as the library makes one.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform.h"
#include "sim.h"

namespace platform_test {

using Lines = std::vector<std::string>;

// When set, the recording procedure returns this answer's result for a
// message it gives one for, instead of passing the message to DefWindowProcA
// (DefWindowProcW for a window of the wide class).
using Answer = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

// A window with the DirectDraw objects of a display, made step by step as
// the library makes them; every step is expected to succeed.
struct Display {
  HWND window = nullptr;
  IDirectDraw* dd = nullptr;
  IDirectDrawSurface* primary = nullptr;
  IDirectDrawClipper* clipper = nullptr;
  IDirectDrawSurface* back = nullptr;
};

class Platform : public ::testing::Test {
 protected:
  void SetUp() override;

  // A window of the recording class, not yet shown; label names it in
  // what the procedure saw.
  HWND open(const char* label, DWORD ex_style = WS_EX_STATICEDGE, DWORD style = WS_OVERLAPPEDWINDOW,
            int x = CW_USEDEFAULT, int y = CW_USEDEFAULT, int width = 320, int height = 240);
  // The same, shown.
  HWND open_shown(const char* label, DWORD ex_style = WS_EX_STATICEDGE,
                  DWORD style = WS_OVERLAPPEDWINDOW, int x = CW_USEDEFAULT, int y = CW_USEDEFAULT,
                  int width = 320, int height = 240);
  // A window of the same procedure's class registered with RegisterClassExW
  // (so that it hears characters as UTF-16), shown.
  HWND open_wide(const char* label);
  // The topmost popup covering the screen, shown, as the fullscreen switch makes it.
  HWND open_fullscreen_popup(const char* label);

  // The messages received since the last call, as "label MESSAGE details".
  Lines seen();
  void answer_with(Answer answer);

  // Removes and dispatches every pending message, translating keys, until
  // none is left: with the narrow functions, or the wide ones.
  void pump();
  void pump_wide();

  // The display objects for the window: a DirectDraw object at the level,
  // a primary surface with a clipper on the window, and a back surface.
  Display make_display(HWND window, DWORD width, DWORD height, DWORD level = DDSCL_NORMAL);
};

DDSURFACEDESC primary_desc();
DDSURFACEDESC offscreen_desc(DWORD width, DWORD height);
// The window's client area in screen coordinates, as the library takes it.
RECT client_on_screen(HWND window);
sim_window window_info(HWND window);

}  // namespace platform_test
