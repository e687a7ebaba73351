// An application of the installed library: a display, a frame, Escape ends it
// (on sim, after three presented frames). In real windows its test runs it
// unattended: it ends by itself after a few frames.
#include <tarn/platform.h>
#include <tarn/tarn.h>
#ifndef CONSUMER_IN_WINDOWS
#include <tarn/sim.h>
#endif

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
#ifndef CONSUMER_IN_WINDOWS
  sim_key(VK_ESCAPE, 0, 3);
  constexpr int most_frames = -1;
#else
  constexpr int most_frames = 30;
#endif
  wrDisplay* display = wrNewDisplay(320, 240, "consumer");
  wrFrame* frame = wrNewFrame(32, 20);
  if (wrError() != 0) return 1;
  wrFramePixels(frame)[0] = 0xFFFFFF;
  for (int shown = 0; shown != most_frames && wrKbQuit() == 0; ++shown) wrShowFrame(display, frame);
  wrFreeDisplay(display);
  wrFreeFrame(frame);
  return 0;
}
