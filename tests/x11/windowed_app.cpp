// A windowed program of our own: it shows a 4 x 2 frame of eight colours in
// its display's window, never fullscreen, until Escape or a close request; other keys change
// nothing.
#include <unistd.h>

#include "platform.h"
#include "tarn.h"
#include "windowed_frame.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  wrDisplay* display = wrNewDisplay(320, 240, "windowed");
  if (wrError() != 0) return 1;
  wrFrame* frame = wrNewFrame(tarn_test::frame_columns, tarn_test::frame_rows);
  if (wrError() != 0) return 1;
  uint32_t* pixels = wrFramePixels(frame);
  for (int i = 0; i < tarn_test::frame_columns * tarn_test::frame_rows; i++) {
    pixels[i] = tarn_test::frame_colours[i];
  }
  while (wrKbQuit() == 0) {
    wrShowFrame(display, frame);
    usleep(10000);
  }
  wrFreeDisplay(display);
  wrFreeFrame(frame);
  return 0;
}
