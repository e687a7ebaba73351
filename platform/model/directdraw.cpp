// DirectDrawCreate and the IDirectDraw interface: cooperative levels, modes,
// and the surfaces and clippers an object makes.
#include <algorithm>
#include <utility>

#include "model/calls.h"
#include "model/handles.h"
#include "model/objects.h"
#include "model/screen.h"
#include "model/window.h"

namespace model {
namespace {

// No surface is larger than this; a byte count computed in 64 bits above it
// gives DDERR_OUTOFMEMORY.
constexpr uint64_t max_surface_bytes = uint64_t{64} << 20;

struct Objects {
  // The map never moves its records, so a pointer from find stays good while other objects are
  // added, and ends when its own record is erased.
  Table<IDirectDraw*, DirectDrawObject> live;
  IDirectDraw* exclusive = nullptr;  // the object at the exclusive level, if any
};

// Allocated on first use and never destroyed, so a call made while the process exits still finds
// its state.
Objects& objects() {
  static Objects* state = new Objects;
  return *state;
}

// The object leaves the exclusive level, if it held it. Returns the mode it
// set, to be given back.
std::optional<Mode> leave_exclusive(IDirectDraw* handle, DirectDrawObject& o) {
  // An object that does not hold the level has no mode to give back, and must not clear another
  // object's hold.
  if (objects().exclusive != handle) return std::nullopt;
  objects().exclusive = nullptr;
  // Taking the mode empties the field, so it is given back once. The result is also empty when the
  // object held the level but never set a mode.
  return std::exchange(o.mode_before, std::nullopt);
}

// The object goes, with the surfaces and clippers it made, and leaves the
// exclusive level. Returns the mode to give back.
std::optional<Mode> end_object(IDirectDraw* handle, DirectDrawObject& o) {
  // This comes before the erase below, which ends the record o refers to. The mode is copied out
  // here and outlives it.
  const std::optional<Mode> before = leave_exclusive(handle, o);
  release_surfaces_of(handle);
  release_clippers_of(handle);
  objects().live.records.erase(handle);
  return before;
}

HRESULT create_primary(IDirectDraw* object, const DDSURFACEDESC& desc, IDirectDrawSurface** made) {
  // Exactly this flag: a description that also gives a width or height fails, since the primary
  // surface takes its form from the screen.
  if (desc.dwFlags != DDSD_CAPS) return DDERR_INVALIDPARAMS;
  if (has_primary(object)) return DDERR_PRIMARYSURFACEALREADYEXISTS;
  *made = new_surface(object, true, 0, 0, screen_mode().bits, 0);
  return DD_OK;
}

HRESULT create_offscreen(IDirectDraw* object, const DDSURFACEDESC& desc,
                         IDirectDrawSurface** made) {
  // All three flags and no others, so a description that also names a pixel format or a pitch
  // fails.
  if (desc.dwFlags != (DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT)) return DDERR_INVALIDPARAMS;
  if (desc.dwWidth == 0 || desc.dwHeight == 0) return DDERR_INVALIDPARAMS;
  const uint32_t bits = screen_mode().bits;
  const uint64_t pitch = row_pitch(desc.dwWidth, bits);
  // The pitch is tested alone first, so the product cannot overflow: at most 2^26 times a 32-bit
  // height stays below 2^58. A pitch of 16384 with 4096 rows is exactly 64 MiB and passes; one
  // more row fails. The limit also keeps the pitch within a LONG.
  if (pitch > max_surface_bytes || pitch * desc.dwHeight > max_surface_bytes) {
    return DDERR_OUTOFMEMORY;
  }
  *made = new_surface(object, false, desc.dwWidth, desc.dwHeight, bits, static_cast<LONG>(pitch));
  return DD_OK;
}

}  // namespace

DirectDrawObject* find_object(IDirectDraw* object) { return objects().live.find(object); }

void release_all_objects() {
  auto& records = objects().live.records;
  // end_object erases the record it is given, so the first one is looked up afresh each turn. An
  // iterator kept across the call would dangle.
  while (!records.empty()) {
    const auto first = records.begin();
    if (const std::optional<Mode> before = end_object(first->first, first->second)) {
      set_screen_quietly(*before);
    }
  }
}

// Replaces the size that will be given back later and keeps the colour depth: with 1920x1080 at 32
// bits remembered, a call with 1280 and 720 leaves 1280x720 at 32 bits. False means that no
// exclusive object has set a mode, and nothing was recorded.
bool give_back_desktop(uint32_t width, uint32_t height) {
  DirectDrawObject* o = objects().exclusive != nullptr ? find_object(objects().exclusive) : nullptr;
  if (o == nullptr || !o->mode_before) return false;
  o->mode_before = Mode{width, height, o->mode_before->bits};
  return true;
}

size_t live_objects() { return objects().live.records.size(); }

bool exclusive_held() { return objects().exclusive != nullptr; }

}  // namespace model

using namespace model;

HRESULT WINAPI DirectDrawCreate(GUID* driver, LPDIRECTDRAW* object, IUnknown* outer) {
  // A fault from enter becomes the result before the arguments are looked at or any state changes.
  // The other entry points begin the same way.
  if (const auto fault = enter(Op::DirectDrawCreate)) return as_result<HRESULT>(*fault);
  if (object == nullptr || outer != nullptr) return DDERR_INVALIDPARAMS;
  if (driver != nullptr) return DDERR_INVALIDDIRECTDRAWGUID;  // only the active display's
  *object = objects().live.add(Kind::object, DirectDrawObject{});
  return DD_OK;
}

HRESULT IDirectDraw::SetCooperativeLevel(HWND window, DWORD flags) {
  if (const auto fault = enter(Op::DirectDrawSetCooperativeLevel)) {
    return as_result<HRESULT>(*fault);
  }
  // The interface pointer is a handle, not the address of an object, so the state must come from
  // the table. A released handle finds nothing there.
  DirectDrawObject* o = find_object(this);
  if (o == nullptr) return DDERR_INVALIDOBJECT;
  // A reference, so that the assignment below changes the shared state.
  IDirectDraw*& exclusive = objects().exclusive;
  if (flags == DDSCL_NORMAL) {
    // The normal level needs no window, but one that is given must be live.
    if (window != nullptr && find_window(window) == nullptr) return DDERR_INVALIDPARAMS;
    o->cooperative = true;
    // The level is already free when the screen changes, so whatever that change sets off finds no
    // exclusive object.
    if (const std::optional<Mode> before = leave_exclusive(this, *o)) change_screen(*before);
    return DD_OK;
  }
  if (flags == (DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN)) {
    if (find_window(window) == nullptr) return DDERR_INVALIDPARAMS;
    // The holder may ask again. Its remembered mode is left alone, so the desktop's mode is not
    // lost.
    if (exclusive != nullptr && exclusive != this) return DDERR_EXCLUSIVEMODEALREADYSET;
    exclusive = this;
    o->cooperative = true;
    return DD_OK;
  }
  return DDERR_INVALIDPARAMS;
}

HRESULT IDirectDraw::EnumDisplayModes(DWORD flags, LPDDSURFACEDESC filter, LPVOID context,
                                      LPDDENUMMODESCALLBACK callback) {
  if (const auto fault = enter(Op::DirectDrawEnumDisplayModes)) return as_result<HRESULT>(*fault);
  if (find_object(this) == nullptr) return DDERR_INVALIDOBJECT;
  // Every mode, described in full: no flags and no filter are modelled.
  if (flags != 0 || filter != nullptr || callback == nullptr) return DDERR_INVALIDPARAMS;
  const std::vector<Mode> modes = display_modes();  // a copy: the callback may change the list
  for (const Mode& m : modes) {
    // Described anew for each call, so what the callback writes into it does not reach the next
    // one. A cancelled enumeration still returns DD_OK.
    DDSURFACEDESC desc = describe_mode(m);
    if (callback(&desc, context) == DDENUMRET_CANCEL) break;
  }
  return DD_OK;
}

HRESULT IDirectDraw::SetDisplayMode(DWORD width, DWORD height, DWORD bits_per_pixel) {
  if (const auto fault = enter(Op::DirectDrawSetDisplayMode)) return as_result<HRESULT>(*fault);
  DirectDrawObject* o = find_object(this);
  if (o == nullptr) return DDERR_INVALIDOBJECT;
  // Since only the holder of the level sets a mode, at most one remembered mode has to be given
  // back at a time.
  if (objects().exclusive != this) return DDERR_NOEXCLUSIVEMODE;
  const Mode mode{width, height, bits_per_pixel};
  const std::vector<Mode>& modes = display_modes();
  if (std::find(modes.begin(), modes.end(), mode) == modes.end()) return DDERR_INVALIDMODE;
  // Only the first change records the mode, and it must do so before the screen changes. From
  // 1024x768 to 640x480 and then to 800x600, the mode to give back stays 1024x768.
  if (!o->mode_before) o->mode_before = screen_mode();
  change_screen(mode);
  return DD_OK;
}

HRESULT IDirectDraw::CreateSurface(LPDDSURFACEDESC desc, LPDIRECTDRAWSURFACE* surface,
                                   IUnknown* outer) {
  if (const auto fault = enter(Op::DirectDrawCreateSurface)) return as_result<HRESULT>(*fault);
  DirectDrawObject* o = find_object(this);
  if (o == nullptr) return DDERR_INVALIDOBJECT;
  if (desc == nullptr || desc->dwSize != sizeof(DDSURFACEDESC) || surface == nullptr ||
      outer != nullptr) {
    return DDERR_INVALIDPARAMS;
  }
  // Either cooperative level sets this, and leaving the exclusive level does not clear it.
  if (!o->cooperative) return DDERR_NOCOOPERATIVELEVELSET;
  if (!(desc->dwFlags & DDSD_CAPS)) return DDERR_INVALIDCAPS;
  IDirectDrawSurface* made = nullptr;
  // Stands unless the caps equal one of the two values below. They are compared whole, so a known
  // cap combined with another bit also fails.
  HRESULT result = DDERR_INVALIDCAPS;
  if (desc->ddsCaps.dwCaps == DDSCAPS_PRIMARYSURFACE) result = create_primary(this, *desc, &made);
  if (desc->ddsCaps.dwCaps == DDSCAPS_OFFSCREENPLAIN) {
    result = create_offscreen(this, *desc, &made);
  }
  // The caller's pointer is written only on success.
  if (result == DD_OK) *surface = made;
  return result;
}

HRESULT IDirectDraw::CreateClipper(DWORD flags, LPDIRECTDRAWCLIPPER* clipper, IUnknown* outer) {
  if (const auto fault = enter(Op::DirectDrawCreateClipper)) return as_result<HRESULT>(*fault);
  if (find_object(this) == nullptr) return DDERR_INVALIDOBJECT;
  if (flags != 0 || clipper == nullptr || outer != nullptr) return DDERR_INVALIDPARAMS;
  *clipper = new_clipper(this);
  return DD_OK;
}

ULONG IDirectDraw::Release() {
  if (const auto fault = enter(Op::DirectDrawRelease)) return as_result<ULONG>(*fault);
  DirectDrawObject* o = find_object(this);
  if (o == nullptr) return 0;
  // While references remain, the record and its surfaces stay as they are.
  if (--o->refs > 0) return o->refs;
  // The record is gone once end_object returns, so o must not be used after it.
  if (const std::optional<Mode> before = end_object(this, *o)) change_screen(*before);
  return 0;
}

LONG WINAPI ChangeDisplaySettingsA(DEVMODEA* mode, DWORD flags) {
  if (const auto fault = enter(Op::ChangeDisplaySettingsA)) return as_result<LONG>(*fault);
  // Only the return to the mode that stood before is modelled: the mode
  // the exclusive object set goes, as a mode change; the object keeps its
  // level, and its release gives that mode again.
  if (mode != nullptr || flags != 0) return DISP_CHANGE_BADPARAM;
  IDirectDraw* exclusive = objects().exclusive;
  DirectDrawObject* o = exclusive != nullptr ? find_object(exclusive) : nullptr;
  // The remembered mode is read, not taken, so a later SetDisplayMode does not record another over
  // it. With no such mode the call succeeds and changes nothing.
  if (o != nullptr && o->mode_before) change_screen(*o->mode_before);
  return DISP_CHANGE_SUCCESSFUL;
}
