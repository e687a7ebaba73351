// The calls that declare DPI awareness, reached as a program reaches them on
// the real platform, where the newer ones may be missing: through
// LoadLibraryA and GetProcAddress. Once declared, the awareness stays.
#include "model/dpi.h"

#include <strings.h>

#include "model/calls.h"
#include "model/messages.h"
#include "model/screen.h"
#include "model/window.h"
#include "platform.h"

namespace model {
namespace {

enum class Awareness { undeclared, unaware, system, per_monitor };

struct Declared {
  Awareness awareness = Awareness::undeclared;
  const char* call = nullptr;
  uint32_t system_dpi = default_dpi;  // the density when system awareness was declared
};

Declared& declared() {
  static Declared* state = new Declared;
  return *state;
}

// Declares it, unless the process has already: false then.
bool declare(Awareness a, const char* call) {
  Declared& d = declared();
  if (d.awareness != Awareness::undeclared) return false;
  d = Declared{a, call, screen_dpi()};
  return true;
}

constexpr HRESULT s_ok = 0;
constexpr HRESULT e_accessdenied = static_cast<HRESULT>(0x80070005u);
constexpr HRESULT e_invalidarg = static_cast<HRESULT>(0x80070057u);

BOOL WINAPI set_context(HANDLE context) {
  if (const auto fault = enter(Op::SetProcessDpiAwarenessContext)) return as_result<BOOL>(*fault);
  // The contexts by their values: -1 unaware, -2 system aware, -3 and -4
  // per monitor (version 1 and 2), -5 unaware with the text scaled.
  Awareness a;
  switch (reinterpret_cast<intptr_t>(context)) {
    case -1:
    case -5: a = Awareness::unaware; break;
    case -2: a = Awareness::system; break;
    case -3:
    case -4: a = Awareness::per_monitor; break;
    default: return FALSE;
  }
  return declare(a, "SetProcessDpiAwarenessContext") ? TRUE : FALSE;
}

HRESULT WINAPI set_awareness(int value) {
  if (const auto fault = enter(Op::SetProcessDpiAwareness)) return as_result<HRESULT>(*fault);
  // 0 unaware, 1 system aware, 2 per monitor.
  if (value < 0 || value > 2) return e_invalidarg;
  constexpr Awareness by_value[] = {Awareness::unaware, Awareness::system, Awareness::per_monitor};
  return declare(by_value[value], "SetProcessDpiAwareness") ? s_ok : e_accessdenied;
}

BOOL WINAPI set_aware() {
  if (const auto fault = enter(Op::SetProcessDPIAware)) return as_result<BOOL>(*fault);
  declare(Awareness::system, "SetProcessDPIAware");
  return TRUE;
}

HINSTANCE__* const user32 = reinterpret_cast<HINSTANCE__*>(uintptr_t{0x30000});
HINSTANCE__* const shcore = reinterpret_cast<HINSTANCE__*>(uintptr_t{0x31000});

template <typename F>
FARPROC as_proc(F f) {
  // Through the one function type that every other converts to and back.
  return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(f));
}

// A name, not an ordinal: an ordinal is a number below 64 Ki in the
// pointer's place.
bool is_name(LPCSTR name) { return reinterpret_cast<uintptr_t>(name) > 0xFFFF; }

}  // namespace

uint32_t seen_dpi() {
  switch (declared().awareness) {
    case Awareness::system: return declared().system_dpi;
    case Awareness::per_monitor: return screen_dpi();
    default: return default_dpi;
  }
}

const char* dpi_awareness_call() { return declared().call; }

void change_dpi(uint32_t dpi) {
  const uint32_t before = screen_dpi();
  set_screen_dpi(dpi);
  const uint32_t now = screen_dpi();
  if (now == before || declared().awareness != Awareness::per_monitor) return;
  for (HWND window : z_order()) {
    const Window* w = find_window(window);
    if (w == nullptr) continue;
    // Each side scaled in 64 bits: a window's size can be any LONG.
    auto scaled = [&](LONG length) {
      return static_cast<LONG>(static_cast<int64_t>(length) * now / before);
    };
    RECT suggested = w->rect;
    suggested.right = suggested.left + scaled(w->rect.right - w->rect.left);
    suggested.bottom = suggested.top + scaled(w->rect.bottom - w->rect.top);
    send(window, WM_DPICHANGED, (WPARAM{now} << 16) | now, reinterpret_cast<LPARAM>(&suggested));
  }
}

void forget_dpi_awareness() { declared() = Declared{}; }

}  // namespace model

using namespace model;

HMODULE WINAPI LoadLibraryA(LPCSTR file_name) {
  if (const auto fault = enter(Op::LoadLibraryA)) return as_result<HMODULE>(*fault);
  if (file_name == nullptr) return nullptr;
  if (strcasecmp(file_name, "user32.dll") == 0) return user32;
  if (strcasecmp(file_name, "shcore.dll") == 0) return shcore;
  return nullptr;
}

FARPROC WINAPI GetProcAddress(HMODULE module, LPCSTR name) {
  if (const auto fault = enter(Op::GetProcAddress)) return as_result<FARPROC>(*fault);
  if (!is_name(name)) return nullptr;
  const std::string_view n = name;
  if (module == user32 && n == "SetProcessDpiAwarenessContext") return as_proc(set_context);
  if (module == user32 && n == "SetProcessDPIAware") return as_proc(set_aware);
  if (module == shcore && n == "SetProcessDpiAwareness") return as_proc(set_awareness);
  return nullptr;
}
