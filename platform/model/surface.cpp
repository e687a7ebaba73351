// The IDirectDrawSurface interface but Blt: clippers, formats, losing and
// restoring, locking, and reference counts.
#include <algorithm>
#include <cstring>

#include "model/calls.h"
#include "model/handles.h"
#include "model/objects.h"
#include "model/screen.h"

namespace model {
namespace {

// The table owns the surface records, and frames counts the Lock attempts on off-screen surfaces
// until forget_frames.
struct Surfaces {
  Table<IDirectDrawSurface*, Surface> live;
  uint64_t frames = 0;
};

Surfaces& surfaces() {
  static Surfaces* state = new Surfaces;
  return *state;
}

}  // namespace

Surface* find_surface(IDirectDrawSurface* surface) { return surfaces().live.find(surface); }

IDirectDrawSurface* new_surface(IDirectDraw* owner, bool primary, uint32_t width, uint32_t height,
                                uint32_t bits, LONG pitch) {
  return surfaces().live.add(primary ? Kind::primary_surface : Kind::offscreen_surface,
                             Surface(owner, primary, width, height, bits, pitch));
}

bool has_primary(IDirectDraw* object) {
  return std::any_of(
      surfaces().live.records.begin(), surfaces().live.records.end(),
      [object](const auto& s) { return s.second.primary && s.second.owner == object; });
}

// Each erased surface gives up its hold on its clipper first, as Release does; otherwise the
// clipper's count would stay too high.
void release_surfaces_of(IDirectDraw* object) {
  std::erase_if(surfaces().live.records, [object](const auto& s) {
    if (s.second.owner != object) return false;
    drop_clipper(s.second.clipper);
    return true;
  });
}

void lose_surfaces() {
  for (auto& [handle, s] : surfaces().live.records) {
    take_back(s);  // what Restore clears is the surface's own memory
    s.lost = true;
  }
}

// While a surface is lent, its current pixels lie in the lent memory and its own copy is stale.
// Take the address from here and the row distance from pitch_now together, as the two memories may
// differ in pitch.
uint8_t* pixels_now(Surface& s) { return s.lent ? s.lent->pixels : s.memory.data(); }

ptrdiff_t pitch_now(const Surface& s) { return s.lent ? s.lent->pitch : s.pitch; }

// Only records the loan and copies nothing: a caller that wants the surface's present pixels in
// the lent memory must put them there itself.
void lend(Surface& s, HWND window, uint8_t* pixels, ptrdiff_t pitch) {
  s.lent = Surface::Lent{window, pixels, pitch};
}

// Ends a loan by copying the pixels home, so the lent memory must still be readable when this
// runs. Does nothing for a surface that is not lent.
void take_back(Surface& s) {
  if (!s.lent) return;
  // Four bytes a pixel: a lent surface must be 32 bits deep. Rows are copied one by one because
  // the pitches may differ; at 640 pixels each copy is 2560 bytes, and padding is left alone.
  const size_t row = static_cast<size_t>(s.width) * 4;
  for (uint32_t y = 0; y < s.height; y++) {
    std::memcpy(s.memory.data() + static_cast<ptrdiff_t>(y) * s.pitch,
                s.lent->pixels + static_cast<ptrdiff_t>(y) * s.lent->pitch, row);
  }
  s.lent.reset();
}

// Ends the loans of one window's memory, except that of the surface passed as except, which is
// told apart by its address in the table.
void take_back_from(HWND window, const Surface* except) {
  for (auto& [handle, s] : surfaces().live.records) {
    if (s.lent && s.lent->window == window && &s != except) take_back(s);
  }
}

size_t live_surfaces() { return surfaces().live.records.size(); }

// Counts the capacity of each surface's memory, so it reports what is allocated rather than what
// is in use.
size_t surface_bytes() {
  size_t bytes = 0;
  for (const auto& [handle, s] : surfaces().live.records) bytes += s.memory.capacity();
  return bytes;
}

uint64_t frames() { return surfaces().frames; }
void forget_frames() { surfaces().frames = 0; }

}  // namespace model

using namespace model;

// The host's notice that a window's canvas is going: pixels that surfaces keep there are copied
// home first.
void model_canvas_gone(HWND window) { take_back_from(window); }

// A surface holds one reference on its clipper. A null clipper detaches the present one, and an
// unknown clipper is refused before anything changes.
HRESULT IDirectDrawSurface::SetClipper(LPDIRECTDRAWCLIPPER clipper) {
  if (const auto fault = enter(Op::SurfaceSetClipper)) return as_result<HRESULT>(*fault);
  Surface* s = find_surface(this);
  if (s == nullptr) return DDERR_INVALIDOBJECT;
  // Blits go only onto primaries, so only they are clipped.
  if (!s->primary) return DDERR_INVALIDSURFACETYPE;
  Clipper* c = nullptr;
  if (clipper != nullptr && (c = find_clipper(clipper)) == nullptr) return DDERR_INVALIDOBJECT;
  // Setting the same clipper again must not change its count, since the surface already holds its
  // one reference.
  if (clipper == s->clipper) return DD_OK;
  // The new reference is taken before the old one is dropped, and the surface's pointer changes
  // last.
  if (c != nullptr) c->refs++;
  drop_clipper(s->clipper);
  s->clipper = clipper;
  return DD_OK;
}

HRESULT IDirectDrawSurface::GetPixelFormat(LPDDPIXELFORMAT format) {
  if (const auto fault = enter(Op::SurfaceGetPixelFormat)) return as_result<HRESULT>(*fault);
  const Surface* s = find_surface(this);
  if (s == nullptr) return DDERR_INVALIDOBJECT;
  if (format == nullptr || format->dwSize != sizeof(DDPIXELFORMAT)) return DDERR_INVALIDPARAMS;
  *format = pixel_format(s->bits);
  return DD_OK;
}

HRESULT IDirectDrawSurface::IsLost() {
  if (const auto fault = enter(Op::SurfaceIsLost)) return as_result<HRESULT>(*fault);
  const Surface* s = find_surface(this);
  if (s == nullptr) return DDERR_INVALIDOBJECT;
  return s->lost ? DDERR_SURFACELOST : DD_OK;
}

HRESULT IDirectDrawSurface::Restore() {
  if (const auto fault = enter(Op::SurfaceRestore)) return as_result<HRESULT>(*fault);
  Surface* s = find_surface(this);
  if (s == nullptr) return DDERR_INVALIDOBJECT;
  if (!s->lost) return DD_OK;
  // Only the depth is compared: after a change from 640 by 480 to 800 by 600 at the same depth the
  // surface can be restored, at its old size.
  if (s->bits != screen_mode().bits) return DDERR_WRONGMODE;
  s->lost = false;
  // What the surface held was lost with its memory.
  std::fill(s->memory.begin(), s->memory.end(), uint8_t{0});
  return DD_OK;
}

// Hands out the address of the current pixels, lent or own, and keeps the surface locked until
// Unlock. The checks go from the arguments to the surface's kind and state, and desc is written
// only once all have passed.
HRESULT IDirectDrawSurface::Lock(RECT* rect, LPDDSURFACEDESC desc, DWORD flags, HANDLE event) {
  // Every attempt on an off-screen surface is a presented frame, whatever
  // follows: a released surface's too, known by its handle alone.
  if (issued(this, Kind::offscreen_surface)) surfaces().frames++;
  if (const auto fault = enter(Op::SurfaceLock)) return as_result<HRESULT>(*fault);
  Surface* s = find_surface(this);
  if (s == nullptr) return DDERR_INVALIDOBJECT;
  // The whole surface only, without an event.
  if (desc == nullptr || desc->dwSize != sizeof(DDSURFACEDESC) || rect != nullptr ||
      event != nullptr || (flags & ~DDLOCK_WAIT) != 0) {
    return DDERR_INVALIDPARAMS;
  }
  // The model keeps no screen memory: what each window shows is kept per window.
  if (s->primary) return DDERR_CANTLOCKSURFACE;
  if (s->lost) return DDERR_SURFACELOST;
  if (s->locked != nullptr) return DDERR_SURFACEBUSY;
  // The address doubles as the lock flag: non-null means locked, and Unlock compares its argument
  // with it.
  s->locked = pixels_now(*s);
  desc->dwFlags =
      DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_LPSURFACE | DDSD_PIXELFORMAT;
  desc->dwWidth = s->width;
  desc->dwHeight = s->height;
  desc->lPitch = pitch_now(*s);
  desc->lpSurface = s->locked;
  desc->ddpfPixelFormat = pixel_format(s->bits);
  desc->ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
  return DD_OK;
}

HRESULT IDirectDrawSurface::Unlock(LPVOID surface) {
  if (const auto fault = enter(Op::SurfaceUnlock)) return as_result<HRESULT>(*fault);
  Surface* s = find_surface(this);
  if (s == nullptr) return DDERR_INVALIDOBJECT;
  if (s->locked == nullptr) return DDERR_NOTLOCKED;
  // Null unlocks whatever is locked; otherwise the pointer must be the very one that Lock gave
  // out.
  if (surface != nullptr && surface != s->locked) return DDERR_INVALIDPARAMS;
  s->locked = nullptr;
  return DD_OK;
}

// Returns the references left. At zero the clipper is let go before the record is erased, because
// s points into that record; a handle no longer in the table gives 0.
ULONG IDirectDrawSurface::Release() {
  if (const auto fault = enter(Op::SurfaceRelease)) return as_result<ULONG>(*fault);
  Surface* s = find_surface(this);
  if (s == nullptr) return 0;
  if (--s->refs > 0) return s->refs;
  drop_clipper(s->clipper);
  surfaces().live.records.erase(this);
  return 0;
}
