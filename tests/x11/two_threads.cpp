// Two threads on one display, for the real-window tests on the sdl host and
// under Wine: the first makes the display and waits for its events; the
// second, all the while, makes frames, tries to show them on the display,
// reads the error state and says an information verb. The log has only its
// assertion lines: one for each present of the second thread, which is
// refused. At Escape the first writes to threads.txt how its waits went
// ("waits N zero Z": Z of them returned 0) and what the second did ("worker
// N errors E text T": E of its N rounds read an error, T of its verbs read
// back another verb's result than their own), and ends with status 0.
#include <atomic>
#include <cstdio>
#include <cstring>
#include <thread>

#include "platform.h"
#include "tarn.h"

namespace {

struct Worker {
  wrDisplay* display;
  std::atomic<bool> stop{false};
  unsigned rounds = 0, errors = 0, other_text = 0;

  void run() {
    while (!stop) {
      wrFrame* frame = wrNewFrame(64, 40);
      uint32_t* pixels = wrFramePixels(frame);
      for (int i = 0; pixels != nullptr && i < 64 * 40; i++) pixels[i] = 0x00FF00u + rounds;
      // Refused on this thread: an assertion line, and the error stays.
      wrShowFrame(display, frame);
      if (wrError() != WR_ERROR_NONE) errors++;
      wrFreeFrame(frame);
      // Verbs said often, between the first thread's verb and its result.
      for (int i = 0; i < 16; i++) {
        wrSay("tarn-info");
        const char* text = wrSayString();
        if (text == nullptr || std::strncmp(text, "TARN ", 5) != 0) other_text++;
      }
      rounds++;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
};

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  wrLogLevel(-1);
  wrDisplay* display = wrNewDisplay(320, 240, "two threads");
  wrFrame* frame = wrNewFrame(32, 20);
  if (wrError() != 0) return 1;
  wrShowFrame(display, frame);
  Worker worker{display};
  std::thread second([&worker] { worker.run(); });
  unsigned waits = 0, zero = 0;
  for (bool done = false; !done;) {
    wrEvent e;
    const int got = wrWaitEvent(&e);
    waits++;
    if (got != 1) {
      zero++;
      continue;
    }
    done = e.type == WR_EVENT_KEY_DOWN && e.code == WR_KEY_QUIT;
    wrShowFrame(display, frame);
  }
  worker.stop = true;
  second.join();
  std::FILE* out = std::fopen("threads.txt", "w");
  if (out == nullptr) return 1;
  std::fprintf(out, "waits %u zero %u\nworker %u errors %u text %u\n", waits, zero, worker.rounds,
               worker.errors, worker.other_text);
  std::fclose(out);
  wrFreeDisplay(display);
  wrFreeFrame(frame);
  return 0;
}
