// Opens, shows and frees displays, for the tests of what a display costs
// and gives back. It prints a figure a line, "name value":
//   display_cycles cycles WARM N: WARM open/show/free cycles, "resident"
//     (bytes), then N cycles, each printed as "cycle" (seconds of this
//     process's CPU time: what other programs do on the machine counts
//     little), and "resident" again
//   display_cycles open N: one cycle, "resident", N displays opened, each
//     showing a frame, "resident", all of them freed, "resident"
// It ends with status 1 when a display cannot be opened.
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform.h"
#include "tarn.h"

namespace {

void print_resident() {
  long pages = 0, resident = -1;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = -1;
    std::fclose(statm);
  }
  std::printf("resident %ld\n", resident * sysconf(_SC_PAGESIZE));
}

wrDisplay* shown_display(wrFrame* frame) {
  wrDisplay* display = wrNewDisplay(320, 240, "cycles");
  if (wrError() != 0) {
    std::fprintf(stderr, "display_cycles: no display: %s\n", wrErrorText());
    std::exit(1);
  }
  wrShowFrame(display, frame);
  return display;
}

void cycle(wrFrame* frame) { wrFreeDisplay(shown_display(frame)); }

double cpu_seconds() {
  timespec now = {};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void cycles(wrFrame* frame, int warm, int n) {
  for (int i = 0; i < warm; i++) cycle(frame);
  print_resident();
  for (int i = 0; i < n; i++) {
    const double start = cpu_seconds();
    cycle(frame);
    std::printf("cycle %.9f\n", cpu_seconds() - start);
  }
  print_resident();
}

void open_at_once(wrFrame* frame, int n) {
  cycle(frame);
  print_resident();
  std::vector<wrDisplay*> displays;
  for (int i = 0; i < n; i++) displays.push_back(shown_display(frame));
  print_resident();
  for (wrDisplay* display : displays) wrFreeDisplay(display);
  print_resident();
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR command_line, int) {
  char mode[8] = "";
  int first = 0, second = 0;
  const int fields = std::sscanf(command_line, "%7s %d %d", mode, &first, &second);
  wrFrame* frame = wrNewFrame(32, 20);
  if (frame == nullptr) return 1;
  if (fields == 3 && std::strcmp(mode, "cycles") == 0 && first >= 0 && second > 0) {
    cycles(frame, first, second);
  } else if (fields == 2 && std::strcmp(mode, "open") == 0 && first > 0) {
    open_at_once(frame, first);
  } else {
    std::fprintf(stderr, "usage: display_cycles cycles WARM N | open N\n");
    return 2;
  }
  wrFreeFrame(frame);
  return 0;
}
