/* A C program built with pkg-config's flags for tarn-sim. */
#include <tarn/platform.h>
#include <tarn/sim.h>
#include <tarn/tarn.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR command_line, int show) {
  (void)instance, (void)previous, (void)command_line, (void)show;
  sim_key(VK_ESCAPE, 0, 1);
  wrDisplay* display = wrNewDisplay(320, 240, "consumer in C");
  wrFrame* frame = wrNewFrame(4, 4);
  if (wrError() != 0) return 1;
  while (wrKbQuit() == 0) wrShowFrame(display, frame);
  wrFreeDisplay(display);
  wrFreeFrame(frame);
  return 0;
}
