// Running a program's WinMain inside a test, for the programs that have one
// (a header, so that only they refer to it).
#pragma once

#include "platform.h"
#include "sim.h"

namespace tarn_test {

// Runs WinMain with the hook seeing every picture drawn; its result.
inline int run_win_main(sim_present_hook hook, void* context) {
  sim_set_present_hook(hook, context);
  char command_line[] = "";
  const int status = WinMain(GetModuleHandleA(nullptr), nullptr, command_line, SW_SHOW);
  sim_set_present_hook(nullptr, nullptr);
  return status;
}

}  // namespace tarn_test
