// A small paint program on the event queue: draw on the canvas with the
// left button in the colour picked from the palette display beside it
// (erase with Ctrl held; a crosshair to draw, a hand to pick), type to name
// the picture in the canvas's title (Backspace takes a character back,
// Ctrl+C copies the name, Ctrl+V pastes one, a file dropped on the canvas
// names it by its path), and see the drawing area's size there as the window
// is resized. The picture keeps its shape in the window and fullscreen, F11
// at the desktop's own size. Closing the palette leaves the canvas; closing
// the canvas or Escape ends the program. Its icon shows the palette.
#include <stdint.h>
#include <tarn/platform.h>
#include <tarn/tarn.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr uint32_t canvas_width = 160, canvas_height = 120;
constexpr uint32_t palette[] = {0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF,
                                0xFFFF00, 0x00FFFF, 0xFF00FF, 0x000000};
constexpr uint32_t colours = sizeof palette / sizeof palette[0];

struct Paint {
  wrDisplay* canvas = nullptr;
  wrDisplay* picker = nullptr;
  wrFrame* picture = nullptr;
  wrFrame* swatches = nullptr;
  uint32_t colour = palette[0];
  bool drawing = false;
  int last_x = -1, last_y = -1;
  std::string name;
  bool fullscreen = false;
  bool done = false;
};

void plot(Paint& p, int x, int y) {
  if (x < 0 || y < 0 || x >= static_cast<int>(canvas_width) || y >= static_cast<int>(canvas_height))
    return;
  // The key's state now, not an event's: Ctrl may go down mid-stroke.
  wrFramePixels(p.picture)[y * canvas_width + x] = wrKeyDown(WR_VK_CONTROL) ? 0 : p.colour;
}

// A line of plotted pixels from the last point to (x, y), so that a quick
// stroke leaves no gaps.
void stroke(Paint& p, int x, int y) {
  if (p.last_x < 0) {
    plot(p, x, y);
  } else {
    const int dx = std::abs(x - p.last_x), dy = std::abs(y - p.last_y);
    const int steps = dx > dy ? dx : dy;
    for (int i = 0; i <= steps; i++) {
      const int px = steps == 0 ? x : p.last_x + (x - p.last_x) * i / steps;
      const int py = steps == 0 ? y : p.last_y + (y - p.last_y) * i / steps;
      plot(p, px, py);
    }
  }
  p.last_x = x;
  p.last_y = y;
}

// "paint WxH: name", the drawing area as it is now.
void show_title(Paint& p) {
  uint32_t width = 0, height = 0;
  wrDisplaySize(p.canvas, &width, &height);
  char title[160];
  std::snprintf(title, sizeof title, "paint %ux%u: %s", width, height, p.name.c_str());
  wrSetTitle(p.canvas, title);
}

void on_canvas(Paint& p, const wrEvent& e) {
  switch (e.type) {
    case WR_EVENT_MOUSE_DOWN:
      if (e.button != WR_BUTTON_LEFT || e.x < 0) break;
      p.drawing = true;
      p.last_x = -1;
      stroke(p, e.x, e.y);
      break;
    case WR_EVENT_MOUSE_MOVE:
      if (p.drawing && (e.buttons & 1) != 0 && e.x >= 0) stroke(p, e.x, e.y);
      break;
    case WR_EVENT_MOUSE_UP:
      if (e.button == WR_BUTTON_LEFT) p.drawing = false;
      break;
    case WR_EVENT_TEXT:
      p.name += e.text;
      show_title(p);
      break;
    case WR_EVENT_DROP:
      p.name = e.path;  // the path lives until the next event is read
      show_title(p);
      break;
    case WR_EVENT_KEY_DOWN:
      if (e.code == WR_KEY_QUIT) p.done = true;
      if (e.vk == 'C' && (e.mods & WR_MOD_CTRL) != 0) wrSetClipboard(p.name.c_str());
      if (e.vk == 'V' && (e.mods & WR_MOD_CTRL) != 0 && wrClipboard() != nullptr) {
        p.name += wrClipboard();
        show_title(p);
      }
      if (e.vk == WR_VK_F11) {
        p.fullscreen = !p.fullscreen;
        wrSetFullscreen(p.canvas, p.fullscreen ? WR_FULLSCREEN_DESKTOP : 0);
      }
      if (e.vk == WR_VK_BACK && !p.name.empty()) {
        // Takes back a whole UTF-8 character: its continuation bytes first.
        while (!p.name.empty() && (p.name.back() & 0xC0) == 0x80) p.name.pop_back();
        if (!p.name.empty()) p.name.pop_back();
        show_title(p);
      }
      break;
    case WR_EVENT_RESIZE: show_title(p); break;
    case WR_EVENT_CLOSE: p.done = true; break;
    default: break;
  }
}

void on_picker(Paint& p, const wrEvent& e) {
  if (e.type == WR_EVENT_MOUSE_DOWN && e.x >= 0 && e.x < static_cast<int>(colours)) {
    p.colour = palette[e.x];
  } else if (e.type == WR_EVENT_CLOSE) {
    wrFreeDisplay(p.picker);
    p.picker = nullptr;
  } else if (e.type == WR_EVENT_KEY_DOWN && e.code == WR_KEY_QUIT) {
    p.done = true;
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  Paint p;
  // Each picture pixel is 2 x 2 pixels of the canvas until it is resized;
  // the palette keeps its size and has no frame.
  p.canvas = wrNewWindow(canvas_width * 2, canvas_height * 2, "paint", WR_WINDOW_RESIZABLE);
  p.picker = wrNewWindow(colours * 24, 48, "palette", WR_WINDOW_BORDERLESS);
  p.picture = wrNewFrame(canvas_width, canvas_height);
  p.swatches = wrNewFrame(colours, 1);
  if (wrError() != 0) {
    std::fprintf(stderr, "paint: %s\n", wrErrorText() != nullptr ? wrErrorText() : "no display");
    return 1;
  }
  for (uint32_t i = 0; i < colours; i++) wrFramePixels(p.swatches)[i] = palette[i];
  // The palette beside the canvas, its top at the canvas's.
  int x = 0, y = 0;
  wrWindowPos(p.canvas, &x, &y);
  wrSetWindowPos(p.picker, x + static_cast<int>(canvas_width) * 2 + 16, y);
  wrSetScaling(p.canvas, WR_SCALE_ASPECT);
  wrSetCursor(p.canvas, WR_CURSOR_CROSSHAIR);
  wrSetCursor(p.picker, WR_CURSOR_HAND);
  // Its icon: the palette's colours, a band each across 16 x 16 pixels.
  wrFrame* icon = wrNewFrame(16, 16);
  for (uint32_t i = 0; i < 16 * 16; i++) wrFramePixels(icon)[i] = palette[i % 16 / 2];
  wrSetIcon(p.canvas, icon);
  wrFreeFrame(icon);
  show_title(p);
  while (!p.done) {
    wrEvent e;
    while (!p.done && wrNextEvent(&e) == 1) {
      if (e.display == p.canvas) on_canvas(p, e);
      if (p.picker != nullptr && e.display == p.picker) on_picker(p, e);
    }
    wrShowFrame(p.canvas, p.picture);
    if (p.picker != nullptr) wrShowFrame(p.picker, p.swatches);
    wrPace(60);
  }
  if (p.picker != nullptr) wrFreeDisplay(p.picker);
  wrFreeDisplay(p.canvas);
  wrFreeFrame(p.picture);
  wrFreeFrame(p.swatches);
  return 0;
}
