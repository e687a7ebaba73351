// The web host: each model window is a canvas of the page (host.js), its
// pictures put there as image data; the page's keys, text, pointer, wheel,
// focus and resizes come back through the pump. Waiting yields to the
// browser (Asyncify), and so does a present, a poll or a look at the clock
// when the page has had no turn for an animation frame, so that a program
// that never waits still lets the page paint and take input. The page
// paints only in its turns, so the pictures presented are put on its
// canvases just before each turn, the last of each window only.
#include "host.h"

#include <emscripten.h>

#include <map>
#include <vector>

#ifdef __wasm_simd128__
#include <wasm_simd128.h>
#endif

#include "input.h"
#include "key_rules.h"
#include "keys.h"
#include "utf8.h"

namespace web {
namespace {

// What the page sends, as host.js numbers it.
enum Event {
  none,
  key_down,  // window, repeat, Num Lock, Alt; code: KeyboardEvent.code
  key_up,    // window, 0, Num Lock, Alt; code
  text,      // code: the UTF-8 typed
  move,      // window, x, y
  button,    // window, button (1 left, 2 right, 3 middle, 4 and 5 the side buttons), down, x, y
  wheel,     // window, notches, x, y, horizontal
  focus,     // window, gained
  close,     // window
  resized,   // window, the client area's new width, height
  leave,     // window
  desktop,   // the viewport's new width, height
  placed,    // window, the outer rectangle's left, top, right, bottom the user dragged it to
  dpi,       // none, the screen's dots per inch now
  dropped,   // window; code: the path a file dragged onto its canvas was written to
};

// The page's side: host.js. The bodies are JavaScript, which clang-format
// would break.
// clang-format off
EM_JS(void, web_desktop, (int* size), {
  HEAP32[size >> 2] = tarnHost.desktopWidth();
  HEAP32[(size >> 2) + 1] = tarnHost.desktopHeight();
});
EM_JS(void, web_open, (HWND window), { tarnHost.open(window); });
EM_JS(void, web_place,
      (HWND window, const char* title, const RECT* outer, const RECT* client, bool captioned,
       bool resizable, bool visible, bool fullscreen),
      {
        const rect = at => Array.from(HEAP32.subarray(at >> 2, (at >> 2) + 4));
        tarnHost.place(window, UTF8ToString(title), rect(outer), rect(client), captioned,
                       resizable, visible, fullscreen);
      });
EM_JS(void, web_close, (HWND window), { tarnHost.close(window); });
EM_JS(void, web_activate, (HWND window), { tarnHost.activate(window); });
EM_JS(int, web_dpi, (), { return tarnHost.dpi(); });
EM_JS(void, web_draw, (HWND window, const uint32_t* rgba, int width, int height), {
  tarnHost.draw(window, new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4), width,
                height);
});
// Counts a present; true when the page holds the program at this one.
EM_JS(bool, web_presented, (), { return tarnHost.presented(); });
EM_JS(void, web_cursor, (bool shown), { tarnHost.cursor(shown); });
EM_JS(void, web_cursor_shape, (const char* css), { tarnHost.cursorShape(UTF8ToString(css)); });
EM_JS(void, web_icon, (const uint32_t* argb, int width, int height), {
  tarnHost.icon(argb ? new Uint32Array(HEAPU8.buffer, argb, width * height) : null, width, height);
});
EM_JS(int, web_take_event, (int* record, char* code, int code_size), {
  const e = tarnHost.take();
  if (!e) return 0;
  HEAP32.set(e.record, record >> 2);
  stringToUTF8(e.code || "", code, code_size);
  return e.type;
});
EM_ASYNC_JS(void, web_wait_event, (), { await tarnHost.nextEvent(); });
// The browser's clipboard is asynchronous: the read is awaited (the page's
// turn), then its text, kept by the page, is copied out.
EM_ASYNC_JS(int, web_read_clipboard, (), { return await tarnHost.readClipboard(); });
EM_JS(void, web_clipboard_text, (char* out, int size), {
  stringToUTF8(tarnHost.clipboardText(), out, size);
});
EM_JS(void, web_write_clipboard, (const char* text), {
  tarnHost.writeClipboard(UTF8ToString(text));
});
EM_ASYNC_JS(void, web_yield, (), { await tarnHost.yieldToPage(); });
EM_ASYNC_JS(void, web_next_frame, (), { await tarnHost.nextFrame(); });
// clang-format on

struct Shown {
  RECT outer{}, client{};
  bool fullscreen = false;
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;  // the canvas the model draws into: 0x00RRGGBB words
  std::vector<uint32_t> rgba;    // the same as the page's image data takes it
  bool unput = false;            // presented since it was last put on the page
};

// Never destroyed: the platform's end closes the windows from an exit
// handler, which may run after the statics made since it was registered
// are gone.
std::map<HWND, Shown>& windows() {
  static auto* shown = new std::map<HWND, Shown>;
  return *shown;
}

Shown* shown_of(HWND window) {
  const auto at = windows().find(window);
  return at != windows().end() ? &at->second : nullptr;
}

bool start(HostDesktop* desktop) {
  int size[2] = {};
  web_desktop(size);
  if (size[0] <= 0 || size[1] <= 0) return false;
  // The page's refreshes are its animation frames, which the host waits for
  // itself: refresh 0, the model's 60 a second.
  *desktop = HostDesktop{.width = static_cast<uint32_t>(size[0]),
                         .height = static_cast<uint32_t>(size[1]),
                         .bits = 32,
                         .reports_text = true,
                         .dpi = static_cast<uint32_t>(web_dpi()),
                         .refresh = 0};
  return true;
}

void place(HWND window, Shown& s, const HostWindow& w) {
  s.outer = w.outer;
  s.client = w.client;
  s.fullscreen = w.fullscreen;
  web_place(window, w.title != nullptr ? w.title : "", &w.outer, &w.client,
            (w.style & WS_POPUP) == 0, (w.style & WS_THICKFRAME) != 0, w.visible, w.fullscreen);
}

bool open(HWND window, const HostWindow& w) {
  web_open(window);
  place(window, windows()[window], w);
  return true;
}

void changed(HWND window, const HostWindow& w) {
  if (Shown* s = shown_of(window)) place(window, *s, w);
}

void closed(HWND window) {
  if (windows().erase(window) != 0) web_close(window);
}

// A canvas of another size: the model takes back what it kept in the old one first.
void resize(HWND window, Shown& s, int width, int height) {
  if (s.width == width && s.height == height) return;
  if (!s.pixels.empty()) model_canvas_gone(window);
  s.width = width;
  s.height = height;
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  s.pixels.assign(count, 0);
  s.rgba.assign(count, 0);
}

HostCanvas canvas(HWND window, int width, int height, bool clear) {
  Shown* s = shown_of(window);
  if (s == nullptr || width <= 0 || height <= 0) return HostCanvas{};
  const bool same = s->width == width && s->height == height;
  resize(window, *s, width, height);
  if (clear && same) s->pixels.assign(s->pixels.size(), 0);
  return HostCanvas{reinterpret_cast<uint8_t*>(s->pixels.data()), ptrdiff_t{width} * 4, width,
                    height};
}

// 0x00RRGGBB words as the bytes of image data: red, green, blue, opaque.
void to_rgba(const uint32_t* in, uint32_t* out, size_t count) {
  size_t i = 0;
#ifdef __wasm_simd128__
  // Four pixels at a time: each one's bytes blue, green, red, unused
  // reordered; indices out of range give 0, which the alpha fills.
  const v128_t order = wasm_i8x16_make(2, 1, 0, -1, 6, 5, 4, -1, 10, 9, 8, -1, 14, 13, 12, -1);
  const v128_t opaque = wasm_i32x4_splat(static_cast<int32_t>(0xFF000000u));
  for (; i + 4 <= count; i += 4) {
    const v128_t p = wasm_v128_load(in + i);
    wasm_v128_store(out + i, wasm_v128_or(wasm_i8x16_swizzle(p, order), opaque));
  }
#endif
  for (; i < count; i++) {
    const uint32_t p = in[i];
    out[i] = 0xFF000000u | (p & 0xFFu) << 16 | (p & 0xFF00u) | (p >> 16 & 0xFFu);
  }
}

// The milliseconds of performance.now() when the page last had a turn.
double last_turn = 0;

// Puts each window's picture presented since its last put on its canvas:
// the page shows it at its next turn.
void put_pictures() {
  for (auto& [window, s] : windows()) {
    if (!s.unput) continue;
    to_rgba(s.pixels.data(), s.rgba.data(), s.rgba.size());
    web_draw(window, s.rgba.data(), s.width, s.height);
    s.unput = false;
  }
}

// The page's turn, for a task (web_yield) or a wait: the pictures put first.
template <class Wait>
void page_turn(Wait wait) {
  put_pictures();
  wait();
  last_turn = emscripten_get_now();
}

// A turn about once an animation frame: the page paints then and takes its
// input, and a program that presents or polls faster spends its time on its
// frames.
constexpr double turn_every_ms = 1000.0 / 60;

bool turn_due() { return emscripten_get_now() - last_turn >= turn_every_ms; }

// Keeps the picture for the page's next turn, which comes now if it is due
// or the page holds the program here. A picture of the model's own (not
// drawn into the canvas) is drawn onto the canvas first, at its own size.
void present(HWND window, const HostPixels& picture) {
  Shown* s = shown_of(window);
  if (s == nullptr || picture.width <= 0 || picture.height <= 0) return;
  if (picture.pixels != reinterpret_cast<const uint8_t*>(s->pixels.data())) {
    resize(window, *s, picture.width, picture.height);
    const HostCanvas whole{reinterpret_cast<uint8_t*>(s->pixels.data()),
                           ptrdiff_t{picture.width} * 4, picture.width, picture.height};
    model_draw_picture(picture, whole, RECT{0, 0, picture.width, picture.height});
  }
  s->unput = true;
  const bool held = web_presented();
  if (held || turn_due()) page_turn(web_yield);
}

void cursor(bool shown) { web_cursor(shown); }

// The system cursor of that number (IDC_ARROW's 32512, ...) as CSS names its
// look; the page's own (none named) for the arrow.
const char* css_cursor(int number) {
  switch (number) {
    case 32513: return "text";
    case 32514: return "wait";
    case 32515: return "crosshair";
    case 32644: return "ew-resize";
    case 32645: return "ns-resize";
    case 32646: return "move";
    case 32648: return "not-allowed";
    case 32649: return "pointer";
    default: return "";  // the page's own arrow
  }
}

void cursor_shape(int number) { web_cursor_shape(css_cursor(number)); }

void set_clipboard(const char* text) { web_write_clipboard(text); }

// The clipboard's text as the browser gives it, valid until the next call;
// null when it has none or the page may not read it.
const char* clipboard() {
  static std::string text;
  const int bytes = web_read_clipboard();
  if (bytes < 0) return nullptr;
  text.assign(static_cast<size_t>(bytes) + 1, '\0');
  web_clipboard_text(text.data(), bytes + 1);
  text.resize(static_cast<size_t>(bytes));
  return text.c_str();
}

// The page has one icon: the last window's that was given one.
void icon(HWND, const uint32_t* argb, int width, int height) { web_icon(argb, width, height); }

void activated(HWND window) { web_activate(window); }

HWND window_of(int id) { return reinterpret_cast<HWND>(static_cast<uintptr_t>(id)); }

// The model's outer rectangle for a client area the page gave the window:
// the frame around it as it was.
RECT outer_for(const Shown& s, int width, int height) {
  return RECT{s.outer.left, s.outer.top, s.outer.right + (s.client.left + width - s.client.right),
              s.outer.bottom + (s.client.top + height - s.client.bottom)};
}

void key(bool down, const int* r, const char* code) {
  const UINT vk = virtual_key(code, r[2] != 0);
  if (vk == 0) return;
  const bool system = keys::is_system(vk, r[3] != 0);
  if (down)
    model_post_key(vk, system, r[1] != 0);  // held keys repeat
  else
    model_post_key_up(vk, system);
}

void deliver(int type, const int* r, const char* code) {
  const HWND window = window_of(r[0]);
  switch (type) {
    case key_down: key(true, r, code); break;
    case key_up: key(false, r, code); break;
    case text:
      for (const uint32_t c : utf8::code_points(code)) model_post_char(c);
      break;
    case move: model_post_mouse_move(window, r[1], r[2]); break;
    case button: model_post_mouse_button(window, r[1], r[2] != 0, r[3], r[4]); break;
    case wheel: model_post_wheel(window, r[1], r[2], r[3], r[4] != 0); break;
    case focus: model_post_focus(window, r[1] != 0, false); break;
    case close: model_post_close(window); break;
    case leave: model_post_mouse_leave(window); break;
    case placed:
      if (const Shown* s = shown_of(window); s != nullptr && !s->fullscreen)
        model_post_move(window, RECT{r[1], r[2], r[3], r[4]});
      break;
    case desktop:
      if (r[0] > 0 && r[1] > 0)
        model_desktop_changed(static_cast<uint32_t>(r[0]), static_cast<uint32_t>(r[1]));
      break;
    case dpi: model_post_dpi(static_cast<uint32_t>(r[1])); break;
    case resized:
      if (const Shown* s = shown_of(window); s != nullptr && !s->fullscreen)
        model_post_move(window, outer_for(*s, r[1], r[2]));
      break;
    case dropped: model_post_drop(window, &code, 1); break;
    default: break;
  }
}

// With wait, sleeps until the page has an event for the program; there is
// always one to come while a window is open (a key, a click, its close).
// Without, it gives the page its turn when one is due: a loop that only
// polls (keys, events) would otherwise never hear what it polls for.
bool pump(bool wait) {
  if (!wait && turn_due()) page_turn(web_yield);
  int record[5] = {};
  char code[4096] = {};  // a key's name, a character's UTF-8 or a dropped file's path
  int type = web_take_event(record, code, sizeof code);
  if (type == none && wait) {
    if (windows().empty()) return false;
    page_turn(web_wait_event);
    type = web_take_event(record, code, sizeof code);
  }
  for (; type != none; type = web_take_event(record, code, sizeof code))
    deliver(type, record, code);
  return true;
}

// A loop that only reads the clock (a busy wait) lets the page paint too.
uint64_t clock() {
  if (turn_due()) page_turn(web_yield);
  return static_cast<uint64_t>(emscripten_get_now() * 1000.0);
}

void sleep(DWORD milliseconds) {
  page_turn([milliseconds] { emscripten_sleep(milliseconds); });
}

// The screen's refresh is the page's next animation frame.
void wait_refresh() { page_turn(web_next_frame); }

}  // namespace
}  // namespace web

const Host host = {
    .name = "web",
    .start = web::start,
    .open = web::open,
    .changed = web::changed,
    .closed = web::closed,
    .activated = web::activated,
    .canvas = web::canvas,
    .present = web::present,
    .cursor = web::cursor,
    .cursor_shape = web::cursor_shape,
    .set_clipboard = web::set_clipboard,
    .icon = web::icon,
    .clipboard = web::clipboard,
    .pump = web::pump,
    .clock = web::clock,
    .sleep = web::sleep,
    .wait_refresh = web::wait_refresh,
};
