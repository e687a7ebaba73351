// An application of the installed library: a display, a frame, Escape ends it.
#include <tarn/platform.h>
#include <tarn/tarn.h>
#ifndef CONSUMER_IN_WINDOWS
#include <tarn/sim.h>
#endif

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
#ifndef CONSUMER_IN_WINDOWS
  sim_key(VK_ESCAPE, 0, 3);  // after three presented frames
#endif
  wrDisplay* display = wrNewDisplay(320, 240, "consumer");
  wrFrame* frame = wrNewFrame(32, 20);
  if (wrError() != 0) return 1;
  wrFramePixels(frame)[0] = 0xFFFFFF;
  while (wrKbQuit() == 0) wrShowFrame(display, frame);
  wrFreeDisplay(display);
  wrFreeFrame(frame);
  return 0;
}
