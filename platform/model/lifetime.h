// The platform's start, reset and end.
#pragma once

namespace model {

// Arranges, once, for the process end to give back what a program left.
void start();

// A fresh platform, the program above it restarted first (the function it
// gave platform_on_restart): every window and object gone without a message, no
// classes, an empty queue, the cursor counter 0, the screen and its modes
// as at start, no faults, counters at 0.
void reset();

}  // namespace model
