// What sim_reset does to the program above the platform.
#pragma once

namespace sim {

// The library's state as a new process finds it (no class registered, no
// windows, an empty event queue, the log to be opened anew).
void restart_program();

}  // namespace sim
