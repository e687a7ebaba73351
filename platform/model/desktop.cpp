// The real desktop resized under the model: its modes, the screen, and the
// windows that would lie beyond it.
#include <algorithm>

#include "input.h"
#include "model/objects.h"
#include "model/screen.h"
#include "model/window.h"

using namespace model;

namespace {

// The window moved left and up as far as needed to lie on the screen,
// whole where it fits, else from the screen's left or top edge.
void bring_onto(HWND window, const RECT& screen) {
  const Window* w = find_window(window);
  if (w == nullptr || fullscreen_on(*w, screen)) return;
  const RECT r = w->rect;
  const LONG dx = std::max<LONG>(0, std::min(r.right - screen.right, r.left - screen.left));
  const LONG dy = std::max<LONG>(0, std::min(r.bottom - screen.bottom, r.top - screen.top));
  if (dx != 0 || dy != 0)
    move_window(window, RECT{r.left - dx, r.top - dy, r.right - dx, r.bottom - dy});
}

}  // namespace

void model_desktop_changed(uint32_t width, uint32_t height) {
  if (width == 0 || height == 0) return;
  set_display_modes(usual_modes(width, height));
  if (give_back_desktop(width, height)) return;
  const Mode desktop{width, height, screen_mode().bits};
  if (screen_mode() == desktop) return;
  change_screen(desktop);
  const RECT screen = screen_rect();
  for (const HWND h : z_order()) bring_onto(h, screen);
}
