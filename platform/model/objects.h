// The records behind the DirectDraw interfaces. The interfaces are empty:
// an interface pointer is a handle (handles.h), never dereferenced, and
// every method looks its record up first. A released record goes with its
// memory; its handle is never given out again, so it stays unknown.
#pragma once

#include <stdint.h>

#include <optional>
#include <vector>

#include "model/screen.h"
#include "platform.h"

namespace model {

struct DirectDrawObject {
  ULONG refs = 1;
  bool cooperative = false;         // a cooperative level was set
  std::optional<Mode> mode_before;  // while exclusive: the mode before its first SetDisplayMode
};

struct Clipper {
  IDirectDraw* owner;
  ULONG refs = 1;
  HWND window = nullptr;
};

struct Surface {
  Surface(IDirectDraw* maker, bool is_primary, uint32_t w, uint32_t h, uint32_t format_bits,
          LONG row_pitch)
      : owner(maker),
        primary(is_primary),
        width(w),
        height(h),
        bits(format_bits),
        pitch(row_pitch),
        memory(static_cast<size_t>(row_pitch) * h) {}
  IDirectDraw* owner;
  bool primary;
  uint32_t width;  // 0 for a primary: it is the screen, whatever its size
  uint32_t height;
  uint32_t bits;  // the screen's format when it was made
  LONG pitch;
  std::vector<uint8_t> memory;  // none for a primary
  ULONG refs = 1;
  bool lost = false;
  uint8_t* locked = nullptr;  // the memory the lock gave, while it lasts
  // The attached clipper, held by a reference; none once its object has
  // released it (find_clipper no longer knows it).
  IDirectDrawClipper* clipper = nullptr;
  // Where the pixels are while a host's canvas keeps them (memory is stale
  // then): a 32-bit surface whose last blit copied it whole onto a window's
  // client area of its size is locked and blitted there, and the one copy of
  // a frame is the caller's, into the canvas.
  struct Lent {
    HWND window;
    uint8_t* pixels;
    ptrdiff_t pitch;
  };
  std::optional<Lent> lent;
};

// Live records, or null for a released or unknown handle, or one of another kind.
DirectDrawObject* find_object(IDirectDraw* object);
Surface* find_surface(IDirectDrawSurface* surface);
Clipper* find_clipper(IDirectDrawClipper* clipper);

// Surfaces.
IDirectDrawSurface* new_surface(IDirectDraw* owner, bool primary, uint32_t width, uint32_t height,
                                uint32_t bits, LONG pitch);
bool has_primary(IDirectDraw* object);
// A released object takes its surfaces with it.
void release_surfaces_of(IDirectDraw* object);
void lose_surfaces();
// Where a surface's pixels are now: its memory, or the canvas it is lent to.
uint8_t* pixels_now(Surface& s);
ptrdiff_t pitch_now(const Surface& s);
// Lends a surface to the window's canvas (its pixels and pitch), which now holds its pixels.
void lend(Surface& s, HWND window, uint8_t* pixels, ptrdiff_t pitch);
// Copies the pixels of the surfaces lent to the window's canvas back into
// their memory, but for `except`, and ends the lending.
void take_back_from(HWND window, const Surface* except = nullptr);
void take_back(Surface& s);
// Off-screen Lock attempts since the reset.
uint64_t frames();
void forget_frames();

// Clippers.
IDirectDrawClipper* new_clipper(IDirectDraw* owner);
// Gives up one reference; the clipper goes at 0. Returns the count left (0
// for a clipper that is not live).
ULONG drop_clipper(IDirectDrawClipper* clipper);
void release_clippers_of(IDirectDraw* object);

// Releases every live object and gives back the mode one of them set, with
// no message: for the process end and a reset.
void release_all_objects();

// The desktop took this size: where an object set a mode, the mode it gives
// back is the desktop's at that size (its depth kept), and true.
bool give_back_desktop(uint32_t width, uint32_t height);

// What is held now, for the test-control API: the records, each of them live
// (the census), and the bytes of surface memory.
size_t live_objects();
bool exclusive_held();
size_t live_surfaces();
size_t live_clippers();
size_t surface_bytes();

}  // namespace model
