// The test-control API of sim.h, on the model's own state.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "input.h"
#include "model/blit.h"
#include "model/calls.h"
#include "model/clipboard.h"
#include "model/cursor.h"
#include "model/dpi.h"
#include "model/drop.h"
#include "model/icon.h"
#include "model/lifetime.h"
#include "model/objects.h"
#include "model/screen.h"
#include "model/window.h"
#include "schedule.h"
#include "sim.h"

namespace {

// Checks what sim_set_screen, sim_set_modes and sim_use_desktop are given before the model sees
// it. A bad mode ends the process through sim::fatal, so the callers need no error path.
model::Mode checked_mode(uint32_t width, uint32_t height, uint32_t bits) {
  if (width == 0 || height == 0 || width > 0xFFFF || height > 0xFFFF) {
    sim::fatal("a mode's width and height must be 1 to 65535");
  }
  if (!model::valid_bits(bits)) sim::fatal("a mode's bits must be 8, 15, 16, 24 or 32");
  return model::Mode{width, height, bits};
}

// A null name is spelled out, since a std::string cannot be built from a null pointer.
std::string unknown_operation(const char* operation) {
  return std::string("no platform operation is called `") + (operation ? operation : "(null)") +
         "'";
}

}  // namespace

extern "C" {

// Beyond the model, this drops the input still scheduled, removes the present hook and sets the
// clock back to 0, so a test that wants the hook must set it again after each reset.
void sim_reset(void) {
  model::reset();
  sim::forget_host_state();
}

void sim_set_screen(uint32_t width, uint32_t height, uint32_t bits) {
  model::change_screen(checked_mode(width, height, bits));
}

void sim_set_modes(const sim_mode* modes, size_t count) {
  if (count > model::max_modes) sim::fatal("at most 1024 modes");
  if (modes == nullptr && count > 0) sim::fatal("no modes given");
  std::vector<model::Mode> list;
  // The whole list is checked before the model's list is replaced. A count of 0 skips the loop and
  // hands over an empty list, and only then may modes be null.
  for (size_t i = 0; i < count; i++) {
    list.push_back(checked_mode(modes[i].width, modes[i].height, modes[i].bits));
  }
  model::set_display_modes(std::move(list));
}

void sim_use_desktop(uint32_t width, uint32_t height, uint32_t bits) {
  const model::Mode desktop = checked_mode(width, height, bits);
  model::use_desktop(desktop.width, desktop.height, desktop.bits);
}

sim_mode sim_current_mode(void) {
  const model::Mode m = model::screen_mode();
  return sim_mode{m.width, m.height, m.bits};
}

void sim_set_dpi(uint32_t dpi) { model::change_dpi(dpi); }

const char* sim_dpi_awareness(void) { return model::dpi_awareness_call(); }

void sim_set_refresh(uint32_t hz) {
  if (hz > model::max_refresh) sim::fatal("the refresh rate must be at most 1000 a second");
  model::set_screen_refresh(hz);
}

void sim_set_pitch_alignment(uint32_t bytes) {
  if (bytes == 0 || bytes > model::max_pitch_alignment) {
    sim::fatal("the pitch alignment must be 1 to 4096 bytes");
  }
  model::set_pitch_alignment(bytes);
}

void sim_lose_surfaces(void) { model::lose_surfaces(); }

// An nth of 1 means the very next call of the operation. A null name is caught before model::fail
// can see it, and ends the same way as a name the model does not know.
void sim_fail(const char* operation, int nth, intptr_t result) {
  if (nth < 1) sim::fatal("sim_fail counts calls from 1, the next one");
  if (operation == nullptr || !model::fail(operation, static_cast<uint64_t>(nth), result)) {
    sim::fatal(unknown_operation(operation).c_str());
  }
}

void sim_fail_call(uint64_t k, intptr_t result) {
  if (k < 1) sim::fatal("sim_fail_call counts calls from 1, the next one");
  model::fail_call(k, result);
}

uint64_t sim_call_count(void) { return model::call_count(); }

uint64_t sim_calls_of(const char* operation) {
  // A null name becomes an empty optional, so it shares the fatal path of an unknown name, and the
  // dereference below is reached only with a count.
  const std::optional<uint64_t> calls =
      operation != nullptr ? model::calls_of(operation) : std::nullopt;
  if (!calls) sim::fatal(unknown_operation(operation).c_str());
  return *calls;
}

void sim_record_calls(int on) { model::record_calls(on != 0); }

const char* sim_recorded_call(uint64_t n) { return model::recorded_call(n); }

const char* sim_operation(size_t i) { return model::operation_name(i); }

// Like the other input calls below, this only queues: the lambda holds copies of the arguments and
// runs later from sim::deliver_due, on the model as it is by then. A window named here may have
// gone in the meantime.
void sim_key(uint32_t virtual_key, int system, sim_due due) {
  sim::schedule(due, [=] { model_post_key(virtual_key, system != 0); });
}

void sim_key_repeat(uint32_t virtual_key, int system, sim_due due) {
  sim::schedule(due, [=] { model_post_key(virtual_key, system != 0, true); });
}

void sim_key_up(uint32_t virtual_key, int system, sim_due due) {
  sim::schedule(due, [=] { model_post_key_up(virtual_key, system != 0); });
}

void sim_char(uint32_t code_point, sim_due due) {
  sim::schedule(due, [=] { model_post_char(code_point); });
}

void sim_mouse_move(HWND window, int x, int y, sim_due due) {
  sim::schedule(due, [=] { model_post_mouse_move(window, x, y); });
}

void sim_mouse_leave(HWND window, sim_due due) {
  sim::schedule(due, [=] { model_post_mouse_leave(window); });
}

void sim_mouse_button(HWND window, int button, int down, int x, int y, sim_due due) {
  // Checked when scheduling, not when delivering, so the abort happens inside the test's own
  // faulty call. The numbers are those model_button gives for SDL's buttons.
  if (button < 1 || button > 5)
    sim::fatal("the mouse button must be 1 (left), 2 (right), 3 (middle), 4 or 5 (X1, X2)");
  sim::schedule(due, [=] { model_post_mouse_button(window, button, down != 0, x, y); });
}

void sim_wheel(HWND window, int notches, int x, int y, sim_due due) {
  sim::schedule(due, [=] { model_post_wheel(window, notches, x, y); });
}

void sim_hwheel(HWND window, int notches, int x, int y, sim_due due) {
  sim::schedule(due, [=] { model_post_wheel(window, notches, x, y, true); });
}

void sim_drop(HWND window, const char* const* paths, size_t count, sim_due due) {
  // The caller's array and strings need only last for this call, as the paths are copied here.
  // With paths null the count is ignored and the drop carries no files.
  std::vector<std::string> kept(paths, paths + (paths != nullptr ? count : 0));
  sim::schedule(due, [=] {
    // The pointers are gathered only at delivery, from the strings this lambda owns, because
    // copying or moving the lambda may move the strings. They hold only until the lambda ends.
    std::vector<const char*> given;
    for (const std::string& p : kept) given.push_back(p.c_str());
    model_post_drop(window, given.data(), given.size());
  });
}

size_t sim_drops(void) { return model::drop_count(); }

// Unlike sim_window_rgb, this needs w and h to be non-null, and it returns the icon's full pixel
// count even when capacity cut the copy short. An answer above capacity therefore means that out
// holds only the first part.
size_t sim_window_icon(HWND window, uint32_t* out, size_t capacity, int* w, int* h) {
  *w = 0;
  *h = 0;
  const std::vector<uint32_t>* argb = model::window_icon(window, w, h);
  if (argb == nullptr) return 0;
  std::copy_n(argb->begin(), std::min(capacity, argb->size()), out);
  return argb->size();
}

size_t sim_gdi_objects(void) { return model::gdi_object_count(); }

void sim_close(HWND window, sim_due due) {
  sim::schedule(due, [=] { model_post_close(window); });
}

void sim_activate(HWND window, int state, int minimised, sim_due due) {
  if (state != WA_ACTIVE && state != WA_CLICKACTIVE && state != WA_INACTIVE) {
    sim::fatal("the activation state must be WA_ACTIVE, WA_CLICKACTIVE or WA_INACTIVE");
  }
  // The check above leaves only three small values, so narrowing the state to a WORD loses
  // nothing.
  sim::schedule(due,
                [=] { model_post_activate(window, static_cast<WORD>(state), minimised != 0); });
}

void sim_syscommand(HWND window, WPARAM command, sim_due due) {
  sim::schedule(due, [=] { model_post_syscommand(window, command); });
}

void sim_move(HWND window, int x, int y, int width, int height, sim_due due) {
  if (width < 0 || height < 0) sim::fatal("a window's size cannot be negative");
  // Far edges are added in 64 bits and capped at INT32_MAX: x 2147483600 with width 100 gives
  // 2147483647 instead of overflowing. No lower cap is needed, as the size is not negative.
  const auto end = [](int from, int size) {
    return static_cast<LONG>(std::min<int64_t>(int64_t{from} + size, INT32_MAX));
  };
  const RECT outer{x, y, end(x, width), end(y, height)};
  sim::schedule(due, [=] { model_post_move(window, outer); });
}

void sim_resize_desktop(uint32_t width, uint32_t height, sim_due due) {
  sim::schedule(due, [=] { model_desktop_changed(width, height); });
}

void sim_expose(HWND window, sim_due due) {
  sim::schedule(due, [=] { model_post_expose(window); });
}

void sim_console_event(DWORD event, sim_due due) {
  sim::schedule(due, [=] { model_console_event(event); });
}

void sim_end_session(sim_due due) {
  sim::schedule(due, [] { model_end_session(); });
}

void sim_advance_clock(uint64_t microseconds) { sim::advance_clock(microseconds); }

uint64_t sim_frames(void) { return model::frames(); }

// Fills at most capacity entries but returns the number of all windows in the z-order, so a
// capacity of 0 merely asks how many there are. Entries past the returned count are left
// untouched.
size_t sim_windows(sim_window* out, size_t capacity) {
  const std::vector<HWND> z = model::z_order();
  for (size_t i = 0; i < z.size() && i < capacity; i++) {
    // Dereferenced without a check: this relies on every handle in the z-order naming a window the
    // model still has.
    const model::Window& w = *model::find_window(z[i]);
    sim_window& s = out[i];
    s = sim_window{z[i], w.style, w.ex_style, w.rect, model::client_on_screen(w), {}, w.visible};
    // The initialiser above zeroed the title, and the copy stops one byte short of its end, so a
    // title that is too long is cut and still ends in a null byte.
    std::strncpy(s.title, w.title.c_str(), sizeof s.title - 1);
  }
  return z.size();
}

// Returns the pixels copied, not the total: a picture of 12 pixels with capacity 10 returns 10.
// The full size comes from w and h, either of which may be null; both are set to 0 for a window
// with no picture.
size_t sim_window_rgb(HWND window, uint32_t* out, size_t capacity, int* w, int* h) {
  const model::Picture* p = model::picture_of(window);
  if (w != nullptr) *w = p != nullptr ? p->width : 0;
  if (h != nullptr) *h = p != nullptr ? p->height : 0;
  if (p == nullptr) return 0;
  const std::vector<uint32_t> rgb = model::picture_rgb(model::pixels_of(*p));
  const size_t n = std::min(capacity, rgb.size());
  std::copy_n(rgb.begin(), n, out);
  return n;
}

// Here capacity and the result count bytes, and the pixels stay in the picture's own format, whose
// width per pixel goes to bytes_per_pixel unless that is null.
size_t sim_window_raw(HWND window, void* out, size_t capacity, int* bytes_per_pixel) {
  const model::Picture* p = model::picture_of(window);
  if (bytes_per_pixel != nullptr) {
    *bytes_per_pixel = p != nullptr ? static_cast<int>(model::bytes_per_pixel(p->bits)) : 0;
  }
  if (p == nullptr) return 0;
  const size_t n = std::min(capacity, p->bytes.size());
  // An empty copy is skipped, since memcpy may not be given a null pointer even for 0 bytes.
  if (n > 0) std::memcpy(out, p->bytes.data(), n);
  return n;
}

int sim_cursor_count(void) { return model::cursor_count(); }

void sim_set_clipboard(const char* utf8) { model::put_clipboard_text(utf8); }

// Returns the text's full length, or -1 when the clipboard has no text, which keeps that apart
// from an empty text's 0. Ten bytes of text with capacity 8 store 7 and a null byte and return 10.
long sim_clipboard(char* out, size_t capacity) {
  bool has_text = false;
  const std::string text = model::clipboard_text(&has_text);
  // Without this guard a capacity of 0 would wrap round in the subtraction below.
  if (capacity > 0) {
    const size_t n = std::min(text.size(), capacity - 1);
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
  }
  return has_text ? static_cast<long>(text.size()) : -1;
}

size_t sim_memory_blocks(void) { return model::block_count(); }

int sim_cursor_shape(void) { return model::cursor_number(model::cursor_shape()); }

// Both conditions count: a cursor with a count of 0 or more is still not shown while its shape is
// null.
int sim_cursor_shown(void) {
  return model::cursor_count() >= 0 && model::cursor_shape() != nullptr;
}

// The values are matched to sim_census by position, so their order must follow its fields.
sim_census sim_take_census(void) {
  return sim_census{model::window_count(), model::live_objects(), model::live_surfaces(),
                    model::live_clippers(), model::exclusive_held() ? 1 : 0};
}

size_t sim_pixel_bytes(void) { return model::surface_bytes() + model::picture_bytes(); }

void sim_set_present_hook(sim_present_hook hook, void* context) {
  sim::set_present_hook(hook, context);
}

}  // extern "C"
