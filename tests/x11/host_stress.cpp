// What a demanding program does to the host, for the real-window tests. It
// writes its figures to figures.txt in the working directory, "name value" a
// line; the files ready and go pass the turn between it and the test.
//   host_stress loop DIR: works in DIR; two displays, each shown a frame
//     again and again with the events read between, as fast as it can (a
//     game's loop); "ready" once it runs, and on until the display is lost
//   host_stress titles N BYTES: one display, given N titles of BYTES bytes,
//     each unlike the one before and none valid UTF-8 ("resident" before and
//     after, in bytes); then on until a close request
//   host_stress refused: one display; then a request of its own that the
//     X server refuses, and "went_on" 1 after it
//   host_stress sent: one display, shown a frame and freed; at the end,
//     after the host's, a message sent to a window that is gone, which the X
//     server refuses, read as the connection closes
//   host_stress flood: one display, which the test floods with input while
//     the program is away: from "ready" it reads no event until go is there;
//     then "first_call" (seconds of its first wrNextEvent), the events it
//     read until a close request by type ("key_down", "key_up",
//     "mouse_move", "other") and "dropped" (wrEventsDropped)
//   host_stress cursor: one display, shown a frame; "ready", then it only
//     hides the cursor over it, again and again, until the display is lost
//   host_stress sizes KIND W H ...: for each, a display of W x H, made by
//     wrNewWindow (KIND "window", no flags) or wrNewDisplay ("display"),
//     shown a frame and freed; a line on stdout each: "KIND WxH: " and the
//     error code and text, then the size of the X server's window, if made
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform.h"
#include "refused_request.h"
#include "server_window.h"
#include "tarn.h"

namespace {

void figure(const char* name, double value) {
  if (std::FILE* f = std::fopen("figures.txt", "a")) {
    std::fprintf(f, "%s %.9g\n", name, value);
    std::fclose(f);
  }
}

void touch(const char* path) {
  if (std::FILE* f = std::fopen(path, "w")) std::fclose(f);
}

bool exists(const char* path) {
  struct stat s;
  return stat(path, &s) == 0;
}

double seconds_now() {
  timespec now = {};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double resident() {
  long pages = 0, resident_pages = -1;
  if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident_pages) != 2) resident_pages = -1;
    std::fclose(statm);
  }
  return static_cast<double>(resident_pages) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

wrDisplay* display_or_end(const char* title, uint32_t width = 320, uint32_t height = 240) {
  wrDisplay* d = wrNewDisplay(width, height, title);
  if (wrError() != 0) {
    std::fprintf(stderr, "host_stress: no display: %s\n", wrErrorText());
    std::_Exit(1);
  }
  return d;
}

// Reads events until a close request.
void until_closed() {
  wrEvent e;
  while (wrWaitEvent(&e) == 1 && e.type != WR_EVENT_CLOSE) {
  }
}

int loop() {
  // Large enough that drawing a frame takes a good part of each round: a
  // connection that breaks then is first written to, not read.
  wrFrame* frame = wrNewFrame(1280, 720);
  wrDisplay* a = display_or_end("loop a", 1280, 720);
  wrDisplay* b = display_or_end("loop b", 1280, 720);
  for (long round = 0;; round++) {
    wrEvent e;
    while (wrNextEvent(&e) == 1) {
    }
    wrShowFrame(a, frame);
    wrShowFrame(b, frame);
    if (round == 100) touch("ready");
  }
}

int titles(wrFrame* frame, long n, long bytes) {
  wrDisplay* d = display_or_end("titles");
  wrShowFrame(d, frame);
  figure("resident", resident());
  for (long i = 0; i < n; i++) {
    std::string title = "\xFF\xFE\xFD" + std::to_string(i);
    title.resize(static_cast<size_t>(bytes), 'a');
    wrSetTitle(d, title.c_str());
    // The window's news of each title is read, as a program's loop does.
    wrEvent e;
    while (wrNextEvent(&e) == 1) {
    }
  }
  figure("resident", resident());
  touch("ready");
  until_closed();
  wrFreeDisplay(d);
  return 0;
}

int refused(wrFrame* frame) {
  wrDisplay* d = display_or_end("refused");
  wrShowFrame(d, frame);
  if (tarn_test::make_a_refused_request()) figure("went_on", 1);
  wrFreeDisplay(d);
  return 0;
}

int sent(wrFrame* frame) {
  tarn_test::refuse_a_send_at_the_end();
  wrDisplay* d = display_or_end("sent");
  wrShowFrame(d, frame);
  wrFreeDisplay(d);
  return 0;
}

int flood(wrFrame* frame) {
  wrDisplay* d = display_or_end("flood");
  wrShowFrame(d, frame);
  // What the window's start brings is read before the flood.
  wrEvent e;
  for (const double start = seconds_now(); seconds_now() - start < 0.2;) {
    while (wrNextEvent(&e) == 1) {
    }
    usleep(10000);
  }
  touch("ready");
  while (!exists("go")) usleep(10000);
  long key_down = 0, key_up = 0, mouse_move = 0, other = 0;
  const auto count = [&](const wrEvent& event) {
    long& n = event.type == WR_EVENT_KEY_DOWN     ? key_down
              : event.type == WR_EVENT_KEY_UP     ? key_up
              : event.type == WR_EVENT_MOUSE_MOVE ? mouse_move
                                                  : other;
    n++;
  };
  const double start = seconds_now();
  bool got = wrNextEvent(&e) == 1;
  figure("first_call", seconds_now() - start);
  if (!got) got = wrWaitEvent(&e) == 1;
  for (; got && e.type != WR_EVENT_CLOSE; got = wrWaitEvent(&e) == 1) count(e);
  figure("key_down", static_cast<double>(key_down));
  figure("key_up", static_cast<double>(key_up));
  figure("mouse_move", static_cast<double>(mouse_move));
  figure("other", static_cast<double>(other));
  figure("dropped", static_cast<double>(wrEventsDropped()));
  wrFreeDisplay(d);
  return 0;
}

int cursor(wrFrame* frame) {
  wrDisplay* d = display_or_end("cursor");
  wrShowFrame(d, frame);
  touch("ready");
  for (;;) wrShowCursor(d, 0);
}

int sizes(wrFrame* frame, const char* list) {
  char kind[8] = "";
  unsigned width = 0, height = 0;
  for (int read = 0; std::sscanf(list, "%7s %u %u%n", kind, &width, &height, &read) == 3;
       list += read) {
    const bool window = std::strcmp(kind, "window") == 0;
    if (!window && std::strcmp(kind, "display") != 0) return 2;
    wrDisplay* d =
        window ? wrNewWindow(width, height, "sized", 0) : wrNewDisplay(width, height, "sized");
    std::printf("%s %ux%u: %d %s", kind, width, height, wrError(),
                wrError() != 0 ? wrErrorText() : "");
    unsigned shown_width = 0, shown_height = 0;
    if (wrError() == 0) {
      wrShowFrame(d, frame);
      if (tarn_test::server_window_size("sized", &shown_width, &shown_height))
        std::printf("shown %ux%u", shown_width, shown_height);
    }
    std::printf("\n");
    wrFreeDisplay(d);
  }
  return 0;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR command_line, int) {
  char mode[8] = "", dir[4096] = "";
  long n = 0, bytes = 0;
  std::sscanf(command_line, "%7s", mode);
  const bool is_loop = std::strcmp(mode, "loop") == 0;
  // The log is written where the program works.
  if (is_loop && (std::sscanf(command_line, "%*s %4095s", dir) != 1 || chdir(dir) != 0)) return 2;
  wrFrame* frame = wrNewFrame(32, 20);
  if (frame == nullptr) return 1;
  int status = 2;
  if (is_loop) {
    status = loop();
  } else if (std::strcmp(mode, "titles") == 0 &&
             std::sscanf(command_line, "%*s %ld %ld", &n, &bytes) == 2 && n > 0 && bytes > 0) {
    status = titles(frame, n, bytes);
  } else if (std::strcmp(mode, "refused") == 0) {
    status = refused(frame);
  } else if (std::strcmp(mode, "sent") == 0) {
    status = sent(frame);
  } else if (std::strcmp(mode, "flood") == 0) {
    status = flood(frame);
  } else if (std::strcmp(mode, "cursor") == 0) {
    status = cursor(frame);
  } else if (std::strcmp(mode, "sizes") == 0) {
    status = sizes(frame, command_line + std::strlen(mode));
  } else {
    std::fprintf(stderr,
                 "usage: host_stress loop DIR | titles N BYTES | refused | sent | flood | cursor | "
                 "sizes KIND W H ...\n");
  }
  wrFreeFrame(frame);
  return status;
}
