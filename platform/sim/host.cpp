// The headless host: windows are records of the model only, what they show
// goes to the present hook, and input comes from the test's schedule.
#include "host.h"

#include "schedule.h"

namespace sim {
namespace {

bool pump(bool wait) {
  deliver_due(wait);
  return true;
}

void sleep(DWORD milliseconds) { advance_clock(uint64_t{milliseconds} * 1000); }

void sleep_until(uint64_t microseconds) {
  const uint64_t now = virtual_clock();
  if (microseconds > now) advance_clock(microseconds - now);
}

}  // namespace
}  // namespace sim

// No desktop (the model keeps its own screen), and the windows, activation
// and cursor are the model's records alone. No canvas: the model keeps every
// window's picture itself, and the present hook and sim_window_rgb read it
// there.
const Host host = {
    .name = "sim",
    .present = sim::show,
    .pump = sim::pump,
    .clock = sim::virtual_clock,
    .sleep = sim::sleep,
    .sleep_until = sim::sleep_until,
};
