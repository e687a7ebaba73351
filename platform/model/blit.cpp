// IDirectDrawSurface::Blt: stretching an off-screen surface onto a window's
// client area through the primary surface, and the pictures it leaves.
#include "model/blit.h"

#include <algorithm>
#include <cstring>

#include "model/calls.h"
#include "model/host.h"
#include "model/objects.h"
#include "model/screen.h"
#include "model/window.h"

namespace model {
namespace {

// A client area of more pixels than 4096 by 4096 is not drawn: DDERR_OUTOFMEMORY.
constexpr int64_t max_picture_pixels = int64_t{1} << 24;

bool empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

RECT intersect(const RECT& a, const RECT& b) {
  return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
}

bool inside(const RECT& r, const Surface& s) {
  return r.left >= 0 && r.top >= 0 && r.right <= static_cast<int64_t>(s.width) &&
         r.bottom <= static_cast<int64_t>(s.height);
}

uint32_t widen(uint32_t value, int bits) { return value << (8 - bits) | value >> (2 * bits - 8); }

uint32_t rgb_of(const uint8_t* p, uint32_t bits) {
  const uint32_t word = bits == 8 ? p[0] : p[0] | p[1] << 8;
  switch (bits) {
    case 8: return word * 0x010101u;
    case 15:
      return widen(word >> 10 & 0x1F, 5) << 16 | widen(word >> 5 & 0x1F, 5) << 8 |
             widen(word & 0x1F, 5);
    case 16:
      return widen(word >> 11 & 0x1F, 5) << 16 | widen(word >> 5 & 0x3F, 6) << 8 |
             widen(word & 0x1F, 5);
    default: return uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0];  // 24 and 32
  }
}

// The window's picture, made fresh (black) when its client area or the
// screen's format is no longer what it was drawn for.
Picture& picture_for(Window& window, int width, int height, uint32_t bits) {
  std::optional<Picture>& p = window.picture;
  if (!p || p->width != width || p->height != height || p->bits != bits) {
    p = Picture{width, height, bits,
                std::vector<uint8_t>(static_cast<size_t>(width) * height * bytes_per_pixel(bits))};
  }
  return *p;
}

// Destination pixel (x, y), at offset (dx, dy) inside the w by h destination
// rectangle, takes source pixel (from.left + dx * sw / w, from.top + dy * sh / h).
// Clipping removes destination pixels and never changes this mapping. The
// source columns are worked out once for all rows, and a row that samples
// the same source row as the one above is a copy of it.
template <size_t bpp>
void stretch_rows(const Surface& source, const RECT& from, const RECT& to, const RECT& client,
                  const RECT& drawn, Picture& picture) {
  const int64_t w = int64_t{to.right} - to.left, h = int64_t{to.bottom} - to.top;
  const int64_t sw = int64_t{from.right} - from.left, sh = int64_t{from.bottom} - from.top;
  std::vector<size_t> columns;  // byte offsets in a source row
  for (int64_t x = drawn.left; x < drawn.right; x++) {
    columns.push_back(static_cast<size_t>(from.left + (x - to.left) * sw / w) * bpp);
  }
  const size_t row_bytes = columns.size() * bpp;
  const size_t picture_pitch = static_cast<size_t>(picture.width) * bpp;
  uint8_t* const first = picture.bytes.data() + static_cast<size_t>(drawn.left - client.left) * bpp;
  int64_t last_sy = -1;
  const uint8_t* last_out = nullptr;
  for (int64_t y = drawn.top; y < drawn.bottom; y++) {
    const int64_t sy = from.top + (y - to.top) * sh / h;
    uint8_t* out = first + static_cast<size_t>(y - client.top) * picture_pitch;
    if (sy == last_sy) {
      std::memcpy(out, last_out, row_bytes);
    } else if (sw == w) {  // one to one across: the row as it is
      std::memcpy(out, source.memory.data() + sy * source.pitch + columns.front(), row_bytes);
    } else {
      const uint8_t* row = source.memory.data() + sy * source.pitch;
      for (size_t i = 0; i < columns.size(); i++) std::memcpy(out + i * bpp, row + columns[i], bpp);
    }
    last_sy = sy;
    last_out = out;
  }
}

void stretch(const Surface& source, const RECT& from, const RECT& to, const RECT& client,
             Picture& picture) {
  const RECT drawn = intersect(intersect(to, client), screen_rect());
  if (empty(drawn)) return;
  switch (bytes_per_pixel(source.bits)) {
    case 1: stretch_rows<1>(source, from, to, client, drawn, picture); break;
    case 2: stretch_rows<2>(source, from, to, client, drawn, picture); break;
    case 3: stretch_rows<3>(source, from, to, client, drawn, picture); break;
    default: stretch_rows<4>(source, from, to, client, drawn, picture); break;
  }
}

}  // namespace

const Picture* picture_of(HWND window) {
  const Window* w = find_window(window);
  return w != nullptr && w->picture ? &*w->picture : nullptr;
}

std::vector<uint32_t> picture_rgb(const Picture& picture) {
  const size_t bpp = bytes_per_pixel(picture.bits);
  std::vector<uint32_t> rgb(picture.bytes.size() / std::max<size_t>(bpp, 1));
  const uint8_t* in = picture.bytes.data();
  if (picture.bits == 32) {  // the common case, without a switch per pixel
    for (size_t i = 0; i < rgb.size(); i++, in += 4) {
      uint32_t word;
      std::memcpy(&word, in, 4);
      rgb[i] = word & 0xFFFFFF;
    }
    return rgb;
  }
  for (size_t i = 0; i < rgb.size(); i++, in += bpp) rgb[i] = rgb_of(in, picture.bits);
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
  const Surface* src = find_surface(source);
  if (src == nullptr) return DDERR_INVALIDOBJECT;
  // Only from an off-screen surface onto a primary.
  if (!dest->primary || src->primary) return DDERR_UNSUPPORTED;
  const RECT to = dest_rect != nullptr ? *dest_rect : screen_rect();
  const RECT from = src_rect != nullptr
                        ? *src_rect
                        : RECT{0, 0, static_cast<LONG>(src->width), static_cast<LONG>(src->height)};
  if (empty(to) || empty(from) || !inside(from, *src)) return DDERR_INVALIDRECT;
  if (dest->lost || src->lost) return DDERR_SURFACELOST;
  if (src->locked) return DDERR_SURFACEBUSY;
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
  Picture& picture = picture_for(*w, static_cast<int>(width), static_cast<int>(height), src->bits);
  stretch(*src, from, to, client, picture);
  const std::vector<uint32_t> rgb = picture_rgb(picture);
  host.present(window, rgb.data(), picture.width, picture.height);
  return DD_OK;
}
