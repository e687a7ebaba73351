// IDirectDrawSurface::Blt: stretching an off-screen surface onto a window's
// client area through the primary surface, and the pictures it leaves.
#include "model/blit.h"

#include <algorithm>
#include <cstring>

#include "host.h"
#include "model/calls.h"
#include "model/objects.h"
#include "model/screen.h"
#include "model/stretch.h"
#include "model/window.h"

namespace model {
namespace {

// A client area of more pixels than 4096 by 4096 is not drawn: DDERR_OUTOFMEMORY.
constexpr int64_t max_picture_pixels = int64_t{1} << 24;

bool empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

bool same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

RECT intersect(const RECT& a, const RECT& b) {
  return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
}

bool inside(const RECT& r, const Surface& s) {
  return r.left >= 0 && r.top >= 0 && r.right <= static_cast<int64_t>(s.width) &&
         r.bottom <= static_cast<int64_t>(s.height);
}

// The bytes from one row of a window's own picture to the next.
ptrdiff_t row_pitch(const Picture& p) {
  return static_cast<ptrdiff_t>(p.width) * static_cast<ptrdiff_t>(bytes_per_pixel(p.bits));
}

// A window's own picture as memory to draw into.
Drawing drawing_of(Picture& p) { return Drawing{p.bytes.data(), row_pitch(p), p.bits}; }

// What the window's blits draw into: the host's canvas where it has one of
// the client area's size, else the model's own picture, made fresh (black)
// when its client area or the screen's format is no longer what it was
// drawn for. A canvas is cleared unless it is the one drawn into last.
struct Target {
  Drawing drawing;
  HostPixels shown;  // what the host is given to present
};

Target target_for(HWND handle, Window& window, int width, int height, uint32_t bits) {
  std::optional<Picture>& p = window.picture;
  const bool same = p && p->width == width && p->height == height && p->bits == bits;
  const HostCanvas canvas = host.canvas != nullptr && width > 0 && height > 0
                                ? host.canvas(handle, width, height, !(same && p->in_host))
                                : HostCanvas{};
  if (canvas.pixels != nullptr) {
    p = Picture{width, height, bits, true, {}};
    return Target{Drawing{canvas.pixels, canvas.pitch, 32, true},
                  HostPixels{canvas.pixels, canvas.pitch, width, height, 32}};
  }
  if (!same || p->in_host) {
    p = Picture{width, height, bits, false,
                std::vector<uint8_t>(static_cast<size_t>(width) * height * bytes_per_pixel(bits))};
  }
  return Target{drawing_of(*p), pixels_of(*p)};
}

}  // namespace

const Picture* picture_of(HWND window) {
  const Window* w = find_window(window);
  return w != nullptr && w->picture && !w->picture->in_host ? &*w->picture : nullptr;
}

HostPixels pixels_of(const Picture& p) {
  return HostPixels{p.bytes.data(), row_pitch(p), p.width, p.height, p.bits};
}

std::vector<uint32_t> picture_rgb(const HostPixels& picture) {
  std::vector<uint32_t> rgb(static_cast<size_t>(picture.width) * picture.height);
  const Drawing out{reinterpret_cast<uint8_t*>(rgb.data()), ptrdiff_t{picture.width} * 4, 32};
  const RECT whole{0, 0, picture.width, picture.height};
  stretch(picture, whole, out, POINT{0, 0}, whole, whole);
  // 32-bit pictures hold the words as drawn: their top byte is not shown.
  if (picture.bits == 32) {
    for (uint32_t& p : rgb) p &= 0xFFFFFF;
  }
  return rgb;
}

}  // namespace model

using namespace model;

HRESULT IDirectDrawSurface::Blt(RECT* dest_rect, LPDIRECTDRAWSURFACE source, RECT* src_rect,
                                DWORD flags, DDBLTFX* fx) {
  if (const auto fault = enter(Op::SurfaceBlt)) return as_result<HRESULT>(*fault);
  const Surface* dest = find_surface(this);
  if (dest == nullptr) return DDERR_INVALIDOBJECT;
  // A copy from a surface, without effects: colour fills are not modelled.
  if (source == nullptr || fx != nullptr || (flags & ~DDBLT_WAIT) != 0) return DDERR_INVALIDPARAMS;
  Surface* src = find_surface(source);
  if (src == nullptr) return DDERR_INVALIDOBJECT;
  // Only from an off-screen surface onto a primary.
  if (!dest->primary || src->primary) return DDERR_UNSUPPORTED;
  const RECT to = dest_rect != nullptr ? *dest_rect : screen_rect();
  const RECT from = src_rect != nullptr
                        ? *src_rect
                        : RECT{0, 0, static_cast<LONG>(src->width), static_cast<LONG>(src->height)};
  if (empty(to) || empty(from) || !inside(from, *src)) return DDERR_INVALIDRECT;
  if (dest->lost || src->lost) return DDERR_SURFACELOST;
  if (src->locked != nullptr) return DDERR_SURFACEBUSY;
  // Without a clipper the pixels go to the screen, which the model does not keep.
  const Clipper* clipper = find_clipper(dest->clipper);
  if (clipper == nullptr) return DD_OK;
  const HWND window = clipper->window;
  if (window == nullptr) return DDERR_NOCLIPLIST;
  Window* w = find_window(window);
  if (w == nullptr) return DDERR_INVALIDCLIPLIST;
  const RECT client = client_on_screen(*w);
  const int64_t width = int64_t{client.right} - client.left;
  const int64_t height = int64_t{client.bottom} - client.top;
  if (width * height > max_picture_pixels) return DDERR_OUTOFMEMORY;
  // Clipped to the client area and the screen.
  const RECT drawn = intersect(intersect(to, client), screen_rect());
  const RECT whole{0, 0, static_cast<LONG>(src->width), static_cast<LONG>(src->height)};
  // The whole surface onto the whole client area of its size, pixel for
  // pixel, however much of it the screen shows.
  const bool one_to_one = src->bits == 32 && same(from, whole) && same(to, client) &&
                          width == src->width && height == src->height;
  // What this blit draws over goes back to the surfaces lent to the canvas
  // first; the source stays lent only where it would be copied onto itself.
  take_back_from(window, src);
  if (!(one_to_one && src->lent && src->lent->window == window)) take_back(*src);
  const Target target =
      target_for(window, *w, static_cast<int>(width), static_cast<int>(height), src->bits);
  const bool drawn_already = src->lent && src->lent->pixels == target.drawing.pixels;
  if (!drawn_already) take_back(*src);
  // A surface lent to the canvas is all there, the part beyond the screen
  // too (which the screen does not show): the canvas holds its pixels.
  const bool lends = one_to_one && target.drawing.streamed;
  const RECT drawing = lends ? to : drawn;
  if (!empty(drawing) && !drawn_already) {
    const HostPixels pixels{src->memory.data(), src->pitch, static_cast<int>(src->width),
                            static_cast<int>(src->height), src->bits};
    stretch(pixels, from, target.drawing, POINT{client.left, client.top}, to, drawing);
  }
  if (lends) lend(*src, window, target.drawing.pixels, target.drawing.pitch);
  host.present(window, target.shown);
  return DD_OK;
}
