#include "model/classes.h"

#include <deque>

#include "model/calls.h"

namespace model {
namespace {

// Atoms of registered classes count up from here, as the platform's do.
constexpr ATOM first_atom = 0xC000;

std::deque<WindowClass>& classes() {
  static auto* state = new std::deque<WindowClass>;
  return *state;
}

bool is_atom(LPCSTR name) { return reinterpret_cast<uintptr_t>(name) <= 0xFFFF; }

}  // namespace

const WindowClass* find_class(LPCSTR name) {
  for (const WindowClass& c : classes()) {
    if (is_atom(name) ? c.atom == reinterpret_cast<uintptr_t>(name) : c.name == name) return &c;
  }
  return nullptr;
}

void forget_classes() { classes().clear(); }

}  // namespace model

using namespace model;

ATOM WINAPI RegisterClassExA(const WNDCLASSEXA* wc) {
  if (const auto fault = enter(Op::RegisterClassExA)) return as_result<ATOM>(*fault);
  if (wc == nullptr || wc->cbSize != sizeof(WNDCLASSEXA) || wc->lpfnWndProc == nullptr ||
      wc->lpszClassName == nullptr || is_atom(wc->lpszClassName) ||
      find_class(wc->lpszClassName) != nullptr || classes().size() > 0xFFFF - first_atom) {
    return 0;
  }
  const ATOM atom = static_cast<ATOM>(first_atom + classes().size());
  classes().push_back({wc->lpszClassName, atom, wc->lpfnWndProc});
  return atom;
}
