// DPI awareness: the back end draws each window's pixels itself, so it
// declares that it knows each screen's density; the platform then neither
// scales its windows as bitmaps nor answers 96 for a denser screen, and
// tells a window when its screen's density changes (WM_DPICHANGED).
#include "Win.h"

namespace {

// The calls by their types; newer systems have the newer ones only.
using SetContext = BOOL(WINAPI*)(HANDLE);  // SetProcessDpiAwarenessContext
using SetAwareness = HRESULT(WINAPI*)(int);  // SetProcessDpiAwareness
using SetAware = BOOL(WINAPI*)(void);        // SetProcessDPIAware

// DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2 and PROCESS_PER_MONITOR_DPI_AWARE.
HANDLE const per_monitor_v2 = reinterpret_cast<HANDLE>(intptr_t{-4});
constexpr int per_monitor = 2;

// The module's call of that name as its type, or null.
template <typename F>
F call_in(HMODULE module, const char* name) {
  if (module == nullptr) return nullptr;
  // Through the one function type that every other converts to and back.
  return reinterpret_cast<F>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

}  // namespace

extern "C" void ddraw_declare_dpi_awareness(void) {
  // The system modules stay loaded for the process's life: none is freed.
  HMODULE user32 = LoadLibraryA("user32.dll");
  // The first call that exists decides: where it fails, the program or its
  // manifest declared an awareness already, which stands.
  if (const auto set = call_in<SetContext>(user32, "SetProcessDpiAwarenessContext")) {
    set(per_monitor_v2);
  } else if (const auto set_shcore =
                 call_in<SetAwareness>(LoadLibraryA("shcore.dll"), "SetProcessDpiAwareness")) {
    set_shcore(per_monitor);
  } else if (const auto set_system = call_in<SetAware>(user32, "SetProcessDPIAware")) {
    set_system();
  }
}
