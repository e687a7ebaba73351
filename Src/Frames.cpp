#include "Frames.h"

#include "Alloc.h"
#include "Debug.h"
#include "Error.h"
#include "Live.h"
#include "Lock.h"

extern "C" {

wr_pixbuffer new_wr_pixbuffer(uint32_t w, uint32_t h) {
  WR_LOG(WR_LOG_STATE, "(new_wr_pixbuffer) request of %d by %d pixels, this is %d bytes\n", w, h,
         w * h * 4);
  const int sized = WR_ASSERT((w != 0) && (h != 0));
  // Decide on the exact product: the 32-bit one may have wrapped.
  if (!sized || static_cast<uint64_t>(w) * h * 4 > UINT32_MAX) {
    __wr_error_no_memory();
    return wr_pixbuffer{w, h, nullptr};
  }
  uint32_t* p = static_cast<uint32_t*>(__wr_alloc(w * h * 4, "a new pix buffer"));
  if (!WR_ASSERT(p != NULL)) {
    __wr_error_no_memory();
    return wr_pixbuffer{w, h, nullptr};
  }
  __wr_error(WR_ERROR_NONE);
  return wr_pixbuffer{w, h, p};
}

void delete_wr_pixbuffer(wr_pixbuffer i) {
  WR_LOG(WR_LOG_STATE,
         "(delete_wr_pixbuffer) request to delete frame of %d by %d pixels, this is %d bytes, at "
         "block %p\n",
         i.w, i.h, i.w * i.h * 4, static_cast<void*>(i.block));
  WR_ASSERT(i.block != NULL);
  __wr_free(i.block, "a pix buffer");
}

wrFrame* wrNewFrame(uint32_t width, uint32_t height) {
  const wr_locked lock;
  WR_ASSERT((width != 0) && (height != 0));
  // The expression is logged as spelled here.
  // clang-format off
  wrFrame* f = static_cast<wrFrame*>(__wr_alloc(sizeof (wrFrame), "a new wrFrame"));
  // clang-format on
  if (!WR_ASSERT(f != NULL)) {
    __wr_error_no_memory();
    return nullptr;
  }
  f->buffer = new_wr_pixbuffer(width, height);
  if (f->buffer.block == nullptr) {  // new_wr_pixbuffer has set the error
    __wr_free(f, "a wrFrame");
    return nullptr;
  }
  if (__wr_live_add(f, WR_LIVE_FRAME) != 0) {
    delete_wr_pixbuffer(f->buffer);
    __wr_free(f, "a wrFrame");
    __wr_error_no_memory();
    return nullptr;
  }
  __wr_error(WR_ERROR_NONE);
  return f;
}

int wrFreeFrame(wrFrame* frame) {
  const wr_locked lock;
  // A freed or made-up frame is refused as a null one is, unread.
  if (WR_ASSERT(frame != NULL) && WR_ASSERT(__wr_is_live_frame(frame))) {
    __wr_live_remove(frame);
    delete_wr_pixbuffer(frame->buffer);
    __wr_free(frame, "a wrFrame");
  }
  __wr_error(WR_ERROR_NONE);
  return 0;
}

}  // extern "C"

namespace {

// The frame when it is live; null, with the assertion line for one that is
// not (null is no frame and says nothing).
const wrFrame* readable(const wrFrame* frame) {
  if (frame == nullptr || !WR_ASSERT(__wr_is_live_frame(frame))) return nullptr;
  return frame;
}

}  // namespace

extern "C" {

uint32_t* wrFramePixels(const wrFrame* frame) {
  const wr_locked lock;
  const wrFrame* f = readable(frame);
  return f != nullptr ? f->buffer.block : nullptr;
}

uint32_t wrFrameWidth(const wrFrame* frame) {
  const wr_locked lock;
  const wrFrame* f = readable(frame);
  return f != nullptr ? f->buffer.w : 0;
}

uint32_t wrFrameHeight(const wrFrame* frame) {
  const wr_locked lock;
  const wrFrame* f = readable(frame);
  return f != nullptr ? f->buffer.h : 0;
}

}  // extern "C"
