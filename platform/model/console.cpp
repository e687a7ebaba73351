// SetConsoleCtrlHandler, and the console control events a host reports.
#include "model/console.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "input.h"
#include "model/calls.h"

namespace model {
namespace {

// The registered handlers, in the order of their registration.
std::vector<PHANDLER_ROUTINE>& handlers() {
  static auto* registered = new std::vector<PHANDLER_ROUTINE>;
  return *registered;
}

// The exit status of a process that no handler kept: STATUS_CONTROL_C_EXIT,
// 0xC000013A, cut to the 8 bits a status keeps here.
constexpr int control_c_exit = 0x3A;

}  // namespace

void forget_console() { handlers().clear(); }

}  // namespace model

using namespace model;

BOOL WINAPI SetConsoleCtrlHandler(PHANDLER_ROUTINE handler, BOOL add) {
  if (const auto fault = enter(Op::SetConsoleCtrlHandler)) return as_result<BOOL>(*fault);
  // A null handler (Ctrl+C ignored) is not modelled.
  if (handler == nullptr) return FALSE;
  std::vector<PHANDLER_ROUTINE>& all = handlers();
  if (add) {
    all.push_back(handler);
    return TRUE;
  }
  const auto last = std::find(all.rbegin(), all.rend(), handler);
  if (last == all.rend()) return FALSE;
  all.erase(std::next(last).base());
  return TRUE;
}

void model_console_event(DWORD event) {
  // A copy: a handler may register or remove handlers.
  const std::vector<PHANDLER_ROUTINE> asked = handlers();
  const bool may_keep = event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT;
  for (auto h = asked.rbegin(); h != asked.rend(); ++h) {
    if ((*h)(event) && may_keep) return;
  }
  std::exit(control_c_exit);
}
