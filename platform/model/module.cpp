#include "platform.h"

namespace {
// The program's instance handle: any fixed non-null value serves.
HINSTANCE__* const program_instance = reinterpret_cast<HINSTANCE__*>(0x400000);
}  // namespace

extern "C" HMODULE GetModuleHandleA(LPCSTR module_name) {
  return module_name == nullptr ? program_instance : nullptr;
}
