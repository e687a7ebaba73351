// A program that shows one picture and then loops without waiting, polling
// as its argument says, until a key: "key-hit" (wrKbHit), "key-quit"
// (wrKbQuit, for Escape), "key-down" (wrKeyDown, for Space) or "next-event"
// (wrNextEvent, for any key down); a loop of presents is the sample's. Its
// status is the kind's place in that list, from 10; 1 for another argument.
// "ticks" loops on the clock alone (wrTicks) for ten minutes: a busy wait.
#include <cstring>

#include "tarn.h"

namespace {

bool polled(const char* kind) {
  if (std::strcmp(kind, "key-hit") == 0) return wrKbHit() != 0;
  if (std::strcmp(kind, "key-quit") == 0) return wrKbQuit() != 0;
  if (std::strcmp(kind, "key-down") == 0) return wrKeyDown(WR_VK_SPACE) != 0;
  wrEvent event;
  return wrNextEvent(&event) != 0 && event.type == WR_EVENT_KEY_DOWN;
}

}  // namespace

int main(int argc, char** argv) {
  const char* kinds[] = {"key-hit", "key-quit", "key-down", "next-event", "ticks"};
  int kind = 0;
  while (argc == 2 && kind < 5 && std::strcmp(argv[1], kinds[kind]) != 0) kind++;
  if (kind == 5) return 1;
  wrDisplay* display = wrNewWindow(64, 48, "busy", 0);
  wrFrame* frame = wrNewFrame(64, 48);
  if (wrError() != WR_ERROR_NONE) return 1;
  wrShowFrame(display, frame);
  if (kind == 4) {
    const uint64_t start = wrTicks();
    while (wrTicks() - start < uint64_t{600} * 1000 * 1000) {
    }
  }
  while (kind != 4 && !polled(kinds[kind])) {
  }
  wrFreeFrame(frame);
  wrFreeDisplay(display);
  return 10 + kind;
}
