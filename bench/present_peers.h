// The plain programs that the sdl host's presentation is measured against,
// each showing the same pixels the plainest way: an Xlib program that puts
// a shared-memory image and waits for each put to complete, and a minimal
// SDL2 program that streams its picture into a texture. And what the
// benchmark asks of the screen to know that a case shows what it should.
#pragma once

#include <benchmark/benchmark.h>
#include <stdint.h>

#include <vector>

namespace tarn_bench {

// A rectangle of the screen: where a window's drawing area lies.
struct Place {
  int x, y, width, height;
};

// A point of the screen and what it shows; 0 for anything but black.
struct Probe {
  int x, y;
  uint32_t shows;
};

bool drawn(Probe probe);
// Null when the window named title is the topmost one over the place and the
// screen shows what the probe says; else what is wrong.
const char* not_shown(const char* title, const Place& place, Probe probe);

// A frame's pixels, 0x00RRGGBB, rows without gaps.
struct Frame {
  std::vector<uint32_t> pixels;
  int width, height;
};
Frame test_card_frame(int width, int height);
// The sample's 32 x 20 frame scaled to its 320 x 240 display.
Frame sample_display_frame();

// The XShm program: a window at `window` whose image (the window's size)
// has the frame drawn onto its rectangle `picture` (in the window's pixels)
// in one pass, and only that rectangle put; the rest stays black.
struct XShmPeer {
  Place window;
  Place picture;
  Probe probe;
};
void xshm(benchmark::State& state, const Frame& frame, const XShmPeer& peer);

// The minimal SDL2 program: a window at `window` (or desktop-fullscreen for
// one of no width), a streaming texture of the frame's size and format
// drawn onto the whole window by the default renderer, or keeping the
// frame's aspect with `keep_aspect`, and a round trip to the X server after
// each present.
struct SdlPeer {
  Place window;
  bool keep_aspect;
  Probe probe;
};
void minimal_sdl(benchmark::State& state, const Frame& frame, const SdlPeer& peer);

}  // namespace tarn_bench
