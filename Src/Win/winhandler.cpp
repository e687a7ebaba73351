// The display and keyboard verbs. Each handler reads its argument cells and
// returns one result. An application may say a verb itself: a null display
// or frame does nothing, and one that is not live (freed, or never handed
// out) writes its assertion line and does nothing, unread.
#include "winhandler.h"

#include "Debug.h"
#include "Error.h"
#include "Live.h"
#include "Win.h"
#include "handler_args.h"
#include "tarn.h"

namespace {

using handler_args::display_arg;
using handler_args::usable;

// What a switch met: its error code and text, 0 and null for none.
struct Failure {
  int code = WR_ERROR_NONE;
  // Only the pointer is kept, so the text has to outlive the clearing of the error state in
  // set_fullscreen; wrErrorText promises texts that live for the whole run.
  const char* text = nullptr;
};

// display-set-fullscreen, its log lines and all; the failure it met, which
// the verb reports only in the log.
Failure set_fullscreen(wrDisplay* d, int at_desktop) {
  WR_LOG(WR_LOG_DISPLAY, "ddraw display-set-fullscreen called: display " WR_ADDR_FORMAT "\n",
         wr_addr(d));
  // The null test keeps null apart from a display that is not live: the latter returns here with
  // full_display and the error state untouched, while null skips the switch below but still clears
  // the error.
  if (d != nullptr && !usable(d)) return {};
  Failure met;
  // One switch is held at a time. With display A recorded, a call for A or B changes nothing and
  // reports no failure, so a caller that wants B must reset first, as verb_display_fullscreen
  // does.
  if (full_display == nullptr && d != nullptr) {
    // Whatever the switch gives, a new one needs display-reset-fullscreen first.
    if (ddraw_full_display_init(d, d->width, d->height, "fullscreen", at_desktop) != 0)
      met = {__wr_error_code(), __wr_error_text()};
    // Recorded after a failed switch too, so that verb_display_reset_fullscreen finds something to
    // give back. A non-null full_display therefore does not prove that the switch worked.
    full_display = d;
  }
  // The code and text must be copied into met before this line, which wipes them from the error
  // state.
  __wr_error(WR_ERROR_NONE);  // a failed switch shows only in the log
  return met;
}

}  // namespace

extern "C" {

void* verb_display_info(wlist*) {
  WR_LOG(WR_LOG_DISPLAY, "ddraw display-info called\n");
  __wr_error(WR_ERROR_NONE);
  // Handlers return void*, hence the cast; the result is still a string literal and must not be
  // written to.
  return const_cast<char*>("DirectDraw display");
}

void* verb_display_new(wlist* args) {
  wrDisplay* d = display_arg(args);
  const uint32_t width = __wr_arg_int(args, 1);
  const uint32_t height = __wr_arg_int(args, 2);
  const char* title = static_cast<const char*>(__wr_arg_pointer(args, 3));
  WR_LOG(WR_LOG_DISPLAY, "ddraw display-new called: display " WR_ADDR_FORMAT ", %dx%d title `%s'\n",
         wr_addr(d), width, height, title);
  // A null display is passed on to the init function here, unlike in the verbs that act on an
  // existing display; only a non-null one that is not live is stopped.
  if (d == nullptr || usable(d)) ddraw_window_display_init(d, width, height, title);
  return nullptr;
}

void* verb_display_new_window(wlist* args) {
  wrDisplay* d = display_arg(args);
  const uint32_t width = __wr_arg_int(args, 1);
  const uint32_t height = __wr_arg_int(args, 2);
  const char* title = static_cast<const char*>(__wr_arg_pointer(args, 3));
  const uint32_t flags = __wr_arg_int(args, 4);
  WR_LOG(WR_LOG_DISPLAY,
         "ddraw display-new-window called: display " WR_ADDR_FORMAT ", %ux%u title `%s' flags %u\n",
         wr_addr(d), width, height, title, flags);
  // Null is passed on as in verb_display_new. The flags go through unchecked as a sum of
  // WR_WINDOW_* bits: 3 asks for a window that is both resizable (1) and borderless (2).
  if (d == nullptr || usable(d)) ddraw_window_new_display(d, width, height, title, flags);
  return nullptr;
}

void* verb_display_free(wlist* args) {
  wrDisplay* d = display_arg(args);
  WR_LOG(WR_LOG_DISPLAY, "ddraw display-free called: display " WR_ADDR_FORMAT "\n", wr_addr(d));
  // usable is false for null as well as for a display already freed, so a second display-free of
  // the same display never reaches ddraw_free_display.
  if (usable(d)) ddraw_free_display(d);
  return nullptr;
}

void* verb_display_show_frame(wlist* args) {
  wrDisplay* d = display_arg(args);
  const wrFrame* f = static_cast<const wrFrame*>(__wr_arg_pointer(args, 1));
  WR_LOG(WR_LOG_DISPLAY,
         "ddraw display-show-frame called: display " WR_ADDR_FORMAT " frame " WR_ADDR_FORMAT "\n",
         wr_addr(d), wr_addr(f));
  // Both tests must come before f->buffer is read. They run left to right, so when neither
  // argument is live only the display gets its assertion line.
  if (usable(d) && usable(f)) ddraw_display_show(d, f->buffer);
  return nullptr;
}

void* verb_display_set_fullscreen(wlist* args) {
  // The returned Failure is dropped on purpose: this verb has no result, and set_fullscreen has
  // already cleared the error state.
  set_fullscreen(display_arg(args), 0);
  return nullptr;
}

// The argument list must stay unread, because verb_display_fullscreen calls this handler directly
// with null.
void* verb_display_reset_fullscreen(wlist*) {
  WR_LOG(WR_LOG_DISPLAY, "ddraw display-reset-fullscreen called\n");
  if (full_display != nullptr) {
    ddraw_full_display_reset();
    // Until this is null again, set_fullscreen refuses every new switch, including one for the
    // same display.
    full_display = nullptr;
  }
  // Runs even when there was nothing to reset, so the verb always ends with a clear error code.
  __wr_error(WR_ERROR_NONE);
  WR_LOG(WR_LOG_DISPLAY, "ddraw display-reset-fullscreen ends\n");
  return nullptr;
}

// On: the display shown fullscreen, after a reset of another's switch or a
// failed one; off: the reset, when the display is the one switched. The log
// is that of the two verbs, and a failure stays in the error state.
void* verb_display_fullscreen(wlist* args) {
  // The handler returns this variable's address, so it must outlive the call. The next
  // display-fullscreen overwrites it; read the value before then.
  static int32_t result;
  wrDisplay* d = display_arg(args);
  const uint32_t how = __wr_arg_int(args, 1);
  const bool on = how != 0;
  // Only the exact value WR_FULLSCREEN_DESKTOP picks the desktop's own mode. So 0 is off, 2 is on
  // with at_desktop 1, and any other value, 1 or 7 alike, is on with at_desktop 0.
  const int at_desktop = how == WR_FULLSCREEN_DESKTOP ? 1 : 0;
  // This is the answer for a null display or one that is not live; it becomes 0 once the display
  // has passed the test.
  result = -1;
  if (!usable(d)) return &result;
  result = 0;
  // Shown so already; one of the other kind is given back first.
  const bool shown = full_display == d && full_win != nullptr && full_win->at_desktop == at_desktop;
  // With A shown by a call with 1: A with 1 again keeps it; A with 2 resets, then switches; B with
  // 1 resets A, then switches B; B with 0 leaves A alone; A with 0 resets. Without the reset,
  // set_fullscreen would see full_display set and skip the switch while this verb answered 0.
  if (full_display != nullptr && (on ? !shown : full_display == d))
    verb_display_reset_fullscreen(nullptr);
  if (!on || shown) return &result;
  const Failure met = set_fullscreen(d, at_desktop);
  if (met.code != WR_ERROR_NONE) {
    // set_fullscreen ended by clearing the error state, so the saved text and code are put back
    // for the caller to read.
    __wr_text(met.text);
    __wr_error(met.code);
  }
  // The result equals the error code: 0 after a switch that worked, 200 when it met
  // WR_ERROR_BACKEND.
  result = met.code;
  return &result;
}

void* verb_display_get_hwnd(wlist* args) {
  wrDisplay* d = display_arg(args);
  WR_LOG(WR_LOG_DISPLAY, "ddraw display-get-HWND called: display " WR_ADDR_FORMAT "\n", wr_addr(d));
  // A display that is not live leaves before the error is cleared; null goes on, clears it and
  // also gets a null handle.
  if (d != nullptr && !usable(d)) return nullptr;
  __wr_error(WR_ERROR_NONE);
  // The result is the window handle itself, not the address of a value, which is why the
  // descriptor says WR_RESULT_HANDLE.
  return d != nullptr ? static_cast<void*>(ddraw_display_hwnd(d)) : nullptr;
}

void* verb_keyboard_flush(wlist*) {
  WR_LOG(WR_LOG_DISPLAY, "ddraw keyboard-flush called\n");
  ddraw_flush_key();
  return nullptr;
}

void* verb_keyboard_wait_key(wlist*) {
  WR_LOG(WR_LOG_DISPLAY, "ddraw keyboard-wait-key called\n");
  // The pointer is handed on as it comes; the descriptor marks it as an integer result, to be read
  // with wrSayValue.
  return ddraw_wait_key();
}

void* verb_keyboard_last_key(wlist*) {
  WR_LOG(WR_LOG_DISPLAY, "ddraw keyboard-last-key called\n");
  return ddraw_last_key();
}

void* verb_event_next(wlist* args) {
  static int32_t none = 0;
  wrEvent* event = static_cast<wrEvent*>(__wr_arg_pointer(args, 0));
  WR_LOG(WR_LOG_DISPLAY, "ddraw event-next called\n");
  // With no place to put an event the queue is not asked at all, so nothing is taken from it and
  // the answer is 0.
  return event != nullptr ? ddraw_next_event(event) : &none;
}

void* verb_event_wait(wlist* args) {
  static int32_t none = 0;
  wrEvent* event = static_cast<wrEvent*>(__wr_arg_pointer(args, 0));
  WR_LOG(WR_LOG_DISPLAY, "ddraw event-wait called\n");
  // A null event answers 0 at once; it never starts a wait.
  return event != nullptr ? ddraw_wait_event(event) : &none;
}

void* verb_display_mouse(wlist* args) {
  static int32_t buttons;
  wrDisplay* d = display_arg(args);
  auto* x = static_cast<int32_t*>(__wr_arg_pointer(args, 1));
  auto* y = static_cast<int32_t*>(__wr_arg_pointer(args, 2));
  WR_LOG(WR_LOG_DISPLAY, "ddraw display-mouse called: display " WR_ADDR_FORMAT "\n", wr_addr(d));
  // Locals take the position so that the caller may pass null for x or y. They start at -1, so a
  // display that is not live yields -1, -1 and no buttons, the same position as for a pointer
  // outside the frame.
  int32_t at_x = -1, at_y = -1;
  buttons = usable(d) ? static_cast<int32_t>(ddraw_mouse(d, &at_x, &at_y)) : 0;
  if (x != nullptr) *x = at_x;
  if (y != nullptr) *y = at_y;
  return &buttons;
}

void* verb_display_size(wlist* args) {
  static int32_t not_live = -1;
  wrDisplay* d = display_arg(args);
  auto* width = static_cast<uint32_t*>(__wr_arg_pointer(args, 1));
  auto* height = static_cast<uint32_t*>(__wr_arg_pointer(args, 2));
  WR_LOG(WR_LOG_DISPLAY, "ddraw display-size called: display " WR_ADDR_FORMAT "\n", wr_addr(d));
  // Both pointers are required here, unlike in verb_display_mouse. On -1 neither width nor height
  // has been written.
  if (!usable(d) || width == nullptr || height == nullptr) return &not_live;
  return ddraw_display_size(d, width, height);
}

void* verb_display_set_title(wlist* args) {
  static int32_t not_live = -1;
  wrDisplay* d = display_arg(args);
  const char* title = static_cast<const char*>(__wr_arg_pointer(args, 1));
  WR_LOG(WR_LOG_DISPLAY, "ddraw display-set-title called: display " WR_ADDR_FORMAT " title `%s'\n",
         wr_addr(d), title);
  // A null title is refused with the same -1 as a display that is not live.
  if (!usable(d) || title == nullptr) return &not_live;
  return ddraw_set_title(d, title);
}

void* verb_keyboard_key_down(wlist* args) {
  // This is a virtual-key code, not a WR_KEY_* code as the wait and last-key verbs use: the up
  // arrow is 38 here, not 1000.
  const uint32_t vk = __wr_arg_int(args, 0);
  WR_LOG(WR_LOG_DISPLAY, "ddraw keyboard-key-down called: key %u\n", vk);
  return ddraw_key_down(vk);
}

void* verb_display_dpi(wlist* args) {
  // 0 rather than -1 marks failure here, matching wrDisplayDpi, whose result is unsigned; a real
  // density is a value such as 96.
  static int32_t not_live = 0;
  wrDisplay* d = display_arg(args);
  WR_LOG(WR_LOG_DISPLAY, "ddraw display-dpi called: display " WR_ADDR_FORMAT "\n", wr_addr(d));
  return usable(d) ? ddraw_display_dpi(d) : &not_live;
}

void* verb_display_show_cursor(wlist* args) {
  static int32_t not_live = -1;
  wrDisplay* d = display_arg(args);
  // Any non-zero argument counts as 1, so 5 is logged and passed on as 1.
  const int shown = __wr_arg_int(args, 1) != 0 ? 1 : 0;
  WR_LOG(WR_LOG_DISPLAY, "ddraw display-show-cursor called: display " WR_ADDR_FORMAT " shown %d\n",
         wr_addr(d), shown);
  return usable(d) ? ddraw_show_cursor(d, shown) : &not_live;
}

void* verb_display_set_vsync(wlist* args) {
  static int32_t not_live = -1;
  wrDisplay* d = display_arg(args);
  const int on = __wr_arg_int(args, 1) != 0 ? 1 : 0;
  WR_LOG(WR_LOG_DISPLAY, "ddraw display-set-vsync called: display " WR_ADDR_FORMAT " on %d\n",
         wr_addr(d), on);
  // Three answers are possible: 1 when presents now wait, 0 when they do not, -1 on failure. A 0
  // after asking for 1 means the platform cannot wait.
  return usable(d) ? ddraw_set_vsync(d, on) : &not_live;
}

void* verb_time_ticks(wlist*) {
  WR_LOG(WR_LOG_DISPLAY, "ddraw time-ticks called\n");
  // The result is the address of a 64-bit count, to be read through wrSayPointer. wrSayValue
  // returns an int, which microseconds outgrow after about 36 minutes (2147483647).
  return const_cast<uint64_t*>(ddraw_ticks());
}

void* verb_time_pace(wlist* args) {
  const uint32_t fps = __wr_arg_int(args, 0);
  WR_LOG(WR_LOG_DISPLAY, "ddraw time-pace called: %u a second\n", fps);
  // The rate is passed on unchecked, 0 included, for which wrPace promises to do nothing. A rate
  // of 50 means slots of 20000 microseconds.
  ddraw_pace(fps);
  return nullptr;
}

// Each descriptor gives the verb's name, argument count, handler, kind of result and kinds of
// arguments. The count and the kinds must agree with the cell indexes the handler reads. The last
// field is left out here, so it is zero and the verb is not bound to the displays' thread.
const wr_verb wr_verb_display_info = {"display-info", 0, verb_display_info, WR_RESULT_TEXT, {}};
const wr_verb wr_verb_display_new = {"display-new",
                                     4,
                                     verb_display_new,
                                     WR_RESULT_NONE,
                                     {WR_ARG_POINTER, WR_ARG_INT, WR_ARG_INT, WR_ARG_POINTER},
                                     WR_DISPLAYS_THREAD};
const wr_verb wr_verb_display_free = {
    "display-free", 1, verb_display_free, WR_RESULT_NONE, {WR_ARG_POINTER}, WR_DISPLAYS_THREAD};
const wr_verb wr_verb_display_show_frame = {"display-show-frame",
                                            2,
                                            verb_display_show_frame,
                                            WR_RESULT_NONE,
                                            {WR_ARG_POINTER, WR_ARG_POINTER},
                                            WR_DISPLAYS_THREAD};
const wr_verb wr_verb_display_set_fullscreen = {
    "display-set-fullscreen", 1, verb_display_set_fullscreen, WR_RESULT_NONE, {WR_ARG_POINTER},
    WR_DISPLAYS_THREAD};
const wr_verb wr_verb_display_reset_fullscreen = {
    "display-reset-fullscreen", 0, verb_display_reset_fullscreen, WR_RESULT_NONE, {},
    WR_DISPLAYS_THREAD};
const wr_verb wr_verb_display_get_hwnd = {"display-get-HWND",    1,
                                          verb_display_get_hwnd, WR_RESULT_HANDLE,
                                          {WR_ARG_POINTER},      WR_DISPLAYS_THREAD};
const wr_verb wr_verb_keyboard_flush = {"keyboard-flush", 0,  verb_keyboard_flush,
                                        WR_RESULT_NONE,   {}, WR_DISPLAYS_THREAD};
const wr_verb wr_verb_keyboard_wait_key = {"keyboard-wait-key", 0,  verb_keyboard_wait_key,
                                           WR_RESULT_INT,       {}, WR_DISPLAYS_THREAD};
const wr_verb wr_verb_keyboard_last_key = {"keyboard-last-key", 0,  verb_keyboard_last_key,
                                           WR_RESULT_INT,       {}, WR_DISPLAYS_THREAD};

const wr_verb wr_verb_event_next = {
    "event-next", 1, verb_event_next, WR_RESULT_INT, {WR_ARG_POINTER}, WR_DISPLAYS_THREAD};
const wr_verb wr_verb_event_wait = {
    "event-wait", 1, verb_event_wait, WR_RESULT_INT, {WR_ARG_POINTER}, WR_DISPLAYS_THREAD};
const wr_verb wr_verb_display_mouse = {"display-mouse",
                                       3,
                                       verb_display_mouse,
                                       WR_RESULT_INT,
                                       {WR_ARG_POINTER, WR_ARG_POINTER, WR_ARG_POINTER},
                                       WR_DISPLAYS_THREAD};
const wr_verb wr_verb_display_size = {"display-size",
                                      3,
                                      verb_display_size,
                                      WR_RESULT_INT,
                                      {WR_ARG_POINTER, WR_ARG_POINTER, WR_ARG_POINTER},
                                      WR_DISPLAYS_THREAD};
const wr_verb wr_verb_display_set_title = {
    "display-set-title", 2, verb_display_set_title, WR_RESULT_INT, {WR_ARG_POINTER, WR_ARG_POINTER},
    WR_DISPLAYS_THREAD};
// Like time-pace below, this has no WR_DISPLAYS_THREAD: neither touches a window, so they may be
// said on any thread.
const wr_verb wr_verb_time_ticks = {"time-ticks", 0, verb_time_ticks, WR_RESULT_HANDLE, {}};
const wr_verb wr_verb_time_pace = {"time-pace", 1, verb_time_pace, WR_RESULT_NONE, {WR_ARG_INT}};
const wr_verb wr_verb_display_fullscreen = {"display-fullscreen",         2,
                                            verb_display_fullscreen,      WR_RESULT_INT,
                                            {WR_ARG_POINTER, WR_ARG_INT}, WR_DISPLAYS_THREAD};
const wr_verb wr_verb_display_dpi = {
    "display-dpi", 1, verb_display_dpi, WR_RESULT_INT, {WR_ARG_POINTER}, WR_DISPLAYS_THREAD};
const wr_verb wr_verb_display_show_cursor = {"display-show-cursor",        2,
                                             verb_display_show_cursor,     WR_RESULT_INT,
                                             {WR_ARG_POINTER, WR_ARG_INT}, WR_DISPLAYS_THREAD};
const wr_verb wr_verb_display_set_vsync = {"display-set-vsync",          2,
                                           verb_display_set_vsync,       WR_RESULT_INT,
                                           {WR_ARG_POINTER, WR_ARG_INT}, WR_DISPLAYS_THREAD};
// Five kinds for cells 0 to 4; the flags come last, as verb_display_new_window reads them.
const wr_verb wr_verb_display_new_window = {
    "display-new-window",
    5,
    verb_display_new_window,
    WR_RESULT_NONE,
    {WR_ARG_POINTER, WR_ARG_INT, WR_ARG_INT, WR_ARG_POINTER, WR_ARG_INT},
    WR_DISPLAYS_THREAD};
const wr_verb wr_verb_keyboard_key_down = {"keyboard-key-down",    1,
                                           verb_keyboard_key_down, WR_RESULT_INT,
                                           {WR_ARG_INT},           WR_DISPLAYS_THREAD};

}  // extern "C"
