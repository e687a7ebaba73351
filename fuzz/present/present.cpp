// The presenter and its converters: a frame of any size (0 to past 65535 on
// either side) shown on a window of any size, at 15, 16, 24 or 32 bits, with
// any row pitch. Every pixel of each surface row is the frame's sampled pixel
// in the surface's format, the bytes between rows keep what they held, and
// the frame, an allocation of exactly its size, is never read outside (the
// address sanitizer sees every byte around it).
#include <cstdlib>
#include <cstring>

#include "Convert.h"
#include "Debug.h"
#include "Frames.h"
#include "Win/Win.h"
#include "common.h"
#include "sim.h"
#include "tarn.h"

namespace {

constexpr uint8_t untouched = 0xA5;

// A side of the frame: mostly small, sometimes around and past 65535.
uint32_t frame_side(tarn_fuzz::Bytes& in) {
  const uint32_t v = in.u32();
  switch (v & 3) {
    case 0: return (v >> 2) % 8;
    case 1: return (v >> 2) % 300;
    case 2: return 65530 + (v >> 2) % 12;
    default: return (v >> 2) % 200000;
  }
}

uint32_t packed(uint32_t p, uint32_t bits) {
  switch (bits) {
    case 15: return ((p >> 3) & 0x1F) | ((p >> 6) & 0x3E0) | ((p >> 9) & 0x7C00);
    case 16: return ((p >> 3) & 0x1F) | ((p >> 5) & 0x7E0) | ((p >> 8) & 0xF800);
    default: return p;
  }
}

// The harness's own loops are left out of the coverage the fuzzer follows:
// they would only slow it down.
#define TARN_FUZZ_UNTRACED __attribute__((no_sanitize("coverage")))

TARN_FUZZ_UNTRACED void fill(uint32_t* block, size_t words, uint32_t seed) {
  for (size_t i = 0; i < words; i++) block[i] = static_cast<uint32_t>((i + 1) * 2654435761u) ^ seed;
}

TARN_FUZZ_UNTRACED bool untouched_everywhere(const uint8_t* surface, size_t bytes) {
  for (size_t i = 0; i < bytes; i++) {
    if (surface[i] != untouched) return false;
  }
  return true;
}

// Every surface row against the frame, sampled as the presenter samples.
TARN_FUZZ_UNTRACED void check(const wr_pixbuffer& frame, const uint8_t* surface, long pitch,
                              uint32_t w, uint32_t h, uint32_t bits) {
  const uint32_t bytes = convert_format_of(bits)->bytes;
  for (uint32_t y = 0; y < h; y++) {
    const uint8_t* row = surface + static_cast<size_t>(pitch) * y;
    const uint32_t* in = frame.block + uint64_t{y} * frame.h / h * frame.w;
    for (uint32_t x = 0; x < w; x++) {
      const uint32_t want = packed(in[uint64_t{x} * frame.w / w], bits);
      for (uint32_t b = 0; b < bytes; b++) {
        if (row[x * bytes + b] != static_cast<uint8_t>(want >> (8 * b))) std::abort();
      }
    }
    for (size_t gap = size_t{w} * bytes; gap < static_cast<size_t>(pitch); gap++) {
      if (row[gap] != untouched) std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tarn_fuzz::Bytes in(data, size);
  tarn_fuzz::fresh_platform();
  __wr_set_debug_level(WR_LOG_ASSERT);
  const uint32_t bits = convert_formats[in.below(CONVERT_FORMATS)].bits;
  const uint32_t w = 1 + in.below(256), h = 1 + in.below(256);
  sim_set_screen(640, 480, bits);
  sim_set_pitch_alignment(1 + in.below(4096));

  wr_pixbuffer frame = {frame_side(in), frame_side(in), nullptr};
  // Large frames are kept to a few million pixels.
  while (uint64_t{frame.w} * frame.h > (uint64_t{1} << 20)) frame.h /= 2;
  const size_t words = size_t{frame.w} * frame.h;
  frame.block = static_cast<uint32_t*>(std::malloc(words * 4));
  fill(frame.block, words, in.u32());

  wrDisplay* d = wrNewDisplay(w, h, "present");
  ddraw_window* target = ddraw_display_window(d);
  if (wrError() == 0 && target != nullptr) {
    DDSURFACEDESC locked = {};
    locked.dwSize = sizeof locked;
    if (target->back->Lock(nullptr, &locked, DDLOCK_WAIT, nullptr) != DD_OK) std::abort();
    std::memset(locked.lpSurface, untouched, static_cast<size_t>(locked.lPitch) * h);
    target->back->Unlock(locked.lpSurface);

    ddraw_display_show(d, frame);

    if (target->back->Lock(nullptr, &locked, DDLOCK_WAIT, nullptr) != DD_OK) std::abort();
    const uint8_t* surface = static_cast<const uint8_t*>(locked.lpSurface);
    if (frame.w > 0 && frame.h > 0) {
      check(frame, surface, locked.lPitch, w, h, bits);
    } else if (!untouched_everywhere(surface, static_cast<size_t>(locked.lPitch) * h)) {
      std::abort();  // an empty frame draws nothing
    }
    target->back->Unlock(locked.lpSurface);
  }
  wrFreeDisplay(d);
  std::free(frame.block);
  return 0;
}
