#include "model/calls.h"
#include "platform.h"

namespace {
// The program's instance handle: any fixed non-null value serves.
HINSTANCE__* const program_instance = reinterpret_cast<HINSTANCE__*>(0x400000);
}  // namespace

using namespace model;

HMODULE WINAPI GetModuleHandleA(LPCSTR module_name) {
  if (const auto fault = enter(Op::GetModuleHandleA)) return as_result<HMODULE>(*fault);
  return module_name == nullptr ? program_instance : nullptr;
}
