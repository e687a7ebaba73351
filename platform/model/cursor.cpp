#include "model/cursor.h"

#include "host.h"
#include "model/calls.h"
#include "platform.h"

namespace model {
namespace {

int display_counter = 0;  // the cursor shows while it is 0 or more

// The system's cursors by number (IDC_ARROW, ...); a cursor's handle is
// 0x10000 above its number: any fixed non-null value serves.
constexpr int system_cursors[] = {32512, 32513, 32514, 32515, 32644, 32645, 32646, 32648, 32649};
constexpr uintptr_t handle_base = 0x10000;

HCURSOR handle_of(int number) { return reinterpret_cast<HCURSOR>(handle_base + number); }

HCURSOR__* const arrow = handle_of(32512);

HCURSOR shape = arrow;  // what SetCursor set last; null for none

bool shows() { return display_counter >= 0 && shape != nullptr; }

// Runs change, then tells the host when the cursor came to show or stopped,
// and of a new shape.
template <typename Change>
void changing(Change change) {
  const bool showed = shows();
  const HCURSOR before = shape;
  change();
  if (shows() != showed && host.cursor != nullptr) host.cursor(!showed);
  if (shape != before && shape != nullptr && host.cursor_shape != nullptr)
    host.cursor_shape(cursor_number(shape));
}

}  // namespace

int cursor_count() { return display_counter; }

int cursor_number(HCURSOR cursor) {
  return cursor != nullptr ? static_cast<int>(reinterpret_cast<uintptr_t>(cursor) - handle_base)
                           : 0;
}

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
  // Only the system's: a program of ours has no cursor resources.
  if (instance != nullptr) return nullptr;
  for (const int number : system_cursors) {
    if (name == MAKEINTRESOURCEA(number)) return handle_of(number);
  }
  return nullptr;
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
