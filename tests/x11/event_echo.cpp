// Writes every event of its display to events.txt in the working directory,
// a line each, until Escape: the real-window tests send input with xdotool
// and compare what arrived. Built for the sdl host and for Windows.
#include <cstdio>

#include "event_text.h"
#include "platform.h"
#include "tarn.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  wrDisplay* display = wrNewDisplay(320, 240, "starting");
  wrFrame* frame = wrNewFrame(32, 20);
  std::FILE* out = std::fopen("events.txt", "w");
  if (wrError() != 0 || out == nullptr) return 1;
  // Titled "events" once a frame is shown: the mouse has frame pixels then.
  wrShowFrame(display, frame);
  wrSetTitle(display, "events");
  for (bool done = false; !done;) {
    wrEvent e;
    while (wrNextEvent(&e) == 1) {
      std::fprintf(out, "%s\n", tarn_test::event_text(e).c_str());
      done = done || (e.type == WR_EVENT_KEY_DOWN && e.code == WR_KEY_QUIT);
    }
    std::fflush(out);
    wrShowFrame(display, frame);
    wrPace(100);
  }
  std::fclose(out);
  wrFreeDisplay(display);
  wrFreeFrame(frame);
  return 0;
}
