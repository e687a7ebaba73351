// Writes every event of its display to events.txt in the working directory,
// a line each, until Escape: the real-window tests send input with xdotool
// and compare what arrived. The key F switches the display to fullscreen, W
// back to its window, D to fullscreen at the desktop's own mode, each followed
// by a line "size WxH" of its drawing area;
// P puts it at (200, 150), followed by "position X,Y size WxH"; C gives it
// the next pointer's shape, "cursor N"; K copies a text to the clipboard
// ("copied 0"), V pastes it ("clipboard TEXT"); S keeps its frames in shape
// ("scaling 0 size WxH"); I gives it an icon ("icon 0").
// With the argument "two" a second, smaller display "second" is opened
// after it, and its events' lines begin with "second ". The screen's dots
// per inch go to dpi.txt at the start. Built for the sdl host and for Windows.
#include <cstdio>
#include <cstring>
#include <string>

#include "event_text.h"
#include "platform.h"
#include "tarn.h"

namespace {

// P puts the display's drawing area at (200, 150) and writes down where it
// is then, and its size.
void place_on_key(const wrEvent& e, wrDisplay* display, std::FILE* out) {
  if (e.type != WR_EVENT_KEY_DOWN || e.display != display || e.vk != 'P') return;
  wrSetWindowPos(display, 200, 150);
  int x = 0, y = 0;
  uint32_t width = 0, height = 0;
  wrWindowPos(display, &x, &y);
  wrDisplaySize(display, &width, &height);
  std::fprintf(out, "position %d,%d size %ux%u\n", x, y, width, height);
}

// C gives the display the next pointer's shape, from the arrow on, and
// writes down which.
void cursor_on_key(const wrEvent& e, wrDisplay* display, std::FILE* out) {
  static int shape = 0;
  if (e.type != WR_EVENT_KEY_DOWN || e.display != display || e.vk != 'C') return;
  if (wrSetCursor(display, shape) == 0) std::fprintf(out, "cursor %d\n", shape);
  shape = (shape + 1) % (WR_CURSOR_NO + 1);
}

// K copies a text of many scripts to the clipboard; V writes down the
// clipboard's text, "clipboard TEXT" (or "clipboard none").
const char copied_text[] = "TARN \xC3\xBCn\xC3\xAF \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80";
void clipboard_on_key(const wrEvent& e, wrDisplay* display, std::FILE* out) {
  if (e.type != WR_EVENT_KEY_DOWN || e.display != display) return;
  if (e.vk == 'K') std::fprintf(out, "copied %d\n", wrSetClipboard(copied_text));
  if (e.vk != 'V') return;
  const char* text = wrClipboard();
  std::fprintf(out, "clipboard %s\n", text != nullptr ? text : "none");
}

// S keeps the display's frames in shape, and writes down its drawing area.
void scaling_on_key(const wrEvent& e, wrDisplay* display, std::FILE* out) {
  if (e.type != WR_EVENT_KEY_DOWN || e.display != display || e.vk != 'S') return;
  uint32_t width = 0, height = 0;
  wrDisplaySize(display, &width, &height);
  std::fprintf(out, "scaling %d size %ux%u\n", wrSetScaling(display, WR_SCALE_ASPECT), width,
               height);
}

// I gives the display a 4 x 2 icon of four colours in two rows (red, green,
// blue, white over black, yellow, cyan, magenta).
void icon_on_key(const wrEvent& e, wrDisplay* display, std::FILE* out) {
  if (e.type != WR_EVENT_KEY_DOWN || e.display != display || e.vk != 'I') return;
  const uint32_t colours[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF,
                              0x000000, 0xFFFF00, 0x00FFFF, 0xFF00FF};
  wrFrame* icon = wrNewFrame(4, 2);
  for (int i = 0; i < 8; i++) wrFramePixels(icon)[i] = colours[i];
  std::fprintf(out, "icon %d\n", wrSetIcon(display, icon));
  wrFreeFrame(icon);
}

// F and W switch the display; the size it has then is written down.
void switch_on_key(const wrEvent& e, wrDisplay* display, std::FILE* out) {
  if (e.type != WR_EVENT_KEY_DOWN || e.display != display ||
      (e.vk != 'F' && e.vk != 'W' && e.vk != 'D'))
    return;
  if (e.vk == 'D') {
    wrSetFullscreen(display, WR_FULLSCREEN_DESKTOP);
  } else if (e.vk == 'F') {
    wrSay("display-set-fullscreen", display);
  } else {
    wrSay("display-reset-fullscreen");
  }
  uint32_t width = 0, height = 0;
  wrDisplaySize(display, &width, &height);
  std::fprintf(out, "size %ux%u\n", width, height);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR command_line, int) {
  wrDisplay* display = wrNewDisplay(320, 240, "starting");
  wrDisplay* second =
      std::strcmp(command_line, "two") == 0 ? wrNewDisplay(150, 100, "second") : nullptr;
  wrFrame* frame = wrNewFrame(32, 20);
  std::FILE* out = std::fopen("events.txt", "w");
  if (wrError() != 0 || out == nullptr) return 1;
  if (std::FILE* dpi = std::fopen("dpi.txt", "w")) {
    std::fprintf(dpi, "%u\n", wrDisplayDpi(display));
    std::fclose(dpi);
  }
  // Titled "events" once a frame is shown: the mouse has frame pixels then.
  wrShowFrame(display, frame);
  if (second != nullptr) wrShowFrame(second, frame);
  wrSetTitle(display, "events");
  for (bool done = false; !done;) {
    wrEvent e;
    while (wrNextEvent(&e) == 1) {
      const std::string from = e.display == second ? "second " : "";
      std::fprintf(out, "%s%s\n", from.c_str(), tarn_test::event_text(e).c_str());
      switch_on_key(e, display, out);
      place_on_key(e, display, out);
      cursor_on_key(e, display, out);
      clipboard_on_key(e, display, out);
      scaling_on_key(e, display, out);
      icon_on_key(e, display, out);
      done = done || (e.type == WR_EVENT_KEY_DOWN && e.code == WR_KEY_QUIT);
    }
    std::fflush(out);
    wrShowFrame(display, frame);
    if (second != nullptr) wrShowFrame(second, frame);
    wrPace(100);
  }
  std::fclose(out);
  if (second != nullptr) wrFreeDisplay(second);
  wrFreeDisplay(display);
  wrFreeFrame(frame);
  return 0;
}
