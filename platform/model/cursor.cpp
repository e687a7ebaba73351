#include "model/cursor.h"

#include "host.h"
#include "model/calls.h"
#include "platform.h"

namespace model {
namespace {

int display_counter = 0;  // the cursor shows while it is 0 or more

// The standard arrow's handle: any fixed non-null value serves.
HCURSOR__* const arrow = reinterpret_cast<HCURSOR__*>(uintptr_t{0x10000} + 32512);

HCURSOR shape = arrow;  // what SetCursor set last; null for none

bool shows() { return display_counter >= 0 && shape != nullptr; }

// Runs change, then tells the host when the cursor came to show or stopped.
template <typename Change>
void changing(Change change) {
  const bool showed = shows();
  change();
  if (shows() != showed && host.cursor != nullptr) host.cursor(!showed);
}

}  // namespace

int cursor_count() { return display_counter; }

HCURSOR cursor_shape() { return shape; }

void desktop_cursor() {
  changing([] { shape = arrow; });
}

void forget_cursor() {
  if (!shows() && host.cursor != nullptr) host.cursor(true);
  display_counter = 0;
  shape = arrow;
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
  changing([show] { display_counter += show ? 1 : -1; });
  return display_counter;
}

HCURSOR WINAPI SetCursor(HCURSOR cursor) {
  if (const auto fault = enter(Op::SetCursor)) return as_result<HCURSOR>(*fault);
  const HCURSOR before = shape;
  changing([cursor] { shape = cursor; });
  return before;
}
