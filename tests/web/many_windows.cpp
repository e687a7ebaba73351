// Ten resizable windows, "w0" to "w9", opened one after another at the
// platform's default places (each one lower and further right than the one
// before), each showing a picture; every event but moves of the mouse goes
// to /events.txt as "<title> <event>", and the picture is shown again after
// each. A close request is written down and ignored; Escape ends it.
#include <cstdio>
#include <string>

#include "event_text.h"
#include "tarn.h"

int main() {
  constexpr int count = 10;
  wrDisplay* displays[count] = {};
  wrFrame* frame = wrNewFrame(32, 20);
  for (int i = 0; i < count; i++) {
    displays[i] = wrNewWindow(320, 240, ("w" + std::to_string(i)).c_str(), WR_WINDOW_RESIZABLE);
  }
  if (wrError() != WR_ERROR_NONE) return 1;
  for (uint32_t i = 0; i < 32 * 20; i++) wrFramePixels(frame)[i] = i * 0x010203;
  for (wrDisplay* d : displays) wrShowFrame(d, frame);
  wrEvent e;
  while (wrWaitEvent(&e) && !(e.type == WR_EVENT_KEY_DOWN && e.vk == WR_VK_ESCAPE)) {
    if (e.type == WR_EVENT_MOUSE_MOVE || e.type == WR_EVENT_MOUSE_LEAVE) continue;
    int i = 0;
    while (i < count && displays[i] != e.display) i++;
    std::FILE* out = std::fopen("/events.txt", "a");
    if (out == nullptr) return 1;
    std::fprintf(out, "w%d %s\n", i, tarn_test::event_text(e).c_str());
    std::fclose(out);
    if (i < count) wrShowFrame(displays[i], frame);
  }
  return 0;
}
