#include "x11_windows.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <unordered_map>

namespace sdl {
namespace {

struct Owned {
  Uint32 id;  // SDL's id of the window
  bool gone;  // another client destroyed it
};

bool reading_destroyed = false;

// By X window.
std::unordered_map<unsigned long, Owned>& owned() {
  static auto* windows = new std::unordered_map<unsigned long, Owned>;
  return *windows;
}

// The window's X window and its connection; null for a window of another driver.
struct X11Window {
  Display* display = nullptr;
  unsigned long window = 0;
};

X11Window x11_window_of(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return {};
  return X11Window{info.info.x11.display, info.info.x11.window};
}

}  // namespace

void own_x11_window(SDL_Window* window) {
  const X11Window x = x11_window_of(window);
  if (x.display != nullptr) owned()[x.window] = Owned{SDL_GetWindowID(window), false};
}

void destroy_window(SDL_Window* window) {
  const X11Window x = x11_window_of(window);
  const auto found = owned().find(x.window);
  const bool gone = found != owned().end() && found->second.gone;
  if (found != owned().end() && !gone) owned().erase(found);
  SDL_DestroyWindow(window);
  if (!gone) return;
  // SDL's last requests naming it are refused: heard now, while the handler
  // knows the window (SDL's own end puts Xlib's back, which would exit).
  XSync(x.display, False);
  owned().erase(x.window);
}

Uint32 x11_window_destroyed(unsigned long x11_window) {
  const auto found = owned().find(x11_window);
  if (found == owned().end() || found->second.gone) return 0;
  found->second.gone = true;
  return found->second.id;
}

bool x11_window_of_the_host(unsigned long resource) { return owned().count(resource) != 0; }

void reading_destroyed_windows(bool reading) { reading_destroyed = reading; }

bool x11_refusal_expected(unsigned long resource) {
  return reading_destroyed || x11_window_of_the_host(resource);
}

}  // namespace sdl
