// The sim host's own state: input waiting to be due, and the present hook.
#pragma once

#include <stdint.h>

#include <functional>

#include "sim.h"

namespace sim {

// Delivers the input through the model's input functions once it is due: at
// the host's next pump (SIM_NOW), at the first pump after n more presented
// frames, or when WaitMessage would wait (SIM_AT_NEXT_WAIT).
void schedule(sim_due due, std::function<void()> deliver);
void call_present_hook(HWND window, const uint32_t* rgb, int w, int h);
void set_present_hook(sim_present_hook hook, void* context);
void forget_host_state();

// Ends the test loudly: a message on stderr, then abort().
[[noreturn]] void fatal(const char* message);

}  // namespace sim
