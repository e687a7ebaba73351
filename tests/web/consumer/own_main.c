/* A user's program with its own main for the page: a window, one picture,
   then it waits for events until a key goes down and returns 3, its status. */
#include <tarn/tarn.h>

int main(void) {
  wrDisplay* display = wrNewWindow(64, 48, "own main", 0);
  wrFrame* frame = wrNewFrame(64, 48);
  if (wrError() != WR_ERROR_NONE) return 1;
  wrShowFrame(display, frame);
  wrEvent event;
  while (wrWaitEvent(&event) && event.type != WR_EVENT_KEY_DOWN) {
  }
  return 3;
}
