// Bitmaps, the icons made of them, and the icon each window shows.
#include "model/icon.h"

#include <algorithm>
#include <map>
#include <vector>

#include "host.h"
#include "model/calls.h"
#include "model/handles.h"
#include "model/messages.h"
#include "model/window.h"

namespace model {
namespace {

// The largest side of a bitmap the model keeps.
constexpr int largest_side = 4096;

struct Bitmap {
  int width, height;
  UINT bits;  // 32 or 1
  // Rows follow one another, each row_bytes long.
  std::vector<uint8_t> bytes;
};

struct Icon {
  int width, height;
  // Row by row, width * height pixels as 0xAARRGGBB, with an alpha of either 0 or 0xFF.
  std::vector<uint32_t> argb;
};

struct Icons {
  Table<HBITMAP, Bitmap> bitmaps;
  Table<HICON, Icon> icons;
  std::map<HWND, HICON> big, small;
  std::map<HWND, Icon> shown;  // what each window's big icon showed as it was set
};

// Allocated once and never destroyed, as every table of the model.
Icons& icons() {
  static Icons* state = new Icons;
  return *state;
}

// Bytes a row: 32-bit rows are whole words, 1-bit ones whole 16-bit words.
size_t row_bytes(int width, UINT bits) {
  // A 1-bit row 16 pixels wide takes 2 bytes, and one 17 wide takes (17 + 15) / 16 * 2 = 4.
  return bits == 32 ? size_t(width) * 4 : (size_t(width) + 15) / 16 * 2;
}

}  // namespace

LRESULT set_icon(HWND window, WPARAM which, HICON icon) {
  Icons& s = icons();
  // Any value other than ICON_BIG counts as the small icon.
  std::map<HWND, HICON>& of = which == ICON_BIG ? s.big : s.small;
  const HICON before = of.count(window) != 0 ? of[window] : nullptr;
  of[window] = icon;
  if (which == ICON_BIG) {
    // A null or destroyed icon finds no record: the window then shows none, and the host hears of
    // null pixels and a size of 0.
    const Icon* i = s.icons.find(icon);
    if (i != nullptr) {
      // A copy of the pixels, so DestroyIcon does not change what the window shows.
      s.shown[window] = *i;
    } else {
      s.shown.erase(window);
    }
    if (host.icon != nullptr) {
      host.icon(window, i != nullptr ? i->argb.data() : nullptr, i != nullptr ? i->width : 0,
                i != nullptr ? i->height : 0);
    }
  }
  return reinterpret_cast<LRESULT>(before);
}

// The pointer leads into the stored copy, and holds until the window's big icon is set again or
// forgotten. With no icon, width and height are left unwritten.
const std::vector<uint32_t>* window_icon(HWND window, int* width, int* height) {
  const auto found = icons().shown.find(window);
  if (found == icons().shown.end()) return nullptr;
  *width = found->second.width;
  *height = found->second.height;
  return &found->second.argb;
}

void icon_window_gone(HWND window) {
  // Only the window's ties to its icons go; the icons stay live until DestroyIcon.
  icons().big.erase(window);
  icons().small.erase(window);
  icons().shown.erase(window);
}

size_t gdi_object_count() { return icons().bitmaps.records.size() + icons().icons.records.size(); }

void forget_icons() { icons() = Icons{}; }

}  // namespace model

using namespace model;

HBITMAP WINAPI CreateBitmap(int width, int height, UINT planes, UINT bits_per_pixel,
                            const void* bits) {
  if (const auto fault = enter(Op::CreateBitmap)) return as_result<HBITMAP>(*fault);
  // Only what icons are made of: one plane of 32-bit colour or of 1-bit mask.
  if (width < 1 || height < 1 || width > largest_side || height > largest_side || planes != 1 ||
      (bits_per_pixel != 32 && bits_per_pixel != 1)) {
    return nullptr;
  }
  // The bytes start as zeros and stay so when no bits are given.
  Bitmap b{width, height, bits_per_pixel,
           std::vector<uint8_t>(row_bytes(width, bits_per_pixel) * size_t(height))};
  // The caller's buffer must hold every row with its padding: a 32x32 mask reads 4 * 32 = 128
  // bytes.
  if (bits != nullptr)
    std::copy_n(static_cast<const uint8_t*>(bits), b.bytes.size(), b.bytes.begin());
  return icons().bitmaps.add(Kind::bitmap, std::move(b));
}

BOOL WINAPI DeleteObject(HGDIOBJ object) {
  if (const auto fault = enter(Op::DeleteObject)) return as_result<BOOL>(*fault);
  // A handle that is no live bitmap, such as one already deleted, erases nothing and gives FALSE.
  return icons().bitmaps.records.erase(static_cast<HBITMAP>(object)) > 0 ? TRUE : FALSE;
}

HICON WINAPI CreateIconIndirect(ICONINFO* info) {
  if (const auto fault = enter(Op::CreateIconIndirect)) return as_result<HICON>(*fault);
  if (info == nullptr || !info->fIcon) return nullptr;
  // The bitmaps are only read. The icon gets its own pixels, so the caller still owns both and may
  // delete them afterwards.
  const Bitmap* colour = icons().bitmaps.find(info->hbmColor);
  const Bitmap* mask = icons().bitmaps.find(info->hbmMask);
  // A colour bitmap of 32 bits and a mask of its size.
  if (colour == nullptr || mask == nullptr || colour->bits != 32 || mask->bits != 1 ||
      colour->width != mask->width || colour->height != mask->height) {
    return nullptr;
  }
  Icon icon{colour->width, colour->height, {}};
  const size_t mask_row = row_bytes(mask->width, 1);
  for (int y = 0; y < colour->height; y++) {
    for (int x = 0; x < colour->width; x++) {
      // 32-bit rows have no padding, so the pixel's index times 4 finds it. Its bytes are blue,
      // green and red; the fourth is not used.
      const uint8_t* p = &colour->bytes[(size_t(y) * colour->width + x) * 4];
      const uint32_t rgb = uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0];
      // The leftmost pixel is the highest bit: x = 10 reads byte 1 of the row, shifted right by 5.
      // A set bit makes the pixel fully transparent.
      const bool left_out = (mask->bytes[size_t(y) * mask_row + x / 8] >> (7 - x % 8) & 1) != 0;
      icon.argb.push_back(left_out ? 0 : 0xFF000000u | rgb);
    }
  }
  return icons().icons.add(Kind::icon, std::move(icon));
}

BOOL WINAPI DestroyIcon(HICON icon) {
  if (const auto fault = enter(Op::DestroyIcon)) return as_result<BOOL>(*fault);
  return icons().icons.records.erase(icon) > 0 ? TRUE : FALSE;
}

LRESULT WINAPI SendMessageA(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (const auto fault = enter(Op::SendMessageA)) return as_result<LRESULT>(*fault);
  return send(window, message, wparam, lparam);
}
