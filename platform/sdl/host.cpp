// The real-window host: each model window is an SDL window whose own
// framebuffer (SDL's window surface: shared memory on X11) shows what the
// model draws into the client area, and real input becomes the model's
// messages. A topmost popup covering the screen is a desktop-fullscreen
// window that shows its picture scaled to the monitor: the monitor's real
// mode never changes.
#include "host.h"

#include <SDL.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "input.h"
#include "keys.h"
#include "lost.h"
#include "pointer.h"
#include "screen_dpi.h"
#include "title.h"
#include "utf8.h"
// The X11 parts: what Xlib tells where SDL's video driver is X11. Built on
// SDL alone (TARN_X11 off), the host takes SDL's own forms of them.
#if TARN_X11
#include "focus_now.h"
#include "x11_events.h"
#include "x11_windows.h"
#else
#include "gone_recipients.h"
#endif

namespace sdl {
namespace {

// A model window as it is shown.
struct Shown {
  SDL_Window* window = nullptr;
  RECT outer{};  // as the model last gave them
  RECT client{};
  bool fullscreen = false;
  bool following_user = false;  // the model takes a rectangle the user gave the window
  bool drawn = false;           // the framebuffer holds a picture
  bool gone = false;            // another X client destroyed the real window
  SDL_Rect placed{};            // where it was drawn: the bars around it are black
  // The framebuffer's size when it was given as the canvas, in which the
  // model may keep pixels; 0 while it is not.
  int canvas_width = 0;
  int canvas_height = 0;
};

struct HostState {
  bool video = false;  // a real display is open
  bool lost = false;   // the display went away: nothing may call SDL or Xlib again
  SDL_Rect desktop{};
  int screen = 0;  // SDL's index of the display whose density the model has
  std::unordered_map<HWND, Shown> shown;
  SDL_Cursor* cursors[SDL_NUM_SYSTEM_CURSORS] = {};  // made as the model first asks for each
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
  if (state().lost) return;
  for (SDL_Cursor*& c : state().cursors) SDL_FreeCursor(std::exchange(c, nullptr));
  SDL_Quit();
}

// The model's name for a desktop format: 32 for four bytes a pixel.
uint32_t bits_of(Uint32 format) {
  return SDL_BYTESPERPIXEL(format) == 4 ? 32 : SDL_BITSPERPIXEL(format);
}

// Opens the real display and describes it to the model. With no display
// the model keeps its own screen, and no window can be opened.
bool start(HostDesktop* desktop) {
  // Ctrl+C ends the program as usual: SDL would turn it into a quit event.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // The last window's close button is only a close request: with SDL's
  // signal handlers off too, SDL_QUIT comes only from a display connection
  // that failed for good (see handle).
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
#if !TARN_X11
  ignore_sends_to_gone_windows();
#endif
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "sdl: no display: %s\n", SDL_GetError());
    return false;
  }
  if (std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0) {
#if TARN_X11
    watch_x11_connection();
    take_x11_events();
#endif
    // On X11 a window's surface is its own shared-memory image, not a
    // texture of a hidden OpenGL renderer (over 6 MiB a window with Mesa's
    // software OpenGL). Drivers whose windows have no framebuffer of their
    // own (Wayland) keep SDL's choice.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  std::atexit(quit);  // after the platform's own end, which closes the windows
  if (std::getenv("SDL_VIDEODRIVER") == nullptr && invisible(SDL_GetCurrentVideoDriver())) {
    std::fprintf(stderr, "sdl: no display: only the invisible driver \"%s\" started\n",
                 SDL_GetCurrentVideoDriver());
    return false;
  }
  HostState& s = state();
  SDL_DisplayMode mode{};
  if (SDL_GetDisplayBounds(0, &s.desktop) != 0 || SDL_GetDesktopDisplayMode(0, &mode) != 0) {
    std::fprintf(stderr, "sdl: no display: %s\n", SDL_GetError());
    return false;
  }
  // Typed text comes as SDL's text input, characters of any layout and of
  // input methods: the model makes none of key presses.
  SDL_StartTextInput();
  *desktop = HostDesktop{static_cast<uint32_t>(s.desktop.w),
                         static_cast<uint32_t>(s.desktop.h),
                         bits_of(mode.format),
                         true,
                         screen_dpi(0),
                         mode.refresh_rate > 0 ? static_cast<uint32_t>(mode.refresh_rate) : 0};
  s.video = true;
  return true;
}

// A real display is open, and it has not gone away.
bool live() { return state().video && !state().lost; }

// Null for a window that is not shown, one whose real window another client
// destroyed, and every window once the display is lost: nothing may be asked
// of their real windows.
Shown* shown_of(HWND window) {
  if (!live()) return nullptr;
  const auto found = state().shown.find(window);
  return found != state().shown.end() && !found->second.gone ? &found->second : nullptr;
}

HWND window_of(Uint32 window_id) {
  SDL_Window* window = SDL_GetWindowFromID(window_id);
  return window != nullptr ? static_cast<HWND>(SDL_GetWindowData(window, "hwnd")) : nullptr;
}

// Topmost windows stay above the others, as on the platform: with no window
// manager, a window raised, mapped or restacked by SDL would cover them.
void keep_fullscreen_on_top(const Shown& below) {
  for (auto& [window, other] : state().shown) {
    if (&other != &below && other.fullscreen && !other.gone &&
        (SDL_GetWindowFlags(other.window) & SDL_WINDOW_SHOWN) != 0) {
      SDL_RaiseWindow(other.window);
    }
  }
}

// Places the real window where the model has it. Without a window manager,
// fullscreen requests do nothing, so a fullscreen window is also made a
// borderless window of the desktop's size at its origin, raised.
void place(Shown& s, const HostWindow& w) {
  s.outer = w.outer;
  s.client = w.client;
  // A rectangle the user gave the window changes nothing else, and setting
  // it again would undo a move or resize whose events are still to come.
  if (s.following_user) return;
  if (w.fullscreen) {
    const SDL_Rect& d = state().desktop;
    SDL_SetWindowBordered(s.window, SDL_FALSE);
    SDL_SetWindowPosition(s.window, d.x, d.y);
    SDL_SetWindowSize(s.window, d.w, d.h);
    if (!s.fullscreen) SDL_SetWindowFullscreen(s.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else {
    if (s.fullscreen) SDL_SetWindowFullscreen(s.window, 0);
    SDL_SetWindowBordered(s.window, (w.style & WS_POPUP) ? SDL_FALSE : SDL_TRUE);
    // Without a sizing frame the window keeps its size: on X11 its size
    // hints' smallest and largest sizes are the size.
    SDL_SetWindowResizable(s.window, (w.style & WS_THICKFRAME) ? SDL_TRUE : SDL_FALSE);
    SDL_SetWindowPosition(s.window, w.client.left, w.client.top);
    // SDL has no empty windows: an empty client area shows as one pixel.
    SDL_SetWindowSize(s.window, std::max<int>(1, w.client.right - w.client.left),
                      std::max<int>(1, w.client.bottom - w.client.top));
  }
  s.fullscreen = w.fullscreen;
  SDL_SetWindowAlwaysOnTop(s.window, (w.ex_style & WS_EX_TOPMOST) ? SDL_TRUE : SDL_FALSE);
  if (w.visible) {
    SDL_ShowWindow(s.window);
    if (w.fullscreen) SDL_RaiseWindow(s.window);
  } else {
    SDL_HideWindow(s.window);
  }
  if (!w.fullscreen) keep_fullscreen_on_top(s);
}

// The X protocol's sizes are 16 bits: a window of a larger side would be
// made smaller than asked (its side modulo 65,536), or refused at 65,536.
constexpr int64_t largest_side = 65535;

bool open(HWND window, const HostWindow& w) {
  if (!live() || int64_t{w.client.right} - w.client.left > largest_side ||
      int64_t{w.client.bottom} - w.client.top > largest_side) {
    return false;
  }
  Shown s;
  s.window =
      SDL_CreateWindow(shown_title(w.title).c_str(), SDL_WINDOWPOS_UNDEFINED,
                       SDL_WINDOWPOS_UNDEFINED, 1, 1, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
  if (s.window == nullptr) return false;
#if TARN_X11
  if (const int socket = take_x11_events_of(s.window); socket >= 0) watch_x11_socket(socket);
  own_x11_window(s.window);
#endif
  SDL_SetWindowData(s.window, "hwnd", window);
  place(state().shown.emplace(window, s).first->second, w);
  return true;
}

// The window's framebuffer. Once SDL has marked it for renewal (a size or
// fullscreen change: SIZE_CHANGED follows) its next SDL_GetWindowSurface
// frees it and makes another: the model copies back what it kept in the
// canvas before then.
void forget_canvas(HWND window, Shown& s) {
  if (s.canvas_width == 0) return;
  s.canvas_width = s.canvas_height = 0;
  model_canvas_gone(window);
}

void changed(HWND window, const HostWindow& w) {
  Shown* s = shown_of(window);
  if (s == nullptr) return;
  // SDL keeps the title it set: comparing asks nothing of the display.
  const std::string title = shown_title(w.title);
  if (title != SDL_GetWindowTitle(s->window)) SDL_SetWindowTitle(s->window, title.c_str());
  // SDL's size and fullscreen calls make the framebuffer due for renewal,
  // even at the same size: the model takes its canvas back first.
  if (!s->following_user) forget_canvas(window, *s);
  place(*s, w);
}

void closed(HWND window) {
  if (!live()) return;
  const auto s = state().shown.find(window);
  if (s == state().shown.end()) return;
#if TARN_X11
  // One another client destroyed SDL takes for hidden (it read the window's
  // unmapping): letting it go asks the server only to destroy it.
  destroy_window(s->second.window);
#else
  SDL_DestroyWindow(s->second.window);
#endif
  state().shown.erase(s);
  // The C library keeps what is freed below the top of its heap, and once a
  // block of a window's size has been freed it takes the next ones from the
  // heap too: its whole free pages go back to the system, so what a closed
  // window took does not stay resident. (GNU's C library's call: another
  // C library, macOS's, keeps to its own rule.)
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

// Activation by the model (a click, a new window, a popup's end): with no
// window manager nobody else raises the real window or gives it the keyboard.
void activated(HWND window) {
  const Shown* s = shown_of(window);
  if (s == nullptr || (SDL_GetWindowFlags(s->window) & SDL_WINDOW_SHOWN) == 0) return;
  SDL_RaiseWindow(s->window);
  SDL_SetWindowInputFocus(s->window);
  if (!s->fullscreen) keep_fullscreen_on_top(*s);
}

// Rows of 0x00RRGGBB words: what the model draws into directly.
bool holds_rgb_words(const SDL_Surface& surface) {
  const SDL_PixelFormat& f = *surface.format;
  return f.BytesPerPixel == 4 && f.Rmask == 0xFF0000 && f.Gmask == 0xFF00 && f.Bmask == 0xFF;
}

HostCanvas canvas_of(SDL_Surface& surface) {
  return HostCanvas{static_cast<uint8_t*>(surface.pixels), surface.pitch, surface.w, surface.h};
}

SDL_Surface* framebuffer(HWND window, Shown* s) {
  if (s == nullptr) return nullptr;
  int width = 0, height = 0;
  SDL_GetWindowSize(s->window, &width, &height);
  if (width != s->canvas_width || height != s->canvas_height) forget_canvas(window, *s);
  return SDL_GetWindowSurface(s->window);
}

// The window's framebuffer, when it has the client area's size: the model's
// blits of the window write straight into it, and it keeps what they drew.
HostCanvas canvas(HWND window, int width, int height, bool clear) {
  Shown* s = shown_of(window);
  SDL_Surface* surface = framebuffer(window, s);
  if (surface == nullptr || surface->w != width || surface->h != height ||
      !holds_rgb_words(*surface)) {
    return HostCanvas{};
  }
  if (clear) SDL_FillRect(surface, nullptr, 0);
  s->canvas_width = surface->w;
  s->canvas_height = surface->h;
  return canvas_of(*surface);
}

// Draws the picture onto the framebuffer at `at`: by the model's helper into
// rows of 0x00RRGGBB words, through SDL's conversion into other formats.
void draw_scaled(const HostPixels& picture, SDL_Surface& surface, const SDL_Rect& at) {
  const RECT onto{at.x, at.y, at.x + at.w, at.y + at.h};
  if (holds_rgb_words(surface)) {
    model_draw_picture(picture, canvas_of(surface), onto);
    return;
  }
  std::vector<uint32_t> words(static_cast<size_t>(at.w) * at.h);
  model_draw_picture(picture,
                     HostCanvas{reinterpret_cast<uint8_t*>(words.data()), at.w * 4, at.w, at.h},
                     RECT{0, 0, at.w, at.h});
  SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(words.data(), at.w, at.h, 32, at.w * 4,
                                                         SDL_PIXELFORMAT_RGB888);
  if (from == nullptr) return;
  SDL_Rect to = at;
  SDL_BlitSurface(from, nullptr, &surface, &to);
  SDL_FreeSurface(from);
}

// Shows what a blit drew. A picture drawn into the canvas is on the
// framebuffer already; another is scaled onto it, and the bars around it are
// cleared only when its place changes: otherwise only the picture's part of
// the framebuffer is sent to the display.
void present(HWND window, const HostPixels& picture) {
  Shown* s = shown_of(window);
  SDL_Surface* surface = framebuffer(window, s);
  if (surface == nullptr || picture.width <= 0 || picture.height <= 0) return;
  const SDL_Rect at = picture.pixels == surface->pixels
                          ? SDL_Rect{0, 0, surface->w, surface->h}
                          : letterbox(surface->w, surface->h, picture.width, picture.height);
  const bool moved = !s->drawn || !SDL_RectEquals(&at, &s->placed);
  if (picture.pixels != surface->pixels) {
    if (moved) SDL_FillRect(surface, nullptr, 0);
    draw_scaled(picture, *surface, at);
  }
  s->drawn = true;
  s->placed = at;
  if (moved)
    SDL_UpdateWindowSurface(s->window);
  else
    SDL_UpdateWindowSurfaceRects(s->window, &at, 1);
}

void cursor(bool shown) {
  if (live()) SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}

void set_clipboard(const char* text) {
  if (live()) SDL_SetClipboardText(text);
}

// SDL's text copied out, its own freed: valid until the next call.
const char* clipboard() {
  static std::string text;
  if (!live() || !SDL_HasClipboardText()) return nullptr;
  char* got = SDL_GetClipboardText();
  if (got == nullptr) return nullptr;
  text = got;
  SDL_free(got);
  return text.c_str();
}

// SDL gives no way back to no icon: the window keeps the last one.
void icon(HWND window, const uint32_t* argb, int width, int height) {
  const Shown* s = shown_of(window);
  if (!live() || s == nullptr || argb == nullptr) return;
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint32_t*>(argb), width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (picture == nullptr) return;
  SDL_SetWindowIcon(s->window, picture);  // SDL copies it
  SDL_FreeSurface(picture);
}

void cursor_shape(int number) {
  if (!live()) return;
  SDL_Cursor*& made = state().cursors[system_cursor(number)];
  if (made == nullptr) made = SDL_CreateSystemCursor(system_cursor(number));
  if (made != nullptr) SDL_SetCursor(made);
}

// The model's outer rectangle for a client area the user gave the window.
RECT outer_for(const Shown& s, const SDL_Rect& client) {
  return RECT{s.outer.left + (client.x - s.client.left), s.outer.top + (client.y - s.client.top),
              s.outer.right + (client.x + client.w - s.client.right),
              s.outer.bottom + (client.y + client.h - s.client.bottom)};
}

// A move or resize by the user (or the window manager) flows back into the
// model; one the host made itself changes nothing there.
void follow_user(HWND window) {
  Shown* s = shown_of(window);
  if (s == nullptr || s->fullscreen) return;
  SDL_Rect client{};
  SDL_GetWindowPosition(s->window, &client.x, &client.y);
  SDL_GetWindowSize(s->window, &client.w, &client.h);
  if (client.x == s->client.left && client.y == s->client.top &&
      client.w == s->client.right - s->client.left &&
      client.h == s->client.bottom - s->client.top) {
    return;
  }
  s->following_user = true;
  model_post_move(window, outer_for(*s, client));
  if (Shown* still = shown_of(window)) still->following_user = false;
}

#if TARN_X11
// Another X client destroyed the real window: to the model that is a close
// request, as the close button's, and the window shows nothing from then on.
// What the model kept in its framebuffer goes back to it first.
void window_gone(HWND window) {
  Shown* s = shown_of(window);
  if (s == nullptr) return;
  forget_canvas(window, *s);
  s->gone = true;
  model_post_close(window);
}
#endif

void focus_changed(HWND window, bool gained) {
  // A late report, of a change the host's own activations have undone since,
  // would take the focus back.
  const Shown* s = shown_of(window);
  if (s == nullptr) return;
#if TARN_X11
  if (!focus_holds(s->window, gained)) return;
#endif
  // Our window procedure refuses SC_SCREENSAVE and SC_MONITORPOWER while
  // one of ours is active: SDL keeps both off for it.
  if (gained)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
  const bool minimised = !gained && (SDL_GetWindowFlags(s->window) & SDL_WINDOW_MINIMIZED) != 0;
  model_post_focus(window, gained, minimised);
}

void window_event(const SDL_WindowEvent& e) {
  const HWND window = window_of(e.windowID);
  if (window == nullptr) return;
  switch (e.event) {
    case SDL_WINDOWEVENT_CLOSE: model_post_close(window); break;
    case SDL_WINDOWEVENT_EXPOSED:
      if (const Shown* s = shown_of(window); s != nullptr && s->drawn)
        SDL_UpdateWindowSurface(s->window);
      model_post_expose(window);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: focus_changed(window, true); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: focus_changed(window, false); break;
    case SDL_WINDOWEVENT_LEAVE: model_post_mouse_leave(window); break;
    case SDL_WINDOWEVENT_MOVED: follow_user(window); break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      if (Shown* s = shown_of(window)) forget_canvas(window, *s);
      follow_user(window);
      break;
    // Onto another screen: the model's one screen takes its density.
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
      if (e.data1 != state().screen) {
        state().screen = e.data1;
        model_post_dpi(screen_dpi(e.data1));
      }
      break;
    default: break;
  }
}

void key_event(const SDL_KeyboardEvent& e) {
  const UINT vk = virtual_key(e.keysym);
  if (vk == 0) return;
  const bool system = system_key(e.keysym, vk);
  if (e.state == SDL_PRESSED) {
    model_post_key(vk, system, e.repeat != 0);  // held keys repeat
  } else {
    model_post_key_up(vk, system);
  }
}

// Text of an Alt combination comes from the key press, as WM_SYSCHAR.
void text_event(const SDL_TextInputEvent& e) {
  if (alt_combination(SDL_GetModState())) return;
  for (const uint32_t c : utf8::code_points(e.text)) model_post_char(c);
}

// The point of the model window's client area under a point of its real
// window, which shows a set mode's picture letterboxed.
POINT client_point_of(HWND window, int x, int y) {
  const Shown* s = shown_of(window);
  if (s == nullptr) return POINT{x, y};
  int width = 0, height = 0;
  SDL_GetWindowSize(s->window, &width, &height);
  return client_point(x, y, width, height, s->client.right - s->client.left,
                      s->client.bottom - s->client.top);
}

void mouse_event(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEMOTION: {
      const HWND window = window_of(e.motion.windowID);
      const POINT p = client_point_of(window, e.motion.x, e.motion.y);
      model_post_mouse_move(window, p.x, p.y);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const HWND window = window_of(e.button.windowID);
      const POINT p = client_point_of(window, e.button.x, e.button.y);
      if (const int button = model_button(e.button.button))
        model_post_mouse_button(window, button, e.button.state == SDL_PRESSED, p.x, p.y);
      break;
    }
    case SDL_MOUSEWHEEL: {
      const HWND window = window_of(e.wheel.windowID);
      const POINT p = client_point_of(window, e.wheel.mouseX, e.wheel.mouseY);
      // No notches on an axis: no message of it.
      model_post_wheel(window, wheel_notches(e.wheel, false), p.x, p.y);
      model_post_wheel(window, wheel_notches(e.wheel, true), p.x, p.y, true);
      break;
    }
    default: break;
  }
}

void handle(const SDL_Event& e) {
#if TARN_X11
  if (e.type == x11_window_gone_event()) {
    window_gone(window_of(e.user.windowID));
    return;
  }
#endif
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: key_event(e.key); break;
    case SDL_TEXTINPUT: text_event(e.text); break;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL: mouse_event(e); break;
    case SDL_WINDOWEVENT: window_event(e.window); break;
    case SDL_DROPFILE: {  // one event a file, its path SDL's to free
      const char* path = e.drop.file;
      model_post_drop(window_of(e.drop.windowID), &path, 1);
      SDL_free(e.drop.file);
      SDL_FlushEvent(SDL_DROPBEGIN);  // left in SDL's queue (x11_events.cpp)
      break;
    }
    case SDL_QUIT: display_lost();  // Wayland's connection failed (see start)
    default: break;                 // the close button arrives as a window event
  }
}

bool pump(bool wait) {
  if (!live()) return !wait;
#if TARN_X11
  if (taking_x11_events()) return pump_x11_events(wait, handle);
#endif
  SDL_Event e;
  if (wait) {
    if (SDL_WaitEvent(&e) == 0) return false;
    handle(e);
  }
  while (SDL_PollEvent(&e) != 0) handle(e);
  return true;
}

uint64_t clock() {
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::microseconds>(since).count());
}

void sleep(DWORD milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// On the clock's own origin: the steady clock's.
void sleep_until(uint64_t microseconds) {
  std::this_thread::sleep_until(
      std::chrono::steady_clock::time_point(std::chrono::microseconds(microseconds)));
}

}  // namespace

void display_lost() {
  state().lost = true;
  model_end_session();
}

}  // namespace sdl

const Host host = {
    .name = "sdl",
    .start = sdl::start,
    .open = sdl::open,
    .changed = sdl::changed,
    .closed = sdl::closed,
    .activated = sdl::activated,
    .canvas = sdl::canvas,
    .present = sdl::present,
    .cursor = sdl::cursor,
    .cursor_shape = sdl::cursor_shape,
    .set_clipboard = sdl::set_clipboard,
    .icon = sdl::icon,
    .clipboard = sdl::clipboard,
    .pump = sdl::pump,
    .clock = sdl::clock,
    .sleep = sdl::sleep,
    .sleep_until = sdl::sleep_until,
};
