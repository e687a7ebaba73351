#include "model/cursor.h"

#include "host.h"
#include "model/calls.h"
#include "platform.h"

namespace model {
namespace {

int display_counter = 0;  // the cursor shows while it is 0 or more

// The standard arrow's handle: any fixed non-null value serves.
HCURSOR__* const arrow = reinterpret_cast<HCURSOR__*>(uintptr_t{0x10000} + 32512);

}  // namespace

int cursor_count() { return display_counter; }

void forget_cursor() {
  if (display_counter < 0) host.cursor(true);
  display_counter = 0;
}

}  // namespace model

using namespace model;

HCURSOR WINAPI LoadCursorA(HINSTANCE instance, LPCSTR name) {
  if (const auto fault = enter(Op::LoadCursorA)) return as_result<HCURSOR>(*fault);
  // Only the system's arrow: a program of ours has no cursor resources.
  return instance == nullptr && name == IDC_ARROW ? arrow : nullptr;
}

int WINAPI ShowCursor(BOOL show) {
  if (const auto fault = enter(Op::ShowCursor)) return as_result<int>(*fault);
  const bool was_shown = display_counter >= 0;
  display_counter += show ? 1 : -1;
  if ((display_counter >= 0) != was_shown) host.cursor(!was_shown);
  return display_counter;
}
