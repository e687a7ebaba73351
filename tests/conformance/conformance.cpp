// The platform calls the back end makes, each printed as one line: the same
// source runs on the model (sim) and on the real platform (Wine), and
// scripts/conformance.sh compares the two outputs. Every line is
// "tag: text"; tests/conformance/differences.txt lists by tag the lines that
// are known to differ, with the reason. Nothing printed depends on handle or
// pointer values or on timing.
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform.h"
#ifndef _WIN32
#include "sim.h"
#endif

namespace {

// The tag of the step being printed.
const char* tag = "start";

// Keeps the pointer and copies nothing, so the string must live as long as lines are printed under
// it. Literals always do; exact_windows passes strings built in its loop body, which last until
// the next step call replaces them or the loop is over.
void step(const char* name) { tag = name; }

// Callers put the platform call itself among the arguments, so it runs before anything is printed
// here. Messages that the call sends straight to recording_proc therefore come out above the line
// that reports the call, and under the same tag. A text longer than 511 characters is cut by
// vsnprintf.
void say(const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  std::printf("%s: %s\n", tag, text);
  // Flushed line by line, so that the output up to a step that crashes or hangs is still there to
  // compare.
  std::fflush(stdout);
}

// Window handles by the order they were made: w1, w2, ...; one not made yet
// is "new" while CreateWindowExA runs.
std::vector<HWND> windows;
// What window_name answers for a handle it doesn't find. make_window sets it to "new" for the
// length of CreateWindowExA, when the handle is already in messages but not yet in the list.
const char* unknown_window = "other";

// The number is the place in the list plus one, so the first window is w1. Nothing is taken out of
// the list, so a window keeps its name in the messages of its own destruction and the numbers of
// later windows don't shift.
std::string window_name(HWND w) {
  if (w == nullptr) return "null";
  for (size_t i = 0; i < windows.size(); i++) {
    if (windows[i] == w) {
      // Printed, not concatenated: g++ 12 at -O3 takes "w" + to_string for an overlap.
      char name[24];
      std::snprintf(name, sizeof name, "w%zu", i + 1);
      return name;
    }
  }
  return unknown_window;
}

// The code is unsigned 32 bits wide so that one type serves both tables: HRESULTs, which are
// negative for failures, and message numbers.
struct Name {
  uint32_t code;
  const char* name;
};

// The # operator takes the argument as it is spelled while the cast takes its value:
// NAMED(WM_PAINT) becomes {0x000F, "WM_PAINT"}. Pass the constant itself, since a variable or an
// expression would be printed as its source text.
#define NAMED(code) \
  Name { static_cast<uint32_t>(code), #code }

// Searched from the top, and the first equal code gives the name. Some of these codes are also
// general COM results under another name: E_FAIL, 0x80004005, is printed as DDERR_GENERIC.
const Name results[] = {
    NAMED(DD_OK),
    NAMED(DD_FALSE),
    NAMED(DDERR_CANTLOCKSURFACE),
    NAMED(DDERR_EXCLUSIVEMODEALREADYSET),
    NAMED(DDERR_GENERIC),
    NAMED(DDERR_HWNDALREADYSET),
    NAMED(DDERR_INVALIDCAPS),
    NAMED(DDERR_INVALIDCLIPLIST),
    NAMED(DDERR_INVALIDMODE),
    NAMED(DDERR_INVALIDOBJECT),
    NAMED(DDERR_INVALIDPARAMS),
    NAMED(DDERR_INVALIDPIXELFORMAT),
    NAMED(DDERR_INVALIDRECT),
    NAMED(DDERR_INVALIDSURFACETYPE),
    NAMED(DDERR_NOCLIPLIST),
    NAMED(DDERR_NOCLIPPERATTACHED),
    NAMED(DDERR_NOCOOPERATIVELEVELSET),
    NAMED(DDERR_NOEXCLUSIVEMODE),
    NAMED(DDERR_NOTLOCKED),
    NAMED(DDERR_OUTOFMEMORY),
    NAMED(DDERR_OUTOFVIDEOMEMORY),
    NAMED(DDERR_PRIMARYSURFACEALREADYEXISTS),
    NAMED(DDERR_SURFACEBUSY),
    NAMED(DDERR_SURFACELOST),
    NAMED(DDERR_UNSUPPORTED),
    NAMED(DDERR_UNSUPPORTEDMODE),
    NAMED(DDERR_WRONGMODE),
};

// A code that isn't in the table is printed in hex, so an unexpected result still gives a line
// that can be compared.
std::string result_name(HRESULT result) {
  const uint32_t code = static_cast<uint32_t>(result);
  for (const Name& n : results) {
    if (n.code == code) return n.name;
  }
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%08X", code);
  return hex;
}

// This table is also the filter of recording_proc: a message that isn't listed is handled without
// a line. Adding an entry adds lines to the output wherever that message arrives.
const Name messages[] = {
    NAMED(WM_CREATE),      NAMED(WM_DESTROY),    NAMED(WM_ACTIVATE),   NAMED(WM_SETFOCUS),
    NAMED(WM_KILLFOCUS),   NAMED(WM_PAINT),      NAMED(WM_CLOSE),      NAMED(WM_ENDSESSION),
    NAMED(WM_SHOWWINDOW),  NAMED(WM_SYSCOMMAND), NAMED(WM_KEYDOWN),    NAMED(WM_MOUSEACTIVATE),
    NAMED(WM_LBUTTONDOWN), NAMED(WM_LBUTTONUP),  NAMED(WM_MOUSEWHEEL),
};

// Null means that the message is not recorded.
const char* message_name(UINT message) {
  for (const Name& n : messages) {
    if (n.code == message) return n.name;
  }
  return nullptr;
}

// Prints the messages the back end handles or depends on, as they arrive.
LRESULT CALLBACK recording_proc(HWND w, UINT message, WPARAM wparam, LPARAM lparam) {
  const char* name = message_name(message);
  if (name != nullptr) {
    const std::string self = window_name(w);
    switch (message) {
      case WM_ACTIVATE:
        // The low word of wparam is the activation state and the high word is nonzero for a
        // minimised window. The latter is brought down to 0 or 1, since only zero or not has a
        // meaning.
        say("  %s %s state %u minimised %u other %s", self.c_str(), name, LOWORD(wparam),
            HIWORD(wparam) != 0 ? 1u : 0u, window_name(reinterpret_cast<HWND>(lparam)).c_str());
        break;
      case WM_SETFOCUS:
      case WM_KILLFOCUS:
        say("  %s %s other %s", self.c_str(), name,
            window_name(reinterpret_cast<HWND>(wparam)).c_str());
        break;
      case WM_SHOWWINDOW: say("  %s %s %u", self.c_str(), name, unsigned(wparam)); break;
      case WM_MOUSEACTIVATE: {
        // The default handling runs first because its answer is part of the line. The case returns
        // that answer itself; falling through to the end would run DefWindowProcA a second time
        // for the same message.
        const LRESULT answer = DefWindowProcA(w, message, wparam, lparam);
        say("  %s %s top %s hit %u message 0x%X -> %ld", self.c_str(), name,
            window_name(reinterpret_cast<HWND>(wparam)).c_str(), LOWORD(lparam), HIWORD(lparam),
            long(answer));
        return answer;
      }
      case WM_LBUTTONDOWN:
      case WM_LBUTTONUP:
        // Each half of lparam is a signed 16-bit coordinate. Without the cast a point one pixel
        // left of the client area, 0xFFFF, would be printed as 65535 instead of -1.
        say("  %s %s keys 0x%X at %d,%d", self.c_str(), name, unsigned(wparam),
            int(static_cast<int16_t>(LOWORD(lparam))), int(static_cast<int16_t>(HIWORD(lparam))));
        break;
      case WM_MOUSEWHEEL: {
        // The point comes in screen coordinates: printed in the window's client area's.
        POINT origin = {0, 0};
        // The origin is the client area's corner on the screen. With the corner at x = 104, a
        // wheel message at screen x = 134 is printed as 30, so the line doesn't depend on where
        // the window stands.
        ClientToScreen(w, &origin);
        say("  %s %s %d keys 0x%X at %ld,%ld", self.c_str(), name,
            int(static_cast<int16_t>(HIWORD(wparam))), unsigned(LOWORD(wparam)),
            long(static_cast<int16_t>(LOWORD(lparam)) - origin.x),
            long(static_cast<int16_t>(HIWORD(lparam)) - origin.y));
        break;
      }
      case WM_PAINT:
        // Which windows repaint after what differs (see differences.txt).
        std::printf("%s.paint:   %s %s\n", tag, self.c_str(), name);
        std::fflush(stdout);
        break;
      default: say("  %s %s", self.c_str(), name);
    }
  }
  if (message == WM_PAINT) {
    // BeginPaint marks the window's update region as painted. Without it the platform would keep
    // producing WM_PAINT and the loop in pump would not run dry.
    PAINTSTRUCT paint = {};
    BeginPaint(w, &paint);
    EndPaint(w, &paint);
    return 0;
  }
  return DefWindowProcA(w, message, wparam, lparam);
}

// Runs until the queue is empty and doesn't wait. Posted messages are printed under the tag that
// is current when they are dispatched, so the place of a pump call among the steps decides which
// step they are listed under.
void pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// Registered by classes and used by make_window, so classes has to run before the first window is
// made.
const char class_name[] = "TARNconformance";

// Declares the DPI awareness and registers the window class. Both belong before the first window:
// the awareness of a process is to be set before it makes windows, and CreateWindowExA needs the
// class.
void classes() {
  step("class.module");
  say("GetModuleHandleA(NULL) %s", GetModuleHandleA(nullptr) != nullptr ? "instance" : "null");
  say("LoadCursorA(NULL, IDC_ARROW) %s",
      LoadCursorA(nullptr, IDC_ARROW) != nullptr ? "cursor" : "null");
  step("class.dpi_calls");
  const HMODULE user32 = LoadLibraryA("user32.dll"), shcore = LoadLibraryA("SHCORE.DLL");
  say("LoadLibraryA user32 %s, shcore %s, none.dll %s", user32 != nullptr ? "module" : "null",
      shcore != nullptr ? "module" : "null",
      LoadLibraryA("none.dll") != nullptr ? "module" : "null");
  // The first three are looked up where they live. The fourth asks user32 for the call that shcore
  // has, and the last is a name that no library has, so the answer for a missing call is printed
  // too.
  const struct {
    HMODULE module;
    const char* name;
  } calls[] = {{user32, "SetProcessDpiAwarenessContext"},
               {user32, "SetProcessDPIAware"},
               {shcore, "SetProcessDpiAwareness"},
               {user32, "SetProcessDpiAwareness"},
               {user32, "NoSuchCall"}};
  for (const auto& c : calls) {
    say("GetProcAddress %s %s %s", c.module == user32 ? "user32" : "shcore", c.name,
        GetProcAddress(c.module, c.name) != nullptr ? "call" : "null");
  }
  step("class.dpi_declared");
  using SetContext = BOOL(WINAPI*)(HANDLE);
  // The cast goes through void (*)() because GCC's -Wcast-function-type accepts that type as a
  // match for any function, while a direct cast between two different function types draws the
  // warning.
  const auto set_context = reinterpret_cast<SetContext>(
      reinterpret_cast<void (*)()>(GetProcAddress(user32, "SetProcessDpiAwarenessContext")));
  if (set_context != nullptr) {
    say("SetProcessDpiAwarenessContext per monitor v2 %d",
        set_context(reinterpret_cast<HANDLE>(intptr_t{-4})));
    // The same request a second time, to record the answer once the awareness has been set.
    say("SetProcessDpiAwarenessContext again %d",
        set_context(reinterpret_cast<HANDLE>(intptr_t{-4})));
  }
  WNDCLASSEXA wc = {};
  wc.cbSize = sizeof wc;
  wc.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = recording_proc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = class_name;
  step("class.register");
  say("RegisterClassExA %s", RegisterClassExA(&wc) != 0 ? "atom" : "0");
  step("class.register_again");
  say("RegisterClassExA same name %s", RegisterClassExA(&wc) != 0 ? "atom" : "0");
  step("class.no_procedure");
  // A copy that differs in the procedure and in the name. With the old name a refusal could also
  // come from the class that is already registered.
  WNDCLASSEXA bad = wc;
  bad.lpfnWndProc = nullptr;
  bad.lpszClassName = "TARNnoprocedure";
  say("RegisterClassExA no procedure %s", RegisterClassExA(&bad) != 0 ? "atom" : "0");
}

// GetClientRect answers relative to the client area itself, so left and top are 0; the position on
// the screen comes from ClientToScreen.
void print_rects(HWND w) {
  RECT client = {};
  const BOOL got = GetClientRect(w, &client);
  POINT origin = {0, 0};
  ClientToScreen(w, &origin);
  say("GetClientRect %s %s %ld,%ld,%ld,%ld at %ld,%ld", window_name(w).c_str(),
      got ? "TRUE" : "FALSE", long(client.left), long(client.top), long(client.right),
      long(client.bottom), long(origin.x), long(origin.y));
}

// The handle joins the list after CreateWindowExA returns and before the result is printed:
// messages sent during creation say "new", and the line after them says w1, w2 and so on. A failed
// creation prints null and uses up no number.
HWND make_window(DWORD ex_style, const char* title, DWORD style, int x, int y, int width,
                 int height) {
  unknown_window = "new";
  HWND w = CreateWindowExA(ex_style, class_name, title, style, x, y, width, height, nullptr,
                           nullptr, GetModuleHandleA(nullptr), nullptr);
  unknown_window = "other";
  if (w != nullptr) windows.push_back(w);
  say("CreateWindowExA %s -> %s", title, window_name(w).c_str());
  return w;
}

// Asked anew at each call, since the steps in fullscreen change the display mode and with it these
// sizes.
int screen_width() { return GetSystemMetrics(SM_CXSCREEN); }
int screen_height() { return GetSystemMetrics(SM_CYSCREEN); }

void print_screen() { say("GetSystemMetrics screen %dx%d", screen_width(), screen_height()); }

// Text to the clipboard and back, as the back end's wrSetClipboard and
// wrClipboard put and read it.
void clipboard(HWND w) {
  step("clipboard.put");
  // Six UTF-16 units, 12 bytes: a plain letter, one beyond ASCII, another plain one, a surrogate
  // pair for a character beyond 16 bits, and the terminating zero that CF_UNICODETEXT requires.
  // uint16_t keeps the units two bytes wide where wchar_t is wider.
  const uint16_t text[] = {'t', 0xE9, 'x', 0xD83D, 0xDE00, 0};
  // The clipboard takes movable memory. Such a block is known by a handle, and GlobalLock gives
  // the address to write to.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof text);
  void* bytes = block != nullptr ? GlobalLock(block) : nullptr;
  if (bytes != nullptr) std::memcpy(bytes, text, sizeof text);
  // GlobalUnlock returns 0 when the last lock is gone, so 0 is the result of a successful unlock
  // here. The block has to be unlocked before it goes to the clipboard.
  say("GlobalAlloc %s GlobalSize %u GlobalLock %s GlobalUnlock %d", block ? "block" : "null",
      unsigned(GlobalSize(block)), bytes ? "bytes" : "null", GlobalUnlock(block));
  say("OpenClipboard window %d", OpenClipboard(w));
  say("OpenClipboard again %d", OpenClipboard(w));
  say("EmptyClipboard %d", EmptyClipboard());
  // Once this succeeds the block belongs to the system and must not be freed here. That is why
  // GlobalFree is tried on a spare block at the end.
  say("SetClipboardData %s", SetClipboardData(CF_UNICODETEXT, block) == block ? "block" : "other");
  say("CloseClipboard %d", CloseClipboard());
  say("CloseClipboard again %d", CloseClipboard());
  step("clipboard.get");
  say("GetClipboardData closed %s", GetClipboardData(CF_UNICODETEXT) ? "block" : "null");
  say("OpenClipboard none %d", OpenClipboard(nullptr));
  HANDLE got = GetClipboardData(CF_UNICODETEXT);
  const auto* units = got != nullptr ? static_cast<const uint16_t*>(GlobalLock(got)) : nullptr;
  // The size is compared with >= because an allocation may be rounded up beyond the 12 bytes asked
  // for. The null test comes first, so memcmp runs only on a locked block that is long enough.
  const bool same = units != nullptr && GlobalSize(got) >= sizeof text &&
                    std::memcmp(units, text, sizeof text) == 0;
  // Unlocked but not freed: the handle from GetClipboardData stays the clipboard's own.
  if (units != nullptr) GlobalUnlock(got);
  say("GetClipboardData %s the same text %d", got ? "block" : "null", same ? 1 : 0);
  say("CloseClipboard %d", CloseClipboard());
  step("icon");
  const uint32_t colour_bits[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
  // CreateBitmap takes rows padded to 16 bits, so a row of two 1-bit pixels still fills one
  // uint16_t and two rows need two. Zero bits in the mask make the pixel opaque.
  const uint16_t mask_bits[2] = {0, 0};
  ICONINFO info = {};
  info.fIcon = TRUE;
  info.hbmColor = CreateBitmap(2, 2, 1, 32, colour_bits);
  info.hbmMask = CreateBitmap(2, 2, 1, 1, mask_bits);
  HICON icon = CreateIconIndirect(&info);
  say("CreateBitmap %s %s CreateIconIndirect %s", info.hbmColor ? "bitmap" : "null",
      info.hbmMask ? "bitmap" : "null", icon ? "icon" : "null");
  // CreateIconIndirect copies both bitmaps into the icon, so they can go at once while the icon
  // stays in use.
  say("DeleteObject %d %d", DeleteObject(info.hbmColor), DeleteObject(info.hbmMask));
  // WM_SETICON answers with the icon that was set before: none the first time, and this one when
  // the second call sets 0. That second call also takes the icon off the window before DestroyIcon
  // ends it.
  say("WM_SETICON first %s", SendMessageA(w, WM_SETICON, ICON_BIG, LPARAM(icon)) ? "icon" : "none");
  say("WM_SETICON again %s",
      SendMessageA(w, WM_SETICON, ICON_BIG, 0) == LRESULT(icon) ? "the icon" : "other");
  say("DestroyIcon %d", DestroyIcon(icon));
  step("clipboard.free");
  HGLOBAL spare = GlobalAlloc(GMEM_MOVEABLE, 4);
  say("GlobalFree %s", GlobalFree(spare) == nullptr ? "null" : "block");
}

// The windowed display's window, as ddraw_window_display_init makes it.
HWND display_window() {
  step("window.create");
  // The platform picks the place of this window. The step window.move later puts it at 100,80, so
  // that the outer rectangle printed there has a known corner.
  HWND w = make_window(WS_EX_STATICEDGE, "display", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                       CW_USEDEFAULT, 320, 240);
  step("window.client");
  print_rects(w);
  step("window.show");
  say("ShowWindow SW_SHOW %d", ShowWindow(w, SW_SHOW));
  step("window.show_again");
  // ShowWindow returns whether the window was visible before the call, not whether the call
  // worked: 0 for the first call and nonzero for this one.
  say("ShowWindow SW_SHOW %d", ShowWindow(w, SW_SHOW));
  step("window.focus");
  say("SetFocus -> %s", window_name(SetFocus(w)).c_str());
  step("window.active");
  say("SetActiveWindow -> %s", window_name(SetActiveWindow(w)).c_str());
  step("window.foreground");
  say("SetForegroundWindow %d", SetForegroundWindow(w));
  step("window.pump");
  pump();
  say("pumped");
  step("window.move");
  // The zeros for width and height are ignored because of SWP_NOSIZE; only the position changes.
  const BOOL moved =
      SetWindowPos(w, nullptr, 100, 80, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  pump();
  RECT outer = {};
  const BOOL got = GetWindowRect(w, &outer);
  say("SetWindowPos %s GetWindowRect %s %ld,%ld %ldx%ld", moved ? "TRUE" : "FALSE",
      got ? "TRUE" : "FALSE", long(outer.left), long(outer.top), long(outer.right - outer.left),
      long(outer.bottom - outer.top));
  clipboard(w);
  return w;
}

// The fullscreen switch's window, as ddraw_full_display_init makes it.
HWND fullscreen_window() {
  step("popup.create");
  print_screen();
  HWND w =
      make_window(WS_EX_TOPMOST, "fullscreen", WS_POPUP, 0, 0, screen_width(), screen_height());
  step("popup.client");
  print_rects(w);
  step("popup.show");
  say("ShowWindow SW_SHOW %d", ShowWindow(w, SW_SHOW));
  step("popup.update");
  say("UpdateWindow %d", UpdateWindow(w));
  step("popup.pump");
  pump();
  say("pumped");
  return w;
}

void cursor() {
  // ShowCursor returns the new display count, and the pointer is visible while that is 0 or more.
  // From a count of 0 the six calls give -1, -2, -1, 0, 1, 0: three down and three up, so the
  // count ends where it began.
  step("cursor");
  say("ShowCursor FALSE %d", ShowCursor(FALSE));
  say("ShowCursor FALSE %d", ShowCursor(FALSE));
  say("ShowCursor TRUE %d", ShowCursor(TRUE));
  say("ShowCursor TRUE %d", ShowCursor(TRUE));
  say("ShowCursor TRUE %d", ShowCursor(TRUE));
  say("ShowCursor FALSE %d", ShowCursor(FALSE));
}

// The casts to unsigned long make the arguments fit %lu and %lX whatever integer type the platform
// header uses for DWORD.
void print_format(const char* what, const DDPIXELFORMAT& f) {
  say("%s flags 0x%lX bits %lu masks %06lX %06lX %06lX", what,
      static_cast<unsigned long>(f.dwFlags), static_cast<unsigned long>(f.dwRGBBitCount),
      static_cast<unsigned long>(f.dwRBitMask), static_cast<unsigned long>(f.dwGBitMask),
      static_cast<unsigned long>(f.dwBBitMask));
}

HRESULT say_result(const char* call, HRESULT result) {
  say("%s %s", call, result_name(result).c_str());
  return result;
}

// The description names no pixel format, so the surface takes that of the current display mode;
// the 16-bit step in fullscreen relies on this. Returns null when the creation fails; otherwise
// the caller owns one reference and has to release it.
IDirectDrawSurface* offscreen(IDirectDraw* dd, DWORD width, DWORD height) {
  DDSURFACEDESC desc = {};
  desc.dwSize = sizeof desc;
  desc.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
  desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
  desc.dwWidth = width;
  desc.dwHeight = height;
  IDirectDrawSurface* s = nullptr;
  char call[64];
  std::snprintf(call, sizeof call, "CreateSurface offscreen %lux%lu",
                static_cast<unsigned long>(width), static_cast<unsigned long>(height));
  say_result(call, dd->CreateSurface(&desc, &s, nullptr));
  return s;
}

// Only the caps are given: a primary surface is the screen itself, so its size and format come
// from the display mode. Null on failure.
IDirectDrawSurface* primary_surface(IDirectDraw* dd, const char* call) {
  DDSURFACEDESC desc = {};
  desc.dwSize = sizeof desc;
  desc.dwFlags = DDSD_CAPS;
  desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
  IDirectDrawSurface* s = nullptr;
  say_result(call, dd->CreateSurface(&desc, &s, nullptr));
  return s;
}

// Locks the surface and prints what the lock describes; returns the memory
// (still locked) or null.
uint8_t* lock(IDirectDrawSurface* s, const char* what, LONG* pitch) {
  DDSURFACEDESC desc = {};
  desc.dwSize = sizeof desc;
  // The null rectangle locks the whole surface, and DDLOCK_WAIT waits while the surface is still
  // busy with a blit instead of returning an error for it.
  const HRESULT r = s->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr);
  if (r != DD_OK) {
    say("Lock %s %s", what, result_name(r).c_str());
    return nullptr;
  }
  say("Lock %s DD_OK %lux%lu pitch %ld bits %lu", what, static_cast<unsigned long>(desc.dwWidth),
      static_cast<unsigned long>(desc.dwHeight), long(desc.lPitch),
      static_cast<unsigned long>(desc.ddpfPixelFormat.dwRGBBitCount));
  if (pitch != nullptr) *pitch = desc.lPitch;
  return static_cast<uint8_t*>(desc.lpSurface);
}

// A 32-bit pattern: each pixel names its column and row.
uint32_t pattern(uint32_t x, uint32_t y) { return 0x00800000u | (y << 8) | x; }

// Needs a surface with four bytes a pixel, of at least the given size. Rows are found by the
// pitch, which may be larger than width * 4: pixel (15,7) holds 0x0080070F and lies at 7 * pitch +
// 60.
void fill(IDirectDrawSurface* s, const char* what, uint32_t width, uint32_t height) {
  LONG pitch = 0;
  uint8_t* memory = lock(s, what, &pitch);
  if (memory == nullptr) return;
  for (uint32_t y = 0; y < height; y++) {
    for (uint32_t x = 0; x < width; x++) {
      const uint32_t p = pattern(x, y);
      std::memcpy(memory + y * pitch + x * 4, &p, 4);
    }
  }
  say_result("Unlock", s->Unlock(memory));
}

// Like fill, needs four bytes a pixel, and the points must lie inside the surface. All points
// share one line, about 14 characters each, so six of them are well within the 512 that say holds.
void read_back(IDirectDrawSurface* s, const char* what, const POINT* points, size_t count) {
  LONG pitch = 0;
  uint8_t* memory = lock(s, what, &pitch);
  if (memory == nullptr) return;
  std::string text;
  for (size_t i = 0; i < count; i++) {
    uint32_t p = 0;
    std::memcpy(&p, memory + points[i].y * pitch + points[i].x * 4, 4);
    char one[48];
    std::snprintf(one, sizeof one, " (%ld,%ld)=%06X", long(points[i].x), long(points[i].y),
                  unsigned(p));
    text += one;
  }
  say("pixels%s", text.c_str());
  s->Unlock(memory);
}

// The windowed display's objects, as make_objects and ddraw_create_surfaces
// make them, and the calls around them that the back end's paths meet.
void windowed(HWND w) {
  step("dd.create");
  IDirectDraw* dd = nullptr;
  say_result("DirectDrawCreate", DirectDrawCreate(nullptr, &dd, nullptr));
  step("dd.primary_before_level");
  IDirectDrawSurface* early = primary_surface(dd, "CreateSurface primary");
  // If the primary could be made even without a cooperative level, it is released at once, so that
  // it isn't still there when dd.primary makes the one the later steps use.
  if (early != nullptr)
    say("Release early primary %lu", static_cast<unsigned long>(early->Release()));
  step("dd.level_normal");
  say_result("SetCooperativeLevel NORMAL", dd->SetCooperativeLevel(w, DDSCL_NORMAL));
  step("dd.vertical_blank");
  say_result("WaitForVerticalBlank BLOCKBEGIN", dd->WaitForVerticalBlank(DDWAITVB_BLOCKBEGIN, nullptr));
  step("dd.primary");
  IDirectDrawSurface* primary = primary_surface(dd, "CreateSurface primary");
  step("dd.primary_format");
  DDPIXELFORMAT format = {};
  format.dwSize = sizeof format;
  say_result("GetPixelFormat primary", primary->GetPixelFormat(&format));
  print_format("primary", format);
  step("dd.primary_second");
  IDirectDrawSurface* second = primary_surface(dd, "CreateSurface second primary");
  if (second != nullptr)
    say("Release second primary %lu", static_cast<unsigned long>(second->Release()));
  step("dd.primary_lock");
  uint8_t* screen = lock(primary, "primary", nullptr);
  if (screen != nullptr) say_result("Unlock primary", primary->Unlock(screen));

  step("dd.clipper");
  IDirectDrawClipper* clipper = nullptr;
  // With a window set, the clipper limits blits on the primary to the visible part of that window.
  // A surface holds a reference to its clipper, so the counts printed at the teardown also show
  // what the repeated and the offscreen SetClipper did.
  say_result("CreateClipper", dd->CreateClipper(0, &clipper, nullptr));
  say_result("SetHWnd", clipper->SetHWnd(0, w));
  say_result("SetClipper primary", primary->SetClipper(clipper));
  step("dd.clipper_again");
  say_result("SetClipper primary again", primary->SetClipper(clipper));

  step("dd.offscreen");
  // Narrow and odd widths show how a pitch is rounded: at 32 bits a row of 3 pixels needs 12 bytes
  // and one of 641 needs 2564.
  const DWORD sizes[][2] = {{1, 1}, {3, 5}, {5, 3}, {100, 100}, {310, 210}, {320, 240}, {641, 3}};
  for (const auto& size : sizes) {
    IDirectDrawSurface* s = offscreen(dd, size[0], size[1]);
    if (s == nullptr) continue;
    // The pitch gets a tag of its own, since known differences are listed by tag: a differing
    // pitch can be listed without covering the creation and the release as well.
    step("dd.offscreen_pitch");
    lock(s, "offscreen", nullptr);
    say_result("Unlock", s->Unlock(nullptr));
    step("dd.offscreen");
    say("Release offscreen %lu", static_cast<unsigned long>(s->Release()));
  }
  step("dd.offscreen_zero");
  IDirectDrawSurface* zero = offscreen(dd, 0, 10);
  if (zero != nullptr) zero->Release();

  step("dd.back");
  IDirectDrawSurface* back = offscreen(dd, 16, 8);
  step("dd.back_format");
  format = {};
  format.dwSize = sizeof format;
  say_result("GetPixelFormat back", back->GetPixelFormat(&format));
  print_format("back", format);
  step("dd.set_clipper_offscreen");
  say_result("SetClipper offscreen", back->SetClipper(clipper));

  step("dd.lock");
  LONG pitch = 0;
  uint8_t* memory = lock(back, "back", &pitch);
  step("dd.lock_twice");
  DDSURFACEDESC desc = {};
  desc.dwSize = sizeof desc;
  // The surface is still locked from the step before. This lock and the blit after it record what
  // each answers in that state, so both have to come before the first Unlock.
  say_result("Lock back again", back->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr));
  step("dd.blt_locked_source");
  say_result("Blt from locked source", primary->Blt(nullptr, back, nullptr, DDBLT_WAIT, nullptr));
  step("dd.unlock");
  say_result("Unlock back", back->Unlock(memory));
  step("dd.unlock_twice");
  say_result("Unlock back again", back->Unlock(nullptr));
  fill(back, "back", 16, 8);

  step("dd.blt_primary");
  pump();
  RECT client = {};
  GetClientRect(w, &client);
  POINT origin = {0, 0};
  ClientToScreen(w, &origin);
  // The primary covers the whole screen, so a destination on it is given in screen coordinates:
  // the client rectangle is shifted by the corner of the client area. With the corner at
  // (104,130), the 1:1 rectangle below is (104,130) to (120,138).
  OffsetRect(&client, origin.x, origin.y);
  RECT src = {};
  SetRect(&src, 0, 0, 16, 8);
  say_result("Blt back to primary stretched",
             primary->Blt(&client, back, &src, DDBLT_WAIT, nullptr));
  RECT one_to_one = {};
  SetRect(&one_to_one, origin.x, origin.y, origin.x + 16, origin.y + 8);
  say_result("Blt back to primary 1:1", primary->Blt(&one_to_one, back, &src, DDBLT_WAIT, nullptr));
  say_result("Blt back to primary null rects",
             primary->Blt(nullptr, back, nullptr, DDBLT_WAIT, nullptr));
  step("dd.blt_bad_rect");
  RECT outside = {};
  // One column more than the 16 that the surface has.
  SetRect(&outside, 0, 0, 17, 8);
  say_result("Blt source rect outside", primary->Blt(&client, back, &outside, DDBLT_WAIT, nullptr));
  RECT inverted = {};
  SetRect(&inverted, 8, 0, 4, 8);
  say_result("Blt inverted source rect",
             primary->Blt(&client, back, &inverted, DDBLT_WAIT, nullptr));
  step("dd.blt_no_source");
  say_result("Blt no source", primary->Blt(&client, nullptr, nullptr, DDBLT_WAIT, nullptr));
  step("dd.blt_from_primary");
  IDirectDrawSurface* copy = offscreen(dd, 16, 8);
  say_result("Blt primary to offscreen", copy->Blt(nullptr, primary, nullptr, DDBLT_WAIT, nullptr));

  step("dd.blt_offscreen");
  // The four corners, the right neighbour of the first one and a point inside: enough to see a
  // shift, a flip or a wrong scale. After the 1:1 copy (15,7) should read 80070F.
  const POINT points[] = {{0, 0}, {1, 0}, {15, 0}, {0, 7}, {7, 3}, {15, 7}};
  say_result("Blt back to offscreen 1:1", copy->Blt(nullptr, back, nullptr, DDBLT_WAIT, nullptr));
  read_back(copy, "copy", points, 6);
  RECT half = {};
  // 8 x 4 pixels onto 16 x 8, so each source pixel covers 2 x 2. A scaler that rounds down shows
  // source (7,3) at (15,7), which reads 800307, and source (0,0) at (1,0), which reads 800000.
  SetRect(&half, 0, 0, 8, 4);
  say_result("Blt back half to offscreen stretched",
             copy->Blt(nullptr, back, &half, DDBLT_WAIT, nullptr));
  read_back(copy, "copy", points, 6);
  say("Release copy %lu", static_cast<unsigned long>(copy->Release()));

  step("dd.teardown");
  // The library's teardown: clipper, back, primary, object.
  say("Release clipper %lu", static_cast<unsigned long>(clipper->Release()));
  // Each Release returns the references that are left, so these lines also show which object still
  // holds another.
  say("Release back %lu", static_cast<unsigned long>(back->Release()));
  say("Release primary %lu", static_cast<unsigned long>(primary->Release()));
  say("Release object %lu", static_cast<unsigned long>(dd->Release()));
  pump();
}

// DDSD_REFRESHRATE, which the model leaves out: modes are counted with it.
constexpr DWORD refresh_rate_flag = 0x00040000;
int modes_with_refresh_rate = 0;

HRESULT WINAPI print_mode(LPDDSURFACEDESC desc, LPVOID) {
  const DDPIXELFORMAT& f = desc->ddpfPixelFormat;
  // Counted here and masked out of the flags below, so that the line of a mode is the same whether
  // or not the platform reports refresh rates. The count is printed under its own tag.
  if ((desc->dwFlags & refresh_rate_flag) != 0) modes_with_refresh_rate++;
  say("%lux%lu bits %lu pitch %ld flags 0x%lX format 0x%lX masks %06lX %06lX %06lX",
      static_cast<unsigned long>(desc->dwWidth), static_cast<unsigned long>(desc->dwHeight),
      static_cast<unsigned long>(f.dwRGBBitCount), long(desc->lPitch),
      static_cast<unsigned long>(desc->dwFlags & ~refresh_rate_flag),
      static_cast<unsigned long>(f.dwFlags), static_cast<unsigned long>(f.dwRBitMask),
      static_cast<unsigned long>(f.dwGBitMask), static_cast<unsigned long>(f.dwBBitMask));
  return DDENUMRET_OK;
}

int modes_seen = 0;
HRESULT WINAPI count_mode(LPDDSURFACEDESC, LPVOID) {
  modes_seen++;
  // The third call cancels the enumeration. With three modes or more modes_seen ends at 3; a
  // higher count would mean that the cancel was not obeyed.
  return modes_seen < 3 ? DDENUMRET_OK : DDENUMRET_CANCEL;
}

// The screen size is printed after a refused mode too, which shows whether the refusal left the
// screen as it was.
void set_mode(IDirectDraw* dd, DWORD width, DWORD height, DWORD bits) {
  char call[64];
  std::snprintf(call, sizeof call, "SetDisplayMode %lux%lux%lu", static_cast<unsigned long>(width),
                static_cast<unsigned long>(height), static_cast<unsigned long>(bits));
  say_result(call, dd->SetDisplayMode(width, height, bits));
  print_screen();
}

// The fullscreen switch's object, as switch_mode makes it, with a windowed
// display's surfaces to see what a mode change does to them.
void fullscreen(HWND display, HWND popup) {
  // These objects are made before the mode changes, so that the steps below can ask whether a
  // change made through another object loses their surfaces.
  step("full.windowed_objects");
  IDirectDraw* windowed_dd = nullptr;
  say_result("DirectDrawCreate", DirectDrawCreate(nullptr, &windowed_dd, nullptr));
  say_result("SetCooperativeLevel NORMAL", windowed_dd->SetCooperativeLevel(display, DDSCL_NORMAL));
  IDirectDrawSurface* windowed_primary = primary_surface(windowed_dd, "CreateSurface primary");
  IDirectDrawSurface* windowed_back = offscreen(windowed_dd, 64, 48);

  step("full.create");
  IDirectDraw* dd = nullptr;
  say_result("DirectDrawCreate", DirectDrawCreate(nullptr, &dd, nullptr));
  step("full.level_bad");
  // DDSCL_EXCLUSIVE without DDSCL_FULLSCREEN, a combination that DirectDraw does not allow. The
  // full request follows.
  say_result("SetCooperativeLevel EXCLUSIVE", dd->SetCooperativeLevel(popup, DDSCL_EXCLUSIVE));
  step("full.level");
  say_result("SetCooperativeLevel EXCLUSIVE|FULLSCREEN",
             dd->SetCooperativeLevel(popup, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN));
  pump();
  step("full.level_second_object");
  // Asks for the exclusive level while dd holds it, then goes away again, so that only dd takes
  // part in the mode changes.
  IDirectDraw* other = nullptr;
  DirectDrawCreate(nullptr, &other, nullptr);
  say_result("SetCooperativeLevel EXCLUSIVE|FULLSCREEN other object",
             other->SetCooperativeLevel(display, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN));
  say("Release other %lu", static_cast<unsigned long>(other->Release()));

  step("full.modes");
  say_result("EnumDisplayModes", dd->EnumDisplayModes(0, nullptr, nullptr, print_mode));
  step("full.modes_refresh_rate");
  say("modes with a refresh rate %d", modes_with_refresh_rate);
  step("full.modes_cancel");
  say_result("EnumDisplayModes cancelled", dd->EnumDisplayModes(0, nullptr, nullptr, count_mode));
  say("callbacks %d", modes_seen);

  step("full.set_mode");
  set_mode(dd, 640, 480, 32);
  pump();
  step("full.lost");
  say_result("IsLost windowed primary", windowed_primary->IsLost());
  say_result("IsLost windowed back", windowed_back->IsLost());
  step("full.restore");
  say_result("Restore windowed primary", windowed_primary->Restore());
  say_result("Restore windowed back", windowed_back->Restore());
  say_result("IsLost windowed back", windowed_back->IsLost());
  step("full.surfaces");
  IDirectDrawSurface* primary = primary_surface(dd, "CreateSurface primary");
  IDirectDrawSurface* back = offscreen(dd, 640, 480);
  step("full.back_pitch");
  if (back != nullptr) {
    uint8_t* memory = lock(back, "back", nullptr);
    if (memory != nullptr) back->Unlock(memory);
  }
  step("full.set_same_mode");
  // The mode that is already set: the IsLost lines after it show whether setting it again counts
  // as a change.
  set_mode(dd, 640, 480, 32);
  step("full.lost_after_same_mode");
  say_result("IsLost primary", primary->IsLost());
  if (back != nullptr) say_result("IsLost back", back->IsLost());
  if (back != nullptr) say_result("Restore back", back->Restore());

  step("full.set_mode_16");
  set_mode(dd, 800, 600, 16);
  pump();
  step("full.restore_other_format");
  // The surface was made at 32 bits a pixel and the screen now has 16, so this records whether it
  // can be restored in another format.
  if (back != nullptr) say_result("Restore back", back->Restore());
  step("full.format_16");
  IDirectDrawSurface* back16 = offscreen(dd, 20, 10);
  if (back16 != nullptr) {
    DDPIXELFORMAT format = {};
    format.dwSize = sizeof format;
    say_result("GetPixelFormat", back16->GetPixelFormat(&format));
    print_format("offscreen", format);
    uint8_t* memory = lock(back16, "offscreen", nullptr);
    if (memory != nullptr) back16->Unlock(memory);
    say("Release offscreen %lu", static_cast<unsigned long>(back16->Release()));
  }
  step("full.set_mode_8");
  set_mode(dd, 640, 480, 8);
  step("full.set_mode_bad");
  set_mode(dd, 123, 45, 32);
  set_mode(dd, 640, 480, 24);

  step("full.back_to_32");
  // Back to four bytes a pixel, the format that back was made in, to try the same Restore under a
  // matching mode.
  set_mode(dd, 1024, 768, 32);
  pump();
  if (back != nullptr) say_result("Restore back", back->Restore());
  if (back != nullptr) say_result("IsLost back", back->IsLost());

  step("full.leave_level");
  say_result("SetCooperativeLevel NORMAL", dd->SetCooperativeLevel(popup, DDSCL_NORMAL));
  print_screen();
  pump();
  step("full.mode_again");
  // Takes the exclusive level again and changes the mode, so that the release below happens with a
  // changed mode in force.
  say_result("SetCooperativeLevel EXCLUSIVE|FULLSCREEN",
             dd->SetCooperativeLevel(popup, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN));
  set_mode(dd, 800, 600, 32);
  pump();

  step("full.release_object");
  // The object goes with live surfaces: the last Release gives the mode back.
  say("Release object %lu", static_cast<unsigned long>(dd->Release()));
  print_screen();
  pump();
  step("full.windowed_after");
  say_result("IsLost windowed back", windowed_back->IsLost());
  say_result("Restore windowed back", windowed_back->Restore());
  step("full.windowed_release");
  say("Release back %lu", static_cast<unsigned long>(windowed_back->Release()));
  say("Release primary %lu", static_cast<unsigned long>(windowed_primary->Release()));
  say("Release object %lu", static_cast<unsigned long>(windowed_dd->Release()));

  step("full.mode_at_normal");
  IDirectDraw* normal = nullptr;
  DirectDrawCreate(nullptr, &normal, nullptr);
  say_result("SetCooperativeLevel NORMAL", normal->SetCooperativeLevel(display, DDSCL_NORMAL));
  // A mode change asked for at the normal level, without the exclusive one. The screen size after
  // the release shows whether the mode outlives the object that set it.
  set_mode(normal, 640, 480, 32);
  say("Release object %lu", static_cast<unsigned long>(normal->Release()));
  print_screen();
  pump();
}

// Each call is followed by a pump before the next step, so that the activation and focus messages
// it causes are listed under its own tag. SetFocus and SetActiveWindow return the window that had
// the focus or was active before.
void activation(HWND display, HWND popup) {
  step("activate.display");
  say("SetForegroundWindow %d", SetForegroundWindow(display));
  pump();
  step("activate.focus_popup");
  say("SetFocus -> %s", window_name(SetFocus(popup)).c_str());
  pump();
  step("activate.active_display");
  say("SetActiveWindow -> %s", window_name(SetActiveWindow(display)).c_str());
  pump();
  step("activate.hide_display");
  say("ShowWindow SW_HIDE %d", ShowWindow(display, SW_HIDE));
  pump();
  step("activate.show_display");
  say("ShowWindow SW_SHOW %d", ShowWindow(display, SW_SHOW));
  pump();
}

void teardown(HWND display, HWND popup) {
  step("destroy.popup");
  say("DestroyWindow %d", DestroyWindow(popup));
  pump();
  step("destroy.popup_again");
  // The handle is dead by now; the line records the answer for it.
  say("DestroyWindow %d", DestroyWindow(popup));
  step("destroy.display");
  say("DestroyWindow %d", DestroyWindow(display));
  pump();
  say("pumped");
}

// The user's input at a point of a window's client area: on the real
// platform through the system's input, which finds the window under the
// pointer itself; on the model as a host reports it, for that window.
#ifdef _WIN32
void send_input(INPUT input) { SendInput(1, &input, sizeof input); }

void point_at(HWND w, int x, int y) {
  POINT p = {x, y};
  ClientToScreen(w, &p);
  SetCursorPos(p.x, p.y);
}
#endif

void left_click(HWND w, int x, int y) {
#ifdef _WIN32
  // The button events carry no position and act wherever the pointer is, so the pointer has to be
  // moved first.
  point_at(w, x, y);
  INPUT input = {};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  send_input(input);
  input.mi.dwFlags = MOUSEEVENTF_LEFTUP;
  send_input(input);
#else
  sim_mouse_button(w, 1, 1, x, y, SIM_NOW);
  sim_mouse_button(w, 1, 0, x, y, SIM_NOW);
#endif
}

void wheel_notch(HWND w, int x, int y) {
#ifdef _WIN32
  point_at(w, x, y);
  INPUT input = {};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = MOUSEEVENTF_WHEEL;
  // WHEEL_DELTA, 120, is one notch forward; recording_proc prints this number from the high word
  // of wparam.
  input.mi.mouseData = WHEEL_DELTA;
  send_input(input);
#else
  sim_wheel(w, 1, x, y, SIM_NOW);
#endif
}

// Takes no window: a key goes to the one with the focus. After the click in mouse it therefore
// shows which window the click left with the focus.
void key_press(UINT key) {
#ifdef _WIN32
  INPUT input = {};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = static_cast<WORD>(key);
  send_input(input);
  input.ki.dwFlags = KEYEVENTF_KEYUP;
  send_input(input);
#else
  sim_key(key, 0, SIM_NOW);
  sim_key_up(key, 0, SIM_NOW);
#endif
}

// Pumps a while: the real platform's input arrives on its own time.
void pump_input() {
  // Ten rounds of 20 ms give input at least 200 ms to arrive; the pump after the loop takes what
  // came during the last sleep.
  for (int i = 0; i < 10; i++) {
    pump();
    Sleep(20);
  }
  pump();
}

// Two windows side by side, the second active: the wheel over the first, a
// click on it, and a key typed next.
void mouse() {
  step("mouse.windows");
  // 300 wide at x = 0, with the second window starting at x = 400: they don't overlap, so the
  // wheel and the click at points inside the first can't land on the second.
  HWND first = make_window(WS_EX_STATICEDGE, "first", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200);
  say("ShowWindow SW_SHOW %d", ShowWindow(first, SW_SHOW));
  HWND second = make_window(WS_EX_STATICEDGE, "second", WS_OVERLAPPEDWINDOW, 400, 0, 300, 200);
  say("ShowWindow SW_SHOW %d", ShowWindow(second, SW_SHOW));
  pump_input();
  step("mouse.wheel");
  wheel_notch(first, 30, 40);
  pump_input();
  step("mouse.click");
  left_click(first, 50, 60);
  pump_input();
  step("mouse.key");
  key_press('A');
  pump_input();
}

// Windows made for a client area of a size, as a display's window of each
// style is: AdjustWindowRectEx's outer rectangle, and the client area of a
// window made that size, which is the size asked. A small one too.
void exact_windows() {
  const struct {
    const char* name;
    DWORD style;
  } styles[] = {
      {"resizable", WS_OVERLAPPEDWINDOW},
      {"fixed", WS_OVERLAPPEDWINDOW & ~(WS_THICKFRAME | WS_MAXIMIZEBOX)},
      {"borderless", WS_POPUP},
      {"borderless_resizable", WS_POPUP | WS_THICKFRAME},
  };
  // The name is the part of the tag that tells the sizes apart: "adjust.fixed.frame" for the large
  // one and "adjust.fixed.small.frame" for the small one. For a window with a caption the platform
  // may enforce a minimum width above 32.
  const struct {
    const char* name;
    LONG width, height;
  } sizes[] = {{"", 640, 480}, {".small", 32, 20}};
  for (const auto& style : styles) {
    for (const auto& size : sizes) {
      const std::string frame = std::string("adjust.") + style.name + size.name + ".frame";
      step(frame.c_str());
      RECT r = {0, 0, size.width, size.height};
      // No menu and no extended style, just as make_window gets them below. The two calls have to
      // agree, or the frame computed here is not the frame of the window.
      const BOOL adjusted = AdjustWindowRectEx(&r, style.style, FALSE, 0);
      say("AdjustWindowRectEx %ldx%ld %s %ld,%ld,%ld,%ld", long(size.width), long(size.height),
          adjusted ? "TRUE" : "FALSE", long(r.left), long(r.top), long(r.right), long(r.bottom));
      const std::string client = std::string("adjust.") + style.name + size.name + ".client";
      step(client.c_str());
      // The rectangle grows outwards around the client area, so left and top can be negative. If
      // 640 x 480 comes back as -8,-31,648,488, the window is made 656 x 519.
      HWND w = make_window(0, style.name, style.style, 10, 10, r.right - r.left, r.bottom - r.top);
      RECT area = {};
      GetClientRect(w, &area);
      say("GetClientRect %ldx%ld", long(area.right), long(area.bottom));
      say("DestroyWindow %d", DestroyWindow(w));
    }
  }
}

}  // namespace

// The order matters: classes registers what every window needs, fullscreen uses both windows, and
// teardown destroys them before mouse makes its own pair. A new step that makes a window moves the
// numbers of all windows after it.
int main() {
#ifndef _WIN32
  // The desktop Wine shows: 1920 x 1080, four bytes a pixel.
  sim_use_desktop(1920, 1080, 32);
#endif
  cursor();
  classes();
  HWND display = display_window();
  windowed(display);
  HWND popup = fullscreen_window();
  fullscreen(display, popup);
  activation(display, popup);
  teardown(display, popup);
  mouse();
  exact_windows();
  step("end");
  // The screen size once more, which shows whether the desktop's mode is back after all the
  // changes.
  print_screen();
  say("done");
  return 0;
}
