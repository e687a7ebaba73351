// The records behind the DirectDraw interfaces. The model allocates them and
// never frees them before the process ends, so an interface pointer is never
// reused; a released record stays known, and every method looks its object
// up first, touching nothing of a pointer that is not a live record.
#pragma once

#include <stdint.h>

#include <optional>
#include <vector>

#include "model/screen.h"
#include "platform.h"

namespace model {

struct DirectDrawObject : IDirectDraw {
  bool alive = true;
  ULONG refs = 1;
  bool cooperative = false;         // a cooperative level was set
  std::optional<Mode> mode_before;  // while exclusive: the mode before its first SetDisplayMode
};

struct Clipper : IDirectDrawClipper {
  explicit Clipper(DirectDrawObject* maker) : owner(maker) {}
  DirectDrawObject* owner;
  bool alive = true;
  ULONG refs = 1;
  HWND window = nullptr;
};

struct Surface : IDirectDrawSurface {
  Surface(DirectDrawObject* maker, bool is_primary, uint32_t w, uint32_t h, uint32_t format_bits,
          LONG row_pitch)
      : owner(maker),
        primary(is_primary),
        width(w),
        height(h),
        bits(format_bits),
        pitch(row_pitch),
        memory(static_cast<size_t>(row_pitch) * h) {}
  DirectDrawObject* owner;
  bool primary;
  uint32_t width;  // 0 for a primary: it is the screen, whatever its size
  uint32_t height;
  uint32_t bits;  // the screen's format when it was made
  LONG pitch;
  std::vector<uint8_t> memory;  // none for a primary
  bool alive = true;
  ULONG refs = 1;
  bool lost = false;
  bool locked = false;
  Clipper* clipper = nullptr;  // a live clipper, held by a reference
};

// Live records, or null for a released or unknown pointer.
DirectDrawObject* find_object(const IDirectDraw* object);
Surface* find_surface(const IDirectDrawSurface* surface);
Clipper* find_clipper(const IDirectDrawClipper* clipper);

// Surfaces.
Surface* new_surface(DirectDrawObject* owner, bool primary, uint32_t width, uint32_t height,
                     uint32_t bits, LONG pitch);
// A surface record, released or not, or null: Lock counts frames on both.
const Surface* known_surface(const IDirectDrawSurface* surface);
bool has_primary(const DirectDrawObject* object);
// A released object takes its surfaces with it.
void release_surfaces_of(const DirectDrawObject* object);
void detach_clipper(const Clipper* clipper);
void lose_surfaces();
// Off-screen Lock attempts since the reset.
uint64_t frames();
void forget_frames();

// Clippers.
Clipper* new_clipper(DirectDrawObject* owner);
// Gives up one reference; the clipper goes at 0. Returns the count left.
ULONG drop_clipper(Clipper* clipper);
void release_clippers_of(const DirectDrawObject* object);

// Releases every live object and gives back the mode one of them set, with
// no message: for the process end and a reset.
void release_all_objects();

// What is live now, for the test-control API's census.
size_t live_objects();
bool exclusive_held();
size_t live_surfaces();
size_t live_clippers();

}  // namespace model
