// The IDirectDrawSurface interface but Blt: clippers, formats, losing and
// restoring, locking, and reference counts.
#include <algorithm>
#include <deque>

#include "model/calls.h"
#include "model/objects.h"
#include "model/screen.h"

namespace model {
namespace {

struct Surfaces {
  std::deque<Surface> records;
  uint64_t frames = 0;
};

Surfaces& surfaces() {
  static Surfaces* state = new Surfaces;
  return *state;
}

// The record stays, so that its pointer is never reused; its pixels go.
void end_surface(Surface& s) {
  s.alive = false;
  std::vector<uint8_t>().swap(s.memory);
  if (s.clipper != nullptr) drop_clipper(s.clipper);
  s.clipper = nullptr;
}

}  // namespace

Surface* find_surface(const IDirectDrawSurface* surface) {
  for (Surface& s : surfaces().records) {
    if (&s == surface) return s.alive ? &s : nullptr;
  }
  return nullptr;
}

const Surface* known_surface(const IDirectDrawSurface* surface) {
  for (const Surface& s : surfaces().records) {
    if (&s == surface) return &s;
  }
  return nullptr;
}

Surface* new_surface(DirectDrawObject* owner, bool primary, uint32_t width, uint32_t height,
                     uint32_t bits, LONG pitch) {
  return &surfaces().records.emplace_back(owner, primary, width, height, bits, pitch);
}

bool has_primary(const DirectDrawObject* object) {
  return std::any_of(
      surfaces().records.begin(), surfaces().records.end(),
      [object](const Surface& s) { return s.alive && s.primary && s.owner == object; });
}

void release_surfaces_of(const DirectDrawObject* object) {
  for (Surface& s : surfaces().records) {
    if (s.alive && s.owner == object) end_surface(s);
  }
}

void detach_clipper(const Clipper* clipper) {
  for (Surface& s : surfaces().records) {
    if (s.clipper == clipper) s.clipper = nullptr;
  }
}

void lose_surfaces() {
  for (Surface& s : surfaces().records) s.lost = true;
}

size_t live_surfaces() {
  return static_cast<size_t>(std::count_if(surfaces().records.begin(), surfaces().records.end(),
                                           [](const Surface& s) { return s.alive; }));
}

uint64_t frames() { return surfaces().frames; }
void forget_frames() { surfaces().frames = 0; }

}  // namespace model

using namespace model;

HRESULT IDirectDrawSurface::SetClipper(LPDIRECTDRAWCLIPPER clipper) {
  if (const auto fault = enter(Op::SurfaceSetClipper)) return as_result<HRESULT>(*fault);
  Surface* s = find_surface(this);
  if (s == nullptr) return DDERR_INVALIDOBJECT;
  // Blits go only onto primaries, so only they are clipped.
  if (!s->primary) return DDERR_INVALIDSURFACETYPE;
  Clipper* c = nullptr;
  if (clipper != nullptr && (c = find_clipper(clipper)) == nullptr) return DDERR_INVALIDOBJECT;
  if (c == s->clipper) return DD_OK;
  if (c != nullptr) c->refs++;
  if (s->clipper != nullptr) drop_clipper(s->clipper);
  s->clipper = c;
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
  if (s->bits != screen_mode().bits) return DDERR_WRONGMODE;
  s->lost = false;
  // What the surface held was lost with its memory.
  std::fill(s->memory.begin(), s->memory.end(), uint8_t{0});
  return DD_OK;
}

HRESULT IDirectDrawSurface::Lock(RECT* rect, LPDDSURFACEDESC desc, DWORD flags, HANDLE event) {
  // Every attempt on an off-screen surface is a presented frame, whatever follows.
  const Surface* known = known_surface(this);
  if (known != nullptr && !known->primary) surfaces().frames++;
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
  if (s->locked) return DDERR_SURFACEBUSY;
  s->locked = true;
  desc->dwFlags =
      DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_LPSURFACE | DDSD_PIXELFORMAT;
  desc->dwWidth = s->width;
  desc->dwHeight = s->height;
  desc->lPitch = s->pitch;
  desc->lpSurface = s->memory.data();
  desc->ddpfPixelFormat = pixel_format(s->bits);
  desc->ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
  return DD_OK;
}

HRESULT IDirectDrawSurface::Unlock(LPVOID surface) {
  if (const auto fault = enter(Op::SurfaceUnlock)) return as_result<HRESULT>(*fault);
  Surface* s = find_surface(this);
  if (s == nullptr) return DDERR_INVALIDOBJECT;
  if (!s->locked) return DDERR_NOTLOCKED;
  if (surface != nullptr && surface != s->memory.data()) return DDERR_INVALIDPARAMS;
  s->locked = false;
  return DD_OK;
}

ULONG IDirectDrawSurface::Release() {
  if (const auto fault = enter(Op::SurfaceRelease)) return as_result<ULONG>(*fault);
  Surface* s = find_surface(this);
  if (s == nullptr) return 0;
  if (--s->refs == 0) end_surface(*s);
  return s->refs;
}
