// The real-window host: each model window is an SDL window, what the model
// draws into a client area is shown in it, and real input becomes the
// model's messages. A topmost popup covering the screen is a
// desktop-fullscreen window that shows its picture scaled to the monitor:
// the monitor's real mode never changes.
#include "model/host.h"

#include <SDL.h>
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "model/cursor.h"
#include "model/focus.h"
#include "model/input.h"
#include "model/screen.h"
#include "model/window.h"
#include "sdl/keys.h"
#include "sdl/lost.h"
#include "sdl/modes.h"

namespace sdl {
namespace {

// A model window as it is shown.
struct Shown {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* picture = nullptr;  // the last picture presented
  int picture_width = 0;
  int picture_height = 0;
  bool fullscreen = false;
  bool following_user = false;  // the model takes a rectangle the user gave the window
};

struct HostState {
  bool video = false;  // a real display is open
  bool lost = false;   // the display went away: nothing may call SDL or Xlib again
  SDL_Rect desktop{};
  std::unordered_map<HWND, Shown> shown;
  int cursor_shown = -1;  // as last given to SDL; -1 before the first time
};

HostState& state() {
  static HostState* s = new HostState;
  return *s;
}

// SDL's own drivers that show nothing: used only when the user asks for one.
bool invisible(const char* driver) {
  return std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0;
}

// SDL_Quit would wait on a lost display's dead connection.
void quit() {
  if (!state().lost) SDL_Quit();
}

// Opens the real display and describes it to the model. With no display
// the model keeps its own screen, and no window can be opened.
void start() {
  // Ctrl+C ends the program as usual: SDL would turn it into a quit event.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // A window's surface is its own framebuffer (shared memory on X11), not
  // a texture of a hidden OpenGL renderer: see open.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // The last window's close button is only a close request: with SDL's
  // signal handlers off too, SDL_QUIT comes only from a display connection
  // that failed for good (see handle).
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "sdl: no display: %s\n", SDL_GetError());
    return;
  }
  if (std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0) watch_x11_connection();
  std::atexit(quit);  // after the platform's own end, which closes the windows
  if (std::getenv("SDL_VIDEODRIVER") == nullptr && invisible(SDL_GetCurrentVideoDriver())) {
    std::fprintf(stderr, "sdl: no display: only the invisible driver \"%s\" started\n",
                 SDL_GetCurrentVideoDriver());
    return;
  }
  HostState& s = state();
  if (SDL_GetDisplayBounds(0, &s.desktop) != 0) {
    std::fprintf(stderr, "sdl: no display: %s\n", SDL_GetError());
    return;
  }
  const auto width = static_cast<uint32_t>(s.desktop.w);
  const auto height = static_cast<uint32_t>(s.desktop.h);
  model::set_screen_quietly({width, height, 32});
  model::set_display_modes(modes_on(width, height));
  s.video = true;
}

// A real display is open, and it has not gone away.
bool live() { return state().video && !state().lost; }

// Null for a window that is not shown, and for every window once the display is lost.
Shown* shown_of(HWND window) {
  if (!live()) return nullptr;
  const auto found = state().shown.find(window);
  return found != state().shown.end() ? &found->second : nullptr;
}

HWND window_of(Uint32 window_id) {
  SDL_Window* window = SDL_GetWindowFromID(window_id);
  return window != nullptr ? static_cast<HWND>(SDL_GetWindowData(window, "hwnd")) : nullptr;
}

void draw(const Shown& s) {
  SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
  SDL_RenderClear(s.renderer);
  if (s.picture != nullptr) SDL_RenderCopy(s.renderer, s.picture, nullptr, nullptr);
  SDL_RenderPresent(s.renderer);
}

// The real cursor follows the model's display counter.
void sync_cursor() {
  const int show = model::cursor_count() >= 0 ? SDL_ENABLE : SDL_DISABLE;
  if (state().cursor_shown == show) return;
  SDL_ShowCursor(show);
  state().cursor_shown = show;
}

// Places the real window where the model has it. Without a window manager,
// fullscreen requests do nothing, so a fullscreen window is also made a
// borderless window of the desktop's size at its origin, raised.
void place(HWND window, Shown& s) {
  const model::Window* w = model::find_window(window);
  // A rectangle the user gave the window changes nothing else, and setting
  // it again would undo a move or resize whose events are still to come.
  if (w == nullptr || s.following_user) return;
  const bool fullscreen = model::fullscreen_on(*w, model::screen_rect());
  if (fullscreen) {
    const SDL_Rect& d = state().desktop;
    SDL_SetWindowBordered(s.window, SDL_FALSE);
    SDL_SetWindowPosition(s.window, d.x, d.y);
    SDL_SetWindowSize(s.window, d.w, d.h);
    if (!s.fullscreen) SDL_SetWindowFullscreen(s.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else {
    if (s.fullscreen) SDL_SetWindowFullscreen(s.window, 0);
    const RECT client = model::client_on_screen(*w);
    SDL_SetWindowBordered(s.window, (w->style & WS_POPUP) ? SDL_FALSE : SDL_TRUE);
    SDL_SetWindowPosition(s.window, client.left, client.top);
    // SDL has no empty windows: an empty client area shows as one pixel.
    SDL_SetWindowSize(s.window, std::max<int>(1, client.right - client.left),
                      std::max<int>(1, client.bottom - client.top));
  }
  s.fullscreen = fullscreen;
  SDL_SetWindowAlwaysOnTop(s.window, (w->ex_style & WS_EX_TOPMOST) ? SDL_TRUE : SDL_FALSE);
  if (w->visible) {
    SDL_ShowWindow(s.window);
    if (fullscreen) SDL_RaiseWindow(s.window);
  } else {
    SDL_HideWindow(s.window);
  }
}

bool open(HWND window, const char* title, int, int, int, int) {
  if (!live()) return false;
  Shown s;
  s.window = SDL_CreateWindow(title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1, 1,
                              SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
  if (s.window == nullptr) return false;
  // SDL's software renderer draws into the window's own framebuffer: a
  // window costs its framebuffer and its picture. An OpenGL renderer costs
  // each window a context of its own (over 6 MiB with Mesa's software
  // OpenGL). Drivers whose windows have no framebuffer of their own
  // (Wayland) get their default renderer.
  s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
  if (s.renderer == nullptr) s.renderer = SDL_CreateRenderer(s.window, -1, 0);
  if (s.renderer == nullptr) {
    SDL_DestroyWindow(s.window);
    return false;
  }
  SDL_SetWindowData(s.window, "hwnd", window);
  place(window, state().shown.emplace(window, s).first->second);
  return true;
}

void changed(HWND window) {
  if (Shown* s = shown_of(window)) place(window, *s);
}

void closed(HWND window) {
  Shown* s = shown_of(window);
  if (s == nullptr) return;
  if (s->picture != nullptr) SDL_DestroyTexture(s->picture);
  SDL_DestroyRenderer(s->renderer);
  SDL_DestroyWindow(s->window);
  state().shown.erase(window);
  // The C library keeps what is freed below the top of its heap, and once a
  // block of a window's size has been freed it takes the next ones from the
  // heap too: its whole free pages go back to the system, so what a closed
  // window took does not stay resident.
  malloc_trim(0);
}

// The picture is scaled to the window keeping its aspect ratio: 1:1 for a
// window whose client area it fills, the whole monitor for a set mode.
void present(HWND window, const uint32_t* rgb, int w, int h) {
  Shown* s = shown_of(window);
  if (s == nullptr || w <= 0 || h <= 0) return;
  sync_cursor();
  if (s->picture == nullptr || s->picture_width != w || s->picture_height != h) {
    if (s->picture != nullptr) SDL_DestroyTexture(s->picture);
    // The top byte of each pixel is not alpha: the format without one.
    s->picture =
        SDL_CreateTexture(s->renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, w, h);
    s->picture_width = s->picture != nullptr ? w : 0;
    s->picture_height = s->picture != nullptr ? h : 0;
    if (s->picture == nullptr) return;
    SDL_RenderSetLogicalSize(s->renderer, w, h);
  }
  SDL_UpdateTexture(s->picture, nullptr, rgb, w * 4);
  draw(*s);
}

// The model's outer rectangle for a client area the user gave the window,
// whose client area is now where `now` says.
RECT outer_for(const model::Window& w, const RECT& now, const SDL_Rect& client) {
  return RECT{w.rect.left + (client.x - now.left), w.rect.top + (client.y - now.top),
              w.rect.right + (client.x + client.w - now.right),
              w.rect.bottom + (client.y + client.h - now.bottom)};
}

// A move or resize by the user (or the window manager) flows back into the
// model; one the host made itself changes nothing there.
void follow_user(HWND window) {
  Shown* s = shown_of(window);
  const model::Window* w = model::find_window(window);
  if (s == nullptr || w == nullptr || s->fullscreen) return;
  SDL_Rect client{};
  SDL_GetWindowPosition(s->window, &client.x, &client.y);
  SDL_GetWindowSize(s->window, &client.w, &client.h);
  const RECT now = model::client_on_screen(*w);
  if (client.x == now.left && client.y == now.top && client.w == now.right - now.left &&
      client.h == now.bottom - now.top) {
    return;
  }
  s->following_user = true;
  model_post_move(window, outer_for(*w, now, client));
  if (Shown* still = shown_of(window)) still->following_user = false;
}

void focus_changed(HWND window, bool gained) {
  const bool active = model::active_window() == window;
  if (gained) {
    // Our window procedure refuses SC_SCREENSAVE and SC_MONITORPOWER while
    // one of ours is active: SDL keeps both off for it.
    SDL_DisableScreenSaver();
    if (!active) model_post_activate(window, WA_ACTIVE, false);
  } else {
    SDL_EnableScreenSaver();
    if (active) {
      const Shown* s = shown_of(window);
      const bool minimised =
          s != nullptr && (SDL_GetWindowFlags(s->window) & SDL_WINDOW_MINIMIZED) != 0;
      model_post_activate(window, WA_INACTIVE, minimised);
    }
  }
}

void window_event(const SDL_WindowEvent& e) {
  const HWND window = window_of(e.windowID);
  if (window == nullptr) return;
  switch (e.event) {
    case SDL_WINDOWEVENT_CLOSE: model_post_close(window); break;
    case SDL_WINDOWEVENT_EXPOSED:
      if (const Shown* s = shown_of(window)) draw(*s);
      model_post_expose(window);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: focus_changed(window, true); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: focus_changed(window, false); break;
    case SDL_WINDOWEVENT_MOVED:
    case SDL_WINDOWEVENT_SIZE_CHANGED: follow_user(window); break;
    default: break;
  }
}

void handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN: {
      // Held keys repeat: every repeated press is a press.
      if (const UINT vk = virtual_key(e.key.keysym))
        model_post_key(vk, system_key(e.key.keysym, vk));
      break;
    }
    case SDL_WINDOWEVENT: window_event(e.window); break;
    case SDL_QUIT: display_lost();  // Wayland's connection failed (see start)
    default: break;                 // the close button arrives as a window event
  }
}

bool pump(bool wait) {
  if (!live()) return !wait;
  sync_cursor();
  SDL_Event e;
  if (wait) {
    if (SDL_WaitEvent(&e) == 0) return false;
    handle(e);
  }
  while (SDL_PollEvent(&e) != 0) handle(e);
  return true;
}

}  // namespace

void display_lost() {
  state().lost = true;
  model_end_session();
}

}  // namespace sdl

const Host host = {"sdl",       sdl::start,   sdl::open, sdl::changed,
                   sdl::closed, sdl::present, sdl::pump};
