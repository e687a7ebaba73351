// The headless host: windows are records of the model only, what they show
// goes to the present hook, and input comes from the test's schedule.
#include "model/host.h"

#include <cstdio>
#include <cstdlib>
#include <deque>

#include "model/objects.h"
#include "schedule.h"

namespace sim {
namespace {

struct Input {
  bool at_wait;
  uint64_t frame;  // due once this many frames are presented
  std::function<void()> deliver;
};

struct HostState {
  std::deque<Input> pending;  // in the order scheduled
  sim_present_hook hook = nullptr;
  void* hook_context = nullptr;
};

HostState& state() {
  static HostState* s = new HostState;
  return *s;
}

bool due(const Input& input, bool waiting) {
  return input.at_wait ? waiting : input.frame <= model::frames();
}

void start() {}
bool open(HWND, const char*, int, int, int, int) { return true; }
void changed(HWND) {}
void closed(HWND) {}

void present(HWND window, const uint32_t* rgb, int w, int h) {
  call_present_hook(window, rgb, w, h);
}

// Delivers what is due, one input at a time: delivering runs window
// procedures, which may schedule more.
bool pump(bool wait) {
  bool delivered = false;
  std::deque<Input>& pending = state().pending;
  for (auto next = pending.begin(); next != pending.end();) {
    if (!due(*next, wait)) {
      ++next;
      continue;
    }
    const std::function<void()> deliver = std::move(next->deliver);
    pending.erase(next);
    deliver();
    delivered = true;
    next = pending.begin();
  }
  if (wait && !delivered) {
    fatal(pending.empty()
              ? "WaitMessage with no input due: the program would wait for ever (schedule input "
                "with SIM_AT_NEXT_WAIT)"
              : "WaitMessage with no input due: the input scheduled after presented frames can "
                "never come while the program waits (schedule input with SIM_AT_NEXT_WAIT)");
  }
  return true;
}

}  // namespace

void schedule(sim_due when, std::function<void()> deliver) {
  state().pending.push_back(
      Input{when == SIM_AT_NEXT_WAIT, model::frames() + when, std::move(deliver)});
}

void call_present_hook(HWND window, const uint32_t* rgb, int w, int h) {
  if (state().hook != nullptr) state().hook(window, rgb, w, h, state().hook_context);
}

void set_present_hook(sim_present_hook hook, void* context) {
  state().hook = hook;
  state().hook_context = context;
}

void forget_host_state() { state() = HostState{}; }

void fatal(const char* message) {
  std::fprintf(stderr, "sim: %s\n", message);
  std::abort();
}

}  // namespace sim

const Host host = {"sim", sim::start, sim::open, sim::changed, sim::closed, sim::present, sim::pump};
