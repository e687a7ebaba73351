// A windowed program of our own: it shows a 4 x 2 frame of eight colours in
// its display's window, never fullscreen, until Escape or a close request;
// other keys change nothing. It shows the frame again and again, or with the
// argument "wait" once, and then waits for keys (wrKbGet).
#include <unistd.h>

#include <cstring>

#include "platform.h"
#include "tarn.h"
#include "windowed_frame.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR command_line, int) {
  wrDisplay* display = wrNewDisplay(320, 240, "windowed");
  if (wrError() != 0) return 1;
  wrFrame* frame = wrNewFrame(tarn_test::frame_columns, tarn_test::frame_rows);
  if (wrError() != 0) return 1;
  uint32_t* pixels = wrFramePixels(frame);
  for (int i = 0; i < tarn_test::frame_columns * tarn_test::frame_rows; i++) {
    pixels[i] = tarn_test::frame_colours[i];
  }
  if (std::strcmp(command_line, "wait") == 0) {
    wrShowFrame(display, frame);
    while (wrKbGet() != WR_KEY_QUIT) {
    }
  } else {
    while (wrKbQuit() == 0) {
      wrShowFrame(display, frame);
      usleep(10000);
    }
  }
  wrFreeDisplay(display);
  wrFreeFrame(frame);
  return 0;
}
