/* A user's WinMain program for the page: a window, one picture, then it
   waits for a key and returns 7, its status. */
#include <tarn/platform.h>
#include <tarn/tarn.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR command_line, int show) {
  (void)instance, (void)previous, (void)command_line, (void)show;
  wrDisplay* display = wrNewWindow(64, 48, "win main", 0);
  wrFrame* frame = wrNewFrame(64, 48);
  if (wrError() != WR_ERROR_NONE) return 1;
  wrShowFrame(display, frame);
  wrKbGet();
  return 7;
}
