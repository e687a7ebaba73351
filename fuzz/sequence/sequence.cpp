// Sequences of public calls on sim: displays and frames made and freed,
// frames shown, the fullscreen switch set and reset, keys, typed text, the
// mouse and its leaving, events read and waited for, sizes, titles, pacing,
// key state, the fullscreen call, the cursor, dots per inch, windows of an
// exact size, the log sent nowhere and back, close requests,
// lost surfaces, activation and mode changes, and faults at any platform
// operation or tracked allocation, in any order. The input ends by freeing
// everything (allocation faults disarmed): then the library keeps no record of
// a display and fullscreen is over; what a platform fault still armed left on
// the platform goes with the platform's reset, and the leak checker sees
// nothing unreachable.
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "Debug.h"
#include "Live.h"
#include "Win/Win.h"
#include "alloc_fault.h"
#include "common.h"
#include "failures.h"
#include "sim.h"
#include "tarn.h"

namespace {

constexpr size_t most = 4;  // displays, and frames, held at once

struct Held {
  std::vector<wrDisplay*> displays;
  std::vector<wrFrame*> frames;
  std::deque<std::string> titles;  // a display keeps its caller's title text
  bool dispatch_fault = false;     // a key may be dropped: no waiting for one
};

template <typename T>
T* pick(std::vector<T*>& from, tarn_fuzz::Bytes& in) {
  return from.empty() ? nullptr : from[in.below(static_cast<uint32_t>(from.size()))];
}

template <typename T>
T* take(std::vector<T*>& from, tarn_fuzz::Bytes& in) {
  if (from.empty()) return nullptr;
  const size_t i = in.below(static_cast<uint32_t>(from.size()));
  T* taken = from[i];
  from.erase(from.begin() + static_cast<std::ptrdiff_t>(i));
  return taken;
}

HWND any_window(tarn_fuzz::Bytes& in) {
  sim_window windows[16];
  const size_t n = sim_windows(windows, 16);
  if (n == 0) return nullptr;
  return windows[in.below(static_cast<uint32_t>(n < 16 ? n : 16))].hwnd;
}

uint32_t frame_side(tarn_fuzz::Bytes& in) {
  return in.below(8) == 0 ? 65536 + in.below(8) : 1 + in.below(200);
}

void step(Held& held, tarn_fuzz::Bytes& in) {
  static const uint32_t bits[] = {8, 15, 16, 24, 32};
  static const uint32_t keys[] = {VK_ESCAPE, VK_SPACE, VK_RETURN, VK_LEFT, '5', VK_F10};
  // New kinds of step come last and take higher numbers, so that the
  // corpus's inputs keep the steps they were found with.
  switch (in.below(17)) {
    case 0:
      if (held.displays.size() < most) {
        const std::string& title = held.titles.emplace_back(in.text(in.below(32)));
        held.displays.push_back(
            wrNewDisplay(in.below(700), in.below(700), in.below(8) == 0 ? nullptr : title.c_str()));
      }
      break;
    case 1: {
      wrDisplay* d = take(held.displays, in);
      wrFreeDisplay(d);
      // With no memory for its verb the display stays whole: it is freed later.
      if (__wr_is_live_display(d)) held.displays.push_back(d);
      break;
    }
    case 2:
      if (held.frames.size() < most) {
        uint32_t w = frame_side(in), h = frame_side(in);
        if (w > 65535 && h > 65535) h = 1;
        held.frames.push_back(wrNewFrame(w, h));
      }
      break;
    case 3: wrFreeFrame(take(held.frames, in)); break;
    case 4: {
      wrDisplay* d = pick(held.displays, in);
      wrFrame* f = pick(held.frames, in);
      if (d != nullptr && f != nullptr) wrShowFrame(d, f);
      break;
    }
    case 5:
      if (wrDisplay* d = pick(held.displays, in)) wrSay("display-set-fullscreen", d);
      break;
    case 6: wrSay("display-reset-fullscreen"); break;
    case 7:
      switch (in.below(9)) {
        case 6:
          if (HWND w = any_window(in)) sim_mouse_leave(w, SIM_NOW);
          break;
        case 7:
          if (HWND w = any_window(in))
            sim_hwheel(w, static_cast<int>(in.below(9)) - 4, 10, 10, SIM_NOW);
          break;
        case 8:
          if (HWND w = any_window(in)) {
            const std::string path = in.text(in.below(64));
            const char* paths[] = {path.c_str(), "/tmp/b"};
            sim_drop(w, paths, 1 + in.below(2), SIM_NOW);
          }
          break;
        case 0: sim_key_up(keys[in.below(6)], in.below(4) == 0, SIM_NOW); break;
        case 1: sim_char(in.below(4) == 0 ? in.u32() : in.below(256), SIM_NOW); break;
        case 2:
          if (HWND w = any_window(in)) {
            sim_mouse_move(w, static_cast<int>(in.below(800)) - 100,
                           static_cast<int>(in.below(600)) - 100, SIM_NOW);
          }
          break;
        case 3:
          if (HWND w = any_window(in)) {
            sim_mouse_button(w, 1 + static_cast<int>(in.below(5)), in.below(2) == 0,
                             static_cast<int>(in.below(700)), static_cast<int>(in.below(500)),
                             SIM_NOW);
          }
          break;
        case 4:
          if (HWND w = any_window(in))
            sim_wheel(w, static_cast<int>(in.below(9)) - 4, 10, 10, SIM_NOW);
          break;
        default: sim_key(keys[in.below(6)], in.below(4) == 0, SIM_NOW); break;
      }
      break;
    case 8:
      if (HWND w = any_window(in)) sim_close(w, SIM_NOW);
      break;
    case 9: sim_lose_surfaces(); break;
    case 10:
      if (HWND w = any_window(in)) {
        static const int states[] = {WA_ACTIVE, WA_CLICKACTIVE, WA_INACTIVE};
        sim_activate(w, states[in.below(3)], in.below(4) == 0, SIM_NOW);
      }
      break;
    case 11: {
      const std::string& op = tarn_test::platform_operations[in.below(
          static_cast<uint32_t>(tarn_test::platform_operations.size()))];
      if (op == "DispatchMessageW") held.dispatch_fault = true;
      sim_fail(op.c_str(), 1 + static_cast<int>(in.below(8)), tarn_test::failure_result(op));
      break;
    }
    case 12: tarn_test::fail_allocation(1 + static_cast<int>(in.below(16))); break;
    case 13: {
      wrEvent event;
      uint32_t width = 0, height = 0;
      int x = 0, y = 0;
      switch (in.below(22)) {
        case 15: {
          // Anywhere, beyond the desktop's 16-bit points too.
          const auto point = [&in] {
            return in.below(4) == 0 ? static_cast<int>(in.u32())
                                    : static_cast<int>(in.below(2000)) - 1000;
          };
          wrSetWindowPos(pick(held.displays, in), point(), point());
          break;
        }
        case 16: wrWindowPos(pick(held.displays, in), &x, &y); break;
        case 17: wrSetCursor(pick(held.displays, in), static_cast<int>(in.below(12)) - 1); break;
        case 18: wrSetScaling(pick(held.displays, in), static_cast<int>(in.below(5)) - 1); break;
        case 19: {
          // Any bytes: UTF-8 or not.
          const std::string text = in.text(in.below(16));
          wrSetClipboard(in.below(8) == 0 ? nullptr : text.c_str());
          break;
        }
        case 20: wrClipboard(); break;
        case 21: wrSetIcon(pick(held.displays, in), pick(held.frames, in)); break;
        case 10: wrKeyDown(in.below(8) == 0 ? in.u32() : keys[in.below(6)]); break;
        case 11: wrSetFullscreen(pick(held.displays, in), static_cast<int>(in.below(3))); break;
        case 12: wrShowCursor(pick(held.displays, in), static_cast<int>(in.below(2))); break;
        case 13: wrDisplayDpi(pick(held.displays, in)); break;
        case 14:
          // Nowhere, or back to "debug.txt", at a level from nothing to -1.
          wrLogTo(in.below(2) == 0 ? nullptr : "debug.txt");
          wrLogLevel(in.below(2) == 0 ? WR_LOG_NOTHING : WR_LOG_ASSERT);
          break;
        case 0: wrKbHit(); break;
        case 1: wrKbQuit(); break;
        case 2: wrKbFlush(); break;
        case 3:
          while (wrNextEvent(&event) == 1) {
          }
          break;
        case 4: wrMouse(pick(held.displays, in), &x, &y); break;
        case 5: wrDisplaySize(pick(held.displays, in), &width, &height); break;
        case 6:
          if (wrDisplay* d = pick(held.displays, in))
            wrSetTitle(d, held.titles.empty() ? "" : held.titles.back().c_str());
          break;
        case 7: wrPace(in.below(8) == 0 ? in.u32() : 1 + in.below(240)); break;
        case 8:
          if (!held.dispatch_fault) {
            sim_key(VK_SPACE, 0, SIM_AT_NEXT_WAIT);
            wrWaitEvent(&event);
          }
          break;
        default:
          if (!held.dispatch_fault) {
            sim_key(VK_SPACE, 0, SIM_AT_NEXT_WAIT);
            wrKbGet();
          }
      }
      break;
    }
    case 14:
      sim_set_screen(320 + in.below(3) * 160, 240 + in.below(3) * 120, bits[in.below(5)]);
      break;
    case 15: sim_set_pitch_alignment(1 + in.below(64)); break;
    default:
      if (held.displays.size() < most) {
        const std::string& title = held.titles.emplace_back(in.text(in.below(32)));
        held.displays.push_back(wrNewWindow(
            in.below(700), in.below(700), in.below(8) == 0 ? nullptr : title.c_str(), in.below(8)));
      }
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tarn_fuzz::Bytes in(data, size);
  tarn_fuzz::fresh_platform();
  __wr_set_debug_level(WR_LOG_ASSERT);
  Held held;
  for (int steps = 0; steps < 64 && !in.empty(); steps++) step(held, in);

  tarn_test::fail_allocation(0);
  wrSay("display-reset-fullscreen");
  for (wrDisplay* d : held.displays) wrFreeDisplay(d);
  for (wrFrame* f : held.frames) wrFreeFrame(f);
  // Nothing of the displays is left in the library.
  if (full_win != nullptr || full_display != nullptr || __wlist_size(ddraw_windows) != 0) {
    std::abort();
  }
  return 0;
}
