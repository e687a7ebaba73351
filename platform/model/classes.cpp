#include "model/classes.h"

#include <deque>
#include <type_traits>

#include "model/calls.h"

namespace model {
namespace {

// Atoms of registered classes count up from here, as the platform's do.
constexpr ATOM first_atom = 0xC000;

std::deque<WindowClass>& classes() {
  static auto* state = new std::deque<WindowClass>;
  return *state;
}

template <typename Char>
bool is_atom(const Char* name) {
  return reinterpret_cast<uintptr_t>(name) <= 0xFFFF;
}

// A wide class name as the narrow functions name it: each character of the
// code page's first 256 as its byte, any other as '?'.
std::string narrow_name(LPCWSTR name) {
  std::string narrow;
  for (; *name != 0; name++) narrow += *name <= 0xFF ? static_cast<char>(*name) : '?';
  return narrow;
}

// Registers a class of the record's fields, its name given narrow; the atom, or 0.
template <typename WndClassEx>
ATOM register_class(const WndClassEx* wc, bool unicode) {
  if (wc == nullptr || wc->cbSize != sizeof(WndClassEx) || wc->lpfnWndProc == nullptr ||
      wc->lpszClassName == nullptr || is_atom(wc->lpszClassName)) {
    return 0;
  }
  std::string name;
  if constexpr (std::is_same_v<WndClassEx, WNDCLASSEXW>) {
    name = narrow_name(wc->lpszClassName);
  } else {
    name = wc->lpszClassName;
  }
  if (find_class(name.c_str()) != nullptr || classes().size() > 0xFFFF - first_atom) return 0;
  const ATOM atom = static_cast<ATOM>(first_atom + classes().size());
  classes().push_back({name, atom, wc->lpfnWndProc, unicode, wc->hCursor});
  return atom;
}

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
  return register_class(wc, false);
}

ATOM WINAPI RegisterClassExW(const WNDCLASSEXW* wc) {
  if (const auto fault = enter(Op::RegisterClassExW)) return as_result<ATOM>(*fault);
  return register_class(wc, true);
}
