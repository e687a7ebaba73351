/*
 * Holds the headless host's input queue, present hook and virtual clock. Input scheduled by the
 * test waits in one queue until the host's pump calls deliver_due, which runs whatever the frame
 * count or a wait has made due. The clock moves only when told to, by a sleep or by the test, and
 * is atomic apart from the rest of the state.
 */
#include "schedule.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <vector>

#include "model/blit.h"
#include "model/objects.h"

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

// Microseconds. A program's threads read and sleep on it at once.
std::atomic<uint64_t> clock_now{0};

// Never destroyed, so it stays usable while the process exits.
HostState& state() {
  static HostState* s = new HostState;
  return *s;
}

bool due(const Input& input, bool waiting) {
  return input.at_wait ? waiting : input.frame <= model::frames();
}

}  // namespace

void schedule(sim_due when, std::function<void()> deliver) {
  // A when of 3 at frame 10 is due from frame 13, and 0 at the next delivery. For SIM_AT_NEXT_WAIT
  // the frame is not consulted.
  state().pending.push_back(
      Input{when == SIM_AT_NEXT_WAIT, model::frames() + when, std::move(deliver)});
}

// Delivering runs window procedures, which may schedule more.
void deliver_due(bool waiting) {
  bool delivered = false;
  std::deque<Input>& pending = state().pending;
  for (auto next = pending.begin(); next != pending.end();) {
    if (!due(*next, waiting)) {
      ++next;
      continue;
    }
    // Taken out and erased before it runs, because the call may schedule input or pump again,
    // which would invalidate the iterator or deliver this entry twice.
    const std::function<void()> deliver = std::move(next->deliver);
    pending.erase(next);
    deliver();
    delivered = true;
    // Starts over, as the call may have presented frames that make an earlier entry due.
    next = pending.begin();
  }
  if (waiting && !delivered) {
    fatal(pending.empty()
              ? "WaitMessage with no input due: the program would wait for ever (schedule input "
                "with SIM_AT_NEXT_WAIT)"
              : "WaitMessage with no input due: the input scheduled after presented frames can "
                "never come while the program waits (schedule input with SIM_AT_NEXT_WAIT)");
  }
}

// Converted only for a hook: most runs have none.
void show(HWND window, const HostPixels& picture) {
  if (state().hook == nullptr) return;
  const std::vector<uint32_t> rgb = model::picture_rgb(picture);
  // The pixels last only for this call, so a hook that wants them later must copy them.
  state().hook(window, rgb.data(), picture.width, picture.height, state().hook_context);
}

void set_present_hook(sim_present_hook hook, void* context) {
  state().hook = hook;
  state().hook_context = context;
}

uint64_t virtual_clock() { return clock_now; }

void advance_clock(uint64_t microseconds) {
  uint64_t c = clock_now;
  // Stops at INT64_MAX instead of wrapping. A failed exchange reloads c, so sleeps on two threads
  // add up.
  while (!clock_now.compare_exchange_weak(c, c + std::min(microseconds, uint64_t{INT64_MAX} - c))) {
  }
}

void forget_host_state() {
  state() = HostState{};
  clock_now = 0;
}

void fatal(const char* message) {
  std::fprintf(stderr, "sim: %s\n", message);
  std::abort();
}

}  // namespace sim
