/* An application of the installed library in C: a display, a frame, Escape
   ends it (on sim, after the first presented frame). In real windows its test
   runs it unattended: it ends by itself after a few frames. */
#include <tarn/platform.h>
#include <tarn/tarn.h>
#ifndef CONSUMER_IN_WINDOWS
#include <tarn/sim.h>
enum { most_frames = -1 };
#else
enum { most_frames = 30 };
#endif

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR command_line, int show) {
  (void)instance, (void)previous, (void)command_line, (void)show;
#ifndef CONSUMER_IN_WINDOWS
  sim_key(VK_ESCAPE, 0, 1);
#endif
  wrDisplay* display = wrNewDisplay(320, 240, "consumer in C");
  wrFrame* frame = wrNewFrame(4, 4);
  if (wrError() != 0) return 1;
  for (int shown = 0; shown != most_frames && wrKbQuit() == 0; ++shown) wrShowFrame(display, frame);
  wrFreeDisplay(display);
  wrFreeFrame(frame);
  return 0;
}
