// Presenting a frame: scale and convert it into the window's back surface,
// blit that onto the window and dispatch the pending messages.
#include "Convert.h"
#include "Debug.h"
#include "Win.h"
#include "WinScaling.h"

namespace {

// The 16.16 step, input pixels per output pixel, that the log gives as
// cd.hdelta and cd.vdelta (the log's lines are an interface: they keep it,
// though the converters sample by exact division). In 64 bits: exact for
// frames of any width, the same values below 65536.
uint64_t logged_step(uint32_t frame, uint32_t surface) {
  return (static_cast<uint64_t>(frame) << 16) / surface;
}

void restore_if_lost(IDirectDrawSurface* surface) {
  if (surface->IsLost() == DD_OK) return;
  WR_LOG(WR_LOG_DISPLAY, "(ddraw_display_show) dd error %s\n",
         ddraw_error_name(static_cast<uint32_t>(surface->Restore())));
}

// Converts the frame into the locked surface where its scaling places it
// (the bars black), logging the conversion record.
void convert_frame(const ddraw_window* target, const wr_pixbuffer& buffer,
                   const DDSURFACEDESC& locked) {
  // Surfaces are made only at depths that have a converter (ddraw_drawable_format).
  const convert_format* format = convert_format_of(target->bpp);
  if (format == nullptr) return;
  const tarn_placed placed = ddraw_frame_place(target, buffer.w, buffer.h);
  if (placed.width <= 0 || placed.height <= 0) return;
  auto* pixels = static_cast<uint8_t*>(locked.lpSurface);
  if (static_cast<uint32_t>(placed.width) != target->width ||
      static_cast<uint32_t>(placed.height) != target->height) {
    ddraw_clear_bars(pixels, locked.lPitch, format->bytes, target->width, target->height, placed);
  }
  convert_data cd = {};
  cd.in = buffer.block;
  cd.out = pixels + static_cast<ptrdiff_t>(placed.y) * locked.lPitch +
           static_cast<ptrdiff_t>(placed.x) * format->bytes;
  cd.hcount = static_cast<uint32_t>(placed.width);
  cd.vcount = static_cast<uint32_t>(placed.height);
  cd.scan = static_cast<ptrdiff_t>(buffer.w) * 4;
  cd.outjump = locked.lPitch - static_cast<ptrdiff_t>(cd.hcount) * format->bytes;
  cd.columns = buffer.w;
  cd.rows = buffer.h;

  WR_LOG(WR_LOG_DISPLAY, "(ddraw_display_show) cd.in = %p, cd.out = %p\n",
         static_cast<const void*>(cd.in), static_cast<void*>(cd.out));
  WR_LOG(WR_LOG_DISPLAY, "(ddraw_display_show) cd.hcount = %d, cd.vcount = %d\n", cd.hcount,
         cd.vcount);
  WR_LOG(WR_LOG_DISPLAY, "(ddraw_display_show) cd.scan = %jd, cd.outjump = %jd\n",
         static_cast<intmax_t>(cd.scan), static_cast<intmax_t>(cd.outjump));
  WR_LOG(WR_LOG_DISPLAY, "(ddraw_display_show) cd.hdelta = 0x%jx, cd.vdelta = 0x%jx\n",
         static_cast<uintmax_t>(logged_step(cd.columns, cd.hcount)),
         static_cast<uintmax_t>(logged_step(cd.rows, cd.vcount)));
  WR_LOG(WR_LOG_DISPLAY, "(ddraw_display_show) win->bpp = %d\n", target->bpp);
  WR_LOG(WR_LOG_DISPLAY, "im alive\n");
  format->convert(cd);
  WR_LOG(WR_LOG_DISPLAY, "im alive2\n");
}

}  // namespace

extern "C" int ddraw_display_show(const wrDisplay* d, wr_pixbuffer buffer) {
  ddraw_window* own = ddraw_display_window(d);
  if (own == nullptr || own->active != 1) return 0;
  if (full_win != nullptr && full_orig_win != own) return 0;  // another display is fullscreen
  WR_LOG(WR_LOG_DISPLAY, "(ddraw_display_show) full_win = %p, full_orig_win = %p, win = %p\n",
         static_cast<void*>(full_win), static_cast<void*>(full_orig_win), static_cast<void*>(own));
  ddraw_window* target = full_win != nullptr ? full_win : own;
  ddraw_follow_client_area(target);
  if (buffer.w == 0 || buffer.h == 0 || buffer.block == nullptr || target->width == 0 ||
      target->height == 0)
    return 0;  // nothing to draw

  restore_if_lost(target->primary);
  restore_if_lost(target->back);
  DDSURFACEDESC locked = {};
  locked.dwSize = sizeof locked;
  const uint32_t lock =
      static_cast<uint32_t>(target->back->Lock(nullptr, &locked, DDLOCK_WAIT, nullptr));
  WR_LOG(WR_LOG_DISPLAY, "(ddraw_display_show) dd error %s\n", ddraw_error_name(lock));
  // A failed lock gives no memory to convert into; the window is still redrawn.
  if (lock == DD_OK) {
    convert_frame(target, buffer, locked);
    target->frame_width = buffer.w;  // where the mouse points, in this frame's pixels
    target->frame_height = buffer.h;
    target->back->Unlock(locked.lpSurface);
  }
  // Its own record says: the fullscreen window's objects wait the same way.
  if (own->vsync == 1) target->dd->WaitForVerticalBlank(DDWAITVB_BLOCKBEGIN, nullptr);
  ddraw_blit_window(target);
  ddraw_pump_messages(nullptr);
  return 0;
}

extern "C" int32_t* ddraw_set_vsync(const wrDisplay* d, int on) {
  static int32_t result;
  ddraw_window* own = ddraw_display_window(d);
  result = -1;
  if (own == nullptr || own->active != 1) return &result;
  // A first wait tells whether the platform can: it returns at a refresh.
  const uint32_t waited =
      on != 0 ? static_cast<uint32_t>(own->dd->WaitForVerticalBlank(DDWAITVB_BLOCKBEGIN, nullptr))
              : DD_OK;
  if (on != 0) WR_LOG(WR_LOG_DISPLAY, "(ddraw_set_vsync) dd error %s\n", ddraw_error_name(waited));
  own->vsync = on != 0 && waited == DD_OK ? 1 : 0;
  result = own->vsync;
  return &result;
}
