// The verbs of the desktop around a display's window. As every handler, a
// null display does nothing, and one that is not live writes its assertion
// line and does nothing, unread.
#include "deskhandler.h"

#include "Debug.h"
#include "Live.h"
#include "WinClipboard.h"
#include "WinDesktop.h"
#include "WinScaling.h"
#include "handler_args.h"

namespace {

using handler_args::display_arg;
using handler_args::usable;

// Narrowed to a signed 32-bit value, so a negative coordinate or choice reaches the handlers as a
// negative number.
int32_t int_arg(wlist* args, uint32_t i) { return static_cast<int32_t>(__wr_arg_int(args, i)); }

}  // namespace

extern "C" {

// The result goes back by address, so the refusal value is static: it has to outlive the call. The
// call is logged before the display is checked, so a refused one leaves its line too.
void* verb_display_set_position(wlist* args) {
  static int32_t refused = -1;
  wrDisplay* d = display_arg(args);
  const int32_t x = int_arg(args, 1), y = int_arg(args, 2);
  WR_LOG(WR_LOG_DISPLAY, "ddraw display-set-position called: display " WR_ADDR_FORMAT " at %d,%d\n",
         wr_addr(d), x, y);
  return usable(d) ? ddraw_set_window_pos(d, x, y) : &refused;
}

// Arguments 1 and 2 are addresses for the position, not coordinates.
void* verb_display_position(wlist* args) {
  static int32_t refused = -1;
  wrDisplay* d = display_arg(args);
  auto* x = static_cast<int32_t*>(__wr_arg_pointer(args, 1));
  auto* y = static_cast<int32_t*>(__wr_arg_pointer(args, 2));
  WR_LOG(WR_LOG_DISPLAY, "ddraw display-position called: display " WR_ADDR_FORMAT "\n", wr_addr(d));
  // The display is tested first, so one that is not live writes its assertion line even when x or
  // y is null as well. A null address is refused here and never passed on.
  if (!usable(d) || x == nullptr || y == nullptr) return &refused;
  return ddraw_window_pos(d, x, y);
}

// The shape is handed on as it came; no range is checked here.
void* verb_display_set_cursor(wlist* args) {
  static int32_t refused = -1;
  wrDisplay* d = display_arg(args);
  const int32_t shape = int_arg(args, 1);
  WR_LOG(WR_LOG_DISPLAY, "ddraw display-set-cursor called: display " WR_ADDR_FORMAT " shape %d\n",
         wr_addr(d), shape);
  return usable(d) ? ddraw_set_cursor(d, shape) : &refused;
}

void* verb_display_set_icon(wlist* args) {
  static int32_t refused = -1;
  wrDisplay* d = display_arg(args);
  const auto* icon = static_cast<const wrFrame*>(__wr_arg_pointer(args, 1));
  WR_LOG(WR_LOG_DISPLAY, "ddraw display-set-icon called: display " WR_ADDR_FORMAT " frame %s\n",
         wr_addr(d), icon != nullptr ? "given" : "none");
  // A null icon is a valid request and is passed on as null, while usable alone would refuse it;
  // hence the separate test. A given frame must be live. A refused display ends the test before
  // the frame is looked at.
  if (!usable(d) || (icon != nullptr && !usable(icon))) return &refused;
  return ddraw_set_icon(d, icon);
}

// A value outside WR_SCALE_STRETCH to WR_SCALE_INTEGER passes through here and gets its -1 from
// ddraw_set_scaling. That result is a static of its own, overwritten by the next call, so it is to
// be read before then.
void* verb_display_set_scaling(wlist* args) {
  static int32_t refused = -1;
  wrDisplay* d = display_arg(args);
  const int32_t how = int_arg(args, 1);
  WR_LOG(WR_LOG_DISPLAY, "ddraw display-set-scaling called: display " WR_ADDR_FORMAT " how %d\n",
         wr_addr(d), how);
  return usable(d) ? ddraw_set_scaling(d, how) : &refused;
}

// No display is involved, so the text is argument 0 and null is the one thing refused here; an
// empty string is passed on.
void* verb_clipboard_set(wlist* args) {
  static int32_t refused = -1;
  const char* text = static_cast<const char*>(__wr_arg_pointer(args, 0));
  // The text is the user's: only its size is logged.
  WR_LOG(WR_LOG_DISPLAY, "ddraw clipboard-set called: %u bytes\n",
         text != nullptr ? __wr_strlen(text) - 1 : 0);
  return text != nullptr ? ddraw_set_clipboard(text) : &refused;
}

// Hands back the text's own address, not that of an int32_t as the other handlers do, which is why
// its descriptor says WR_RESULT_TEXT. The cast only fits the handler's signature.
void* verb_clipboard_get(wlist*) {
  WR_LOG(WR_LOG_DISPLAY, "ddraw clipboard-get called\n");
  return const_cast<char*>(ddraw_clipboard());
}

// The number is the count of argument kinds, and their order is that of the indexes the handler
// reads: change them together. The extern declaration in the header gives this const external
// linkage, which C++ would otherwise deny it.
const wr_verb wr_verb_display_set_position = {"display-set-position",
                                              3,
                                              verb_display_set_position,
                                              WR_RESULT_INT,
                                              {WR_ARG_POINTER, WR_ARG_INT, WR_ARG_INT},
                                              WR_DISPLAYS_THREAD};
const wr_verb wr_verb_display_position = {"display-position",
                                          3,
                                          verb_display_position,
                                          WR_RESULT_INT,
                                          {WR_ARG_POINTER, WR_ARG_POINTER, WR_ARG_POINTER},
                                          WR_DISPLAYS_THREAD};

const wr_verb wr_verb_display_set_cursor = {"display-set-cursor",         2,
                                            verb_display_set_cursor,      WR_RESULT_INT,
                                            {WR_ARG_POINTER, WR_ARG_INT}, WR_DISPLAYS_THREAD};

const wr_verb wr_verb_display_set_icon = {
    "display-set-icon", 2, verb_display_set_icon, WR_RESULT_INT, {WR_ARG_POINTER, WR_ARG_POINTER},
    WR_DISPLAYS_THREAD};
const wr_verb wr_verb_display_set_scaling = {"display-set-scaling",        2,
                                             verb_display_set_scaling,     WR_RESULT_INT,
                                             {WR_ARG_POINTER, WR_ARG_INT}, WR_DISPLAYS_THREAD};
const wr_verb wr_verb_clipboard_set = {
    "clipboard-set", 1, verb_clipboard_set, WR_RESULT_INT, {WR_ARG_POINTER}, WR_DISPLAYS_THREAD};
const wr_verb wr_verb_clipboard_get = {"clipboard-get", 0,  verb_clipboard_get,
                                       WR_RESULT_TEXT,  {}, WR_DISPLAYS_THREAD};

}  // extern "C"
