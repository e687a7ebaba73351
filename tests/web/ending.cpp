// A program that opens a window, shows a picture, waits as its second
// argument says ("none"; "pace": wrPace; "event": wrWaitEvent until a key
// goes down) and then ends as its first says, its window left open:
// "return" (main returns 3), "exit" (exit(4)), "abort" (abort()) or "crash"
// (a read beyond the memory). 1 for other arguments.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "tarn.h"

namespace {

void wait(const char* how) {
  if (std::strcmp(how, "pace") == 0) {
    wrPace(60);
    wrPace(60);
  } else if (std::strcmp(how, "event") == 0) {
    wrEvent event;
    while (wrWaitEvent(&event) && event.type != WR_EVENT_KEY_DOWN) {
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 1;
  wrDisplay* display = wrNewWindow(64, 48, "ending", 0);
  wrFrame* frame = wrNewFrame(64, 48);
  if (wrError() != WR_ERROR_NONE) return 1;
  wrShowFrame(display, frame);
  wait(argv[2]);
  const char* how = argv[1];
  if (std::strcmp(how, "return") == 0) return 3;
  if (std::strcmp(how, "exit") == 0) std::exit(4);
  if (std::strcmp(how, "abort") == 0) std::abort();
  if (std::strcmp(how, "crash") == 0) {
    // WebAssembly's memory is far smaller than 4 GiB: this address is outside it.
    const volatile uint32_t* beyond =
        reinterpret_cast<const volatile uint32_t*>(uintptr_t{0xFFFFFFF0u});
    return static_cast<int>(*beyond);
  }
  return 1;
}
