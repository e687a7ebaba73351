// A Windows program whose own console handler keeps the process on an
// interrupt (Ctrl+C, or SIGINT under Wine): it shows a 320 x 240 display
// fullscreen, frame after frame, until Escape, and makes the file
// "interrupted" when its handler has been asked.
#include <cstdio>

#include "platform.h"
#include "tarn.h"

namespace {

BOOL WINAPI keep_the_process(DWORD event) {
  if (event != CTRL_C_EVENT) return FALSE;
  if (FILE* mark = std::fopen("interrupted", "w")) std::fclose(mark);
  return TRUE;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  // Registered before the switch: the library's handler is asked first.
  if (!SetConsoleCtrlHandler(keep_the_process, TRUE)) return 2;
  wrDisplay* display = wrNewDisplay(320, 240, "kept");
  if (wrError() != 0 || wrSetFullscreen(display, 1) != 0) return 1;
  wrFrame* frame = wrNewFrame(32, 20);
  for (uint32_t tick = 0; wrKbQuit() == 0; tick++) {
    wrFramePixels(frame)[tick % 640] = 0x00FFFFFF;
    wrShowFrame(display, frame);
    wrPace(30);
  }
  wrFreeDisplay(display);
  wrFreeFrame(frame);
  return 0;
}
