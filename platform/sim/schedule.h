// The sim host's state, kept beside the test-control API: input waiting to
// be due, the present hook, and the virtual clock.
#pragma once

#include <stdint.h>

#include <functional>

#include "host.h"
#include "sim.h"

namespace sim {

// Delivers the input through the model's input functions once it is due: at
// the host's next pump (SIM_NOW), at the first pump after n more presented
// frames, or when WaitMessage would wait (SIM_AT_NEXT_WAIT).
void schedule(sim_due due, std::function<void()> deliver);
// The host's pump: delivers what is due, one input at a time. A wait with
// nothing due ends the test (it would wait for ever).
void deliver_due(bool waiting);
// The host's present: the hook, if one is set, sees the picture as 0x00RRGGBB.
void show(HWND window, const HostPixels& picture);
void set_present_hook(sim_present_hook hook, void* context);
// The virtual clock in microseconds: 0 at the reset, moved on only by
// Sleep and sim_advance_clock; it stops at the largest count.
uint64_t virtual_clock();
void advance_clock(uint64_t microseconds);
void forget_host_state();

// Ends the test loudly: a message on stderr, then abort().
[[noreturn]] void fatal(const char* message);

}  // namespace sim
