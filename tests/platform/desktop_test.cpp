// The real desktop resized under the model (a browser's viewport): the
// modes, the screen, a fullscreen popup and windows that would lie beyond
// the screen follow; a mode a program set stays.
#include <string>

#include "fixture.h"

using namespace platform_test;

namespace {

// EnumDisplayModes calls this once per mode. context must point to a live Lines, which gets one
// entry such as "800x600x32"; DDENUMRET_OK asks for the next mode.
HRESULT WINAPI collect_mode(LPDDSURFACEDESC desc, LPVOID context) {
  auto* listed = static_cast<Lines*>(context);
  listed->push_back(std::to_string(desc->dwWidth) + "x" + std::to_string(desc->dwHeight) + "x" +
                    std::to_string(desc->ddpfPixelFormat.dwRGBBitCount));
  return DDENUMRET_OK;
}

// Uses an object of its own with no cooperative level, because enumeration needs none. That makes
// it usable while another object holds the exclusive level. The entries keep the order of the
// enumeration.
Lines modes_listed() {
  IDirectDraw* dd = nullptr;
  EXPECT_EQ(DirectDrawCreate(nullptr, &dd, nullptr), DD_OK);
  Lines listed;
  dd->EnumDisplayModes(0, nullptr, &listed, collect_mode);
  dd->Release();
  return listed;
}

// Turns edges into position and size: a RECT's right and bottom lie just outside it, so
// 480,360,800,600 reads "480,360 320x240".
std::string rect_text(HWND window) {
  const RECT r = window_info(window).rect;
  return std::to_string(r.left) + "," + std::to_string(r.top) + " " +
         std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top);
}

}  // namespace

using Desktop = Platform;

TEST_F(Desktop, ResizedItIsTheScreenAndWindowsComeBackOntoIt) {
  sim_use_desktop(1280, 960, 32);
  const HWND p = open_fullscreen_popup("p");
  const HWND near = open_shown("near", WS_EX_STATICEDGE, WS_OVERLAPPEDWINDOW, 100, 50);
  const HWND far = open_shown("far", WS_EX_STATICEDGE, WS_OVERLAPPEDWINDOW, 1000, 800);
  const HWND wide = open_shown("wide", WS_EX_STATICEDGE, WS_OVERLAPPEDWINDOW, 300, 10, 900, 200);
  const HWND left = open_shown("left", WS_EX_STATICEDGE, WS_OVERLAPPEDWINDOW, -100, 700);
  const Display d = make_display(near, 320, 240);
  // Delivers and throws away what opening the windows caused, so that the next seen() holds only
  // the effects of the resize.
  pump();
  seen();

  sim_resize_desktop(800, 600, SIM_NOW);
  pump();
  const sim_mode now = sim_current_mode();
  EXPECT_EQ((Lines{std::to_string(now.width) + "x" + std::to_string(now.height) + "x" +
                   std::to_string(now.bits)}),
            (Lines{"800x600x32"}));
  EXPECT_EQ(rect_text(p), "0,0 800x600");
  EXPECT_EQ(rect_text(near), "100,50 320x240");
  // A window beyond the edge moves back just far enough: 800 - 320 = 480 and 600 - 240 = 360.
  // Sizes stay as they were, except for the popup, which takes the size of the screen.
  EXPECT_EQ(rect_text(far), "480,360 320x240");    // whole on the screen
  EXPECT_EQ(rect_text(wide), "0,10 900x200");      // wider than the screen: from its left edge
  EXPECT_EQ(rect_text(left), "-100,360 320x240");  // only what lay beyond the new edges moves
  // The desktop's new size counts as a mode change, so surfaces made before it are lost.
  EXPECT_EQ(d.primary->IsLost(), DDERR_SURFACELOST);
  // In the order of the windows, topmost first.
  EXPECT_EQ(seen(), (Lines{"p WM_SIZE 800x600", "left WM_MOVE -95,385", "wide WM_MOVE 5,35",
                           "far WM_MOVE 485,385", "p WM_PAINT", "left WM_PAINT", "wide WM_PAINT",
                           "far WM_PAINT", "near WM_PAINT"}));
  // Eight sizes at each of three depths, the largest being the desktop's own new size.
  EXPECT_EQ(
      modes_listed(),
      (Lines{"320x200x32", "320x240x32", "400x300x32", "512x384x32", "640x400x32", "640x480x32",
             "768x576x32", "800x600x32", "320x200x16", "320x240x16", "400x300x16", "512x384x16",
             "640x400x16", "640x480x16", "768x576x16", "800x600x16", "320x200x8",  "320x240x8",
             "400x300x8",  "512x384x8",  "640x400x8",  "640x480x8",  "768x576x8",  "800x600x8"}));

  // The same size again, or none, changes nothing.
  sim_resize_desktop(800, 600, SIM_NOW);
  // One side of 0 is enough for the call to be ignored, even with a valid height.
  sim_resize_desktop(0, 600, SIM_NOW);
  pump();
  EXPECT_EQ(seen(), Lines{});
  EXPECT_EQ(sim_current_mode().width, 800u);
}

TEST_F(Desktop, AModeSetStaysAndItsEndGivesTheDesktopBackAtItsNewSize) {
  sim_use_desktop(1280, 960, 32);
  const HWND p = open_fullscreen_popup("p");
  const Display d = make_display(p, 320, 240, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN);
  ASSERT_EQ(d.dd->SetDisplayMode(320, 240, 16), DD_OK);
  pump();
  seen();

  // Only the list of modes follows the desktop while a program's mode stands: its last entry is
  // now 1600x900x8, but the screen and the popup stay at 320x240 and no message arrives.
  sim_resize_desktop(1600, 900, SIM_NOW);
  pump();
  EXPECT_EQ(sim_current_mode().width, 320u);
  EXPECT_EQ(rect_text(p), "0,0 320x240");
  EXPECT_EQ(seen(), Lines{});
  EXPECT_EQ(modes_listed().back(), "1600x900x8");

  // Leaving the exclusive level ends the program's mode. What comes back is the desktop as it is
  // now, 1600x900, not the 1280x960 that stood when the mode was set; the depth is still 32.
  ASSERT_EQ(d.dd->SetCooperativeLevel(p, DDSCL_NORMAL), DD_OK);
  const sim_mode back = sim_current_mode();
  EXPECT_EQ(back.width, 1600u);
  EXPECT_EQ(back.height, 900u);
  EXPECT_EQ(back.bits, 32u);
  EXPECT_EQ(rect_text(p), "0,0 1600x900");
}
