// The headless host: windows are records of the model only, what they show
// goes to the present hook, and input comes from the test's schedule.
#include "host.h"

#include "schedule.h"

namespace sim {
namespace {

bool start(HostDesktop*) { return false; }  // the model keeps its own screen
bool open(HWND, const HostWindow&) { return true; }
void changed(HWND, const HostWindow&) {}
void closed(HWND) {}
void activated(HWND) {}
HostCanvas canvas(HWND, int, int, bool) { return HostCanvas{}; }
void cursor(bool) {}

bool pump(bool wait) {
  deliver_due(wait);
  return true;
}

void sleep(DWORD milliseconds) { advance_clock(uint64_t{milliseconds} * 1000); }

}  // namespace
}  // namespace sim

const Host host = {"sim",       sim::start,     sim::open,          sim::changed,
                   sim::closed, sim::activated, sim::canvas,        sim::show,
                   sim::cursor, sim::pump,      sim::virtual_clock, sim::sleep};
