// Window classes: registered by name, never unregistered until a reset.
#pragma once

#include <string>

#include "platform.h"

namespace model {

struct WindowClass {
  std::string name;
  ATOM atom;
  WNDPROC proc;
  bool unicode;  // registered by the wide function: its windows hear UTF-16
  HCURSOR cursor;  // shown over its windows' client areas; null for none
};

// The class a window is created with, by name or in atom form (a value below
// 0x10000 in the name's place), or null.
const WindowClass* find_class(LPCSTR name);
void forget_classes();

}  // namespace model
