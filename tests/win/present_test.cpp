/*
 * Shows frames on simulated displays and checks each stage of the way: lost surfaces are restored,
 * the back surface is locked, the frame is scaled and converted to the screen's depth, and the
 * result is blitted to the window before messages are pumped. The evidence is the log, the
 * surface's raw bytes, the window's pixels and the simulator's call counts. Detailed lines appear
 * only at level WR_LOG_DISPLAY, so the tests that read them raise the level first and then take a
 * mark to skip earlier output. Counts are likewise taken just before the call under test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Debug.h"
#include "Error.h"
#include "Frames.h"
#include "Win/Win.h"
#include "alloc_fault.h"
#include "backend.h"
#include "log.h"

using tarn_test::as_patterns;
using tarn_test::log_messages;
using tarn_test::log_since;
using tarn_test::ptr_text;
using Lines = std::vector<std::string>;

namespace {

class Present : public tarn_test::Backend {
 protected:
  // A frame whose pixels are all different colours.
  static wrFrame* pattern_frame(uint32_t w, uint32_t h) {
    wrFrame* f = wrNewFrame(w, h);
    uint32_t* pixels = wrFramePixels(f);
    // The multiplier is odd, so its multiples do not repeat within 24 bits and the colours differ
    // for any frame of up to 2^24 pixels. Pixel 0 is 0x123456 and pixel 1 is 0x13384D. The mask
    // keeps the top byte zero.
    for (uint32_t i = 0; i < w * h; i++) pixels[i] = (i * 0x0103F7u + 0x00123456u) & 0x00FFFFFFu;
    return f;
  }

  // The bytes of a surface: height rows of pitch bytes.
  static std::vector<uint8_t> surface_bytes(IDirectDrawSurface* s, uint32_t height, LONG* pitch) {
    DDSURFACEDESC desc = {};
    // DirectDraw checks this size field, so it must be set before Lock.
    desc.dwSize = sizeof desc;
    // ASSERT_EQ would not compile here, because it returns without a value and this function has
    // one to give back.
    EXPECT_EQ(s->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
    *pitch = desc.lPitch;
    const uint8_t* first = static_cast<const uint8_t*>(desc.lpSurface);
    // The bytes are copied while the lock is held, since the surface pointer is good only until
    // Unlock.
    std::vector<uint8_t> bytes(first, first + static_cast<size_t>(desc.lPitch) * height);
    s->Unlock(desc.lpSurface);
    return bytes;
  }

  static void fill_surface(IDirectDrawSurface* s, uint32_t height, uint8_t value) {
    DDSURFACEDESC desc = {};
    desc.dwSize = sizeof desc;
    ASSERT_EQ(s->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
    // Covers whole rows of lPitch bytes, so the padding after each row's pixels is filled as well.
    memset(desc.lpSurface, value, static_cast<size_t>(desc.lPitch) * height);
    s->Unlock(desc.lpSurface);
  }
};

}  // namespace

TEST_F(Present, OneFrameWritesItsTenLines) {
  wrDisplay* d = open_display(320, 240);
  wrFrame* f = pattern_frame(32, 20);
  const ddraw_window* w = ddraw_display_window(d);
  __wr_set_debug_level(WR_LOG_DISPLAY);
  const size_t mark = log_messages().size();
  EXPECT_EQ(wrSay("display-show-frame", d, f), 0);
  // The input row is 32 pixels of 4 bytes, so scan is 128. The deltas are source steps per output
  // pixel in 16.16 fixed point, rounded down: 32 / 320 * 65536 is 6553, or 0x1999, and 20 / 240 *
  // 65536 is 5461, or 0x1555. The address in cd.out cannot be known beforehand, hence the {ptr}
  // pattern.
  const Lines expected = {
      "ddraw display-show-frame called: display " + tarn_test::address_text(d) + " frame " +
          tarn_test::address_text(f),
      "(ddraw_display_show) full_win = (nil), full_orig_win = (nil), win = " + ptr_text(w),
      "(ddraw_display_show) dd error DD_OK",
      "(ddraw_display_show) cd.in = " + ptr_text(wrFramePixels(f)) + ", cd.out = {ptr}",
      "(ddraw_display_show) cd.hcount = 320, cd.vcount = 240",
      "(ddraw_display_show) cd.scan = 128, cd.outjump = 0",
      "(ddraw_display_show) cd.hdelta = 0x1999, cd.vdelta = 0x1555",
      "(ddraw_display_show) win->bpp = 32",
      "im alive",
      "im alive2",
  };
  EXPECT_EQ(as_patterns(log_since(mark), expected), expected);
  wrFreeFrame(f);
}

TEST_F(Present, ShowFrameIsSilentAndDrawsTheWindow) {
  wrDisplay* d = open_display(320, 240);
  wrFrame* f = pattern_frame(32, 20);
  wrKbHit();  // takes the first paint: the blit counted is the frame's
  const size_t mark = log_messages().size();
  const uint64_t blits = sim_calls_of("IDirectDrawSurface::Blt");
  wrShowFrame(d, f);
  // At the default log level a frame writes nothing, so showing frames in a loop does not flood
  // the log.
  EXPECT_EQ(log_since(mark), Lines{});
  EXPECT_EQ(sim_calls_of("IDirectDrawSurface::Blt"), blits + 1);
  int w = 0, h = 0;
  const std::vector<uint32_t> shown_pixels = shown(window_of(d), &w, &h);
  const sim_window info = window_info(window_of(d));
  EXPECT_EQ(w, info.client.right - info.client.left);
  EXPECT_EQ(h, info.client.bottom - info.client.top);
  EXPECT_EQ(shown_pixels.at(0), wrFramePixels(f)[0]);  // the top left corner
  // The rounded-down steps must still reach the last source pixel: 319 * 0x1999 >> 16 is 31 and
  // 239 * 0x1555 >> 16 is 19.
  EXPECT_EQ(shown_pixels.back(), wrFramePixels(f)[32 * 20 - 1]);

  // Resized by the user: the next frame fills the new client area.
  sim_move(window_of(d), 0, 0, 420, 330, SIM_NOW);
  wrShowFrame(d, f);
  // The size given to sim_move is the whole window's, so the client area is read back rather than
  // taken as 420x330.
  const sim_window moved = window_info(window_of(d));
  shown(window_of(d), &w, &h);
  EXPECT_EQ(w, moved.client.right - moved.client.left);
  EXPECT_EQ(h, moved.client.bottom - moved.client.top);
  wrFreeFrame(f);
}

TEST_F(Present, AllocatesOnlyTheArgumentList) {
  wrDisplay* d = open_display(320, 240);
  wrFrame* f = pattern_frame(32, 20);
  wrShowFrame(d, f);  // the first frame after the window's first paint
  const int64_t live = tarn_test::live_blocks();
  // Recording surrounds a single call, so neither the frame's own memory nor the vector below is
  // counted.
  tarn_test::record_allocations(true);
  wrShowFrame(d, f);
  tarn_test::record_allocations(false);
  // wrSay's list of the two arguments, released before it returns: nothing
  // else is allocated by the presenter or the converters.
  std::vector<std::string> comments;
  for (const tarn_test::TrackedAllocation& a : tarn_test::recorded_allocations()) {
    comments.push_back(a.comment);
  }
  // One list and one member for each of the two arguments, display and frame.
  EXPECT_EQ(comments, (Lines{"a wlist", "a wlist_member", "a wlist_member"}));
  EXPECT_EQ(tarn_test::live_blocks(), live);
  wrFreeFrame(f);
}

// One depth, on a surface whose rows are wider than the picture.
struct Depth {
  // The pitch is the row length rounded up to 64 bytes, and outjump is what is left after 50
  // pixels. At 24 bits a row takes 150 bytes, the pitch is 192 and outjump is 42.
  uint32_t bits, bytes, pitch, outjump;
};

// GoogleTest finds this by argument lookup and prints a failing parameter with it instead of
// dumping its bytes. It has to stay in the namespace of Depth.
void PrintTo(const Depth& c, std::ostream* os) { *os << c.bits << " bits"; }

class PresentDepth : public Present, public testing::WithParamInterface<Depth> {};

TEST_P(PresentDepth, ConvertsEveryPixelAndKeepsThePadding) {
  const Depth& c = GetParam();
  // Depth and alignment must be set before the display is opened, because its surfaces are made
  // with them.
  sim_set_screen(640, 480, c.bits);
  sim_set_pitch_alignment(64);
  wrDisplay* d = open_display(50, 40);
  const ddraw_window* w = ddraw_display_window(d);
  ASSERT_EQ(w->bpp, c.bits);
  EXPECT_EQ(w->pitch, 50 * (c.bits / 8));
  // Gives every byte a known value before the frame is drawn, so that a write into the padding can
  // be seen afterwards.
  fill_surface(w->back, 40, 0xAA);

  wrFrame* f = pattern_frame(50, 40);  // the surface's own size: copied pixel for pixel
  __wr_set_debug_level(WR_LOG_DISPLAY);
  const size_t mark = log_messages().size();
  wrSay("display-show-frame", d, f);
  const Lines lines = log_since(mark);
  // Stops the test if a line is missing, since the fixed indexes below would then read the wrong
  // line or run past the end.
  ASSERT_EQ(lines.size(), 10u);
  // Scan stays 200 at every depth because it measures the frame, whose 50 pixels take 4 bytes
  // each; only outjump depends on the surface.
  EXPECT_EQ(lines[5],
            "(ddraw_display_show) cd.scan = 200, cd.outjump = " + std::to_string(c.outjump));
  // 0x10000 is 1.0 in 16.16 fixed point: one source pixel for each output pixel.
  EXPECT_EQ(lines[6], "(ddraw_display_show) cd.hdelta = 0x10000, cd.vdelta = 0x10000");
  EXPECT_EQ(lines[7], "(ddraw_display_show) win->bpp = " + std::to_string(c.bits));

  LONG pitch = 0;
  const std::vector<uint8_t> bytes = surface_bytes(w->back, 40, &pitch);
  ASSERT_EQ(pitch, static_cast<LONG>(c.pitch));
  const uint32_t* pixels = wrFramePixels(f);
  for (uint32_t y = 0; y < 40; y++) {
    for (uint32_t x = 0; x < 50; x++) {
      const uint32_t p = pixels[y * 50 + x];
      uint32_t want = p;
      // Five bits for each colour, taken from the top of each byte. The first pixel, 0x123456, has
      // blue 0x56 >> 3 = 10, green 0x34 >> 3 = 6 and red 0x12 >> 3 = 2, which pack to 0x08CA.
      if (c.bits == 15) want = ((p >> 3) & 0x1F) | ((p >> 6) & 0x3E0) | ((p >> 9) & 0x7C00);
      // Green keeps six bits here: the first pixel, 0x123456, gives green 0x34 >> 2 = 13, with
      // blue 10 and red 2 as before, and packs to 0x11AA.
      if (c.bits == 16) want = ((p >> 3) & 0x1F) | ((p >> 5) & 0x7E0) | ((p >> 8) & 0xF800);
      uint32_t got = 0;
      // Copies only the pixel's own bytes into a zeroed value. Surfaces are little-endian, so they
      // land in its low end and the rest stays zero.
      memcpy(&got, &bytes[y * c.pitch + x * c.bytes], c.bytes);
      // Four bytes are handled apart because shifting a 32-bit 1 by 32 is undefined. For three
      // bytes the mask is 0xFFFFFF.
      ASSERT_EQ(got, want & (c.bytes == 4 ? 0xFFFFFFFFu : (1u << (8 * c.bytes)) - 1))
          << "pixel " << x << ", " << y;
    }
    // Begins right after the last pixel of the row: at 24 bits, bytes 150 to 191 must still hold
    // the fill.
    for (uint32_t i = 50 * c.bytes; i < c.pitch; i++)
      ASSERT_EQ(bytes[y * c.pitch + i], 0xAA) << "row " << y << " padding byte " << i;
  }
  wrFreeFrame(f);
}

INSTANTIATE_TEST_SUITE_P(Bits, PresentDepth,
                         testing::Values(Depth{15, 2, 128, 28}, Depth{16, 2, 128, 28},
                                         Depth{24, 3, 192, 42}, Depth{32, 4, 256, 56}),
                         [](const testing::TestParamInfo<Depth>& row) {
                           // Test names may hold only letters, digits and underscores, so the
                           // PrintTo text with its space would not do here.
                           return std::to_string(row.param.bits);
                         });

TEST_F(Present, LostSurfacesAreRestoredBeforeTheLock) {
  wrDisplay* d = open_display();
  wrFrame* f = pattern_frame(32, 20);
  sim_lose_surfaces();
  __wr_set_debug_level(WR_LOG_DISPLAY);
  const size_t mark = log_messages().size();
  wrSay("display-show-frame", d, f);
  const Lines lines = log_since(mark);
  // The usual ten lines plus one result for each of the two restored surfaces.
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(Lines(lines.begin() + 2, lines.begin() + 5),
            Lines(3, "(ddraw_display_show) dd error DD_OK"));  // primary, back, then the lock
  wrFreeFrame(f);
}

TEST_F(Present, FailedLockDrawsNoFrameButRedraws) {
  struct Case {
    const char* name;
    bool wrong_mode;  // else the lock is made to fail
    // The results expected in order: one for each restore tried, then the one for the lock.
    Lines results;
  } cases[] = {
      {"lock busy", false, {"(ddraw_display_show) dd error DDERR_SURFACEBUSY"}},
      {"surfaces lost to another format",
       true,
       {"(ddraw_display_show) dd error DDERR_WRONGMODE",
        "(ddraw_display_show) dd error DDERR_WRONGMODE",
        "(ddraw_display_show) dd error DDERR_SURFACELOST"}},
  };
  wrDisplay* d = open_display();
  wrFrame* f = pattern_frame(32, 20);
  __wr_set_debug_level(WR_LOG_DISPLAY);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The wrong-mode case has to stay last, because its surfaces cannot be restored in the new
    // format and remain lost, which would spoil a later case on the same display.
    if (c.wrong_mode)
      sim_set_screen(640, 480, 16);
    else
      sim_fail("IDirectDrawSurface::Lock", 1, DDERR_SURFACEBUSY);
    // Done before the counts are taken, so that a blit from those repaints is not mistaken for the
    // one under test.
    ddraw_pump_messages(nullptr);  // the repaints a mode change asks for
    const uint64_t unlocks = sim_calls_of("IDirectDrawSurface::Unlock");
    const uint64_t blits = sim_calls_of("IDirectDrawSurface::Blt");
    const uint64_t peeks = sim_calls_of("PeekMessageW");
    const size_t mark = log_messages().size();
    wrSay("display-show-frame", d, f);
    const Lines lines = log_since(mark);
    // The two extra lines are the handler's and the one that records the windows.
    ASSERT_EQ(lines.size(), 2 + c.results.size());
    EXPECT_EQ(Lines(lines.begin() + 2, lines.end()), c.results);  // no conversion lines
    // A lock that failed must not be followed by an unlock.
    EXPECT_EQ(sim_calls_of("IDirectDrawSurface::Unlock"), unlocks);
    // The window is still redrawn from the back surface, even though no new picture reached it.
    EXPECT_EQ(sim_calls_of("IDirectDrawSurface::Blt"), blits + 1);
    // Messages are pumped after a failure too, so a program that only shows frames keeps its
    // window responding.
    EXPECT_GT(sim_calls_of("PeekMessageW"), peeks);
  }
  wrFreeFrame(f);
}

TEST_F(Present, DestroyedOrEmptyGivesNothing) {
  wrDisplay* d = open_display();
  // A frame of no width without pixel memory. It lives on the stack, so it is never passed to
  // wrFreeFrame.
  wrFrame empty = {wr_pixbuffer{0, 20, nullptr}};
  __wr_set_debug_level(WR_LOG_DISPLAY);
  uint64_t calls = sim_call_count();
  size_t mark = log_messages().size();
  wrSay("display-show-frame", d, &empty);
  EXPECT_EQ(log_since(mark).size(), 2u);  // the handler's line and the record line
  // The empty frame is turned away before the first system call, so no surface is locked or
  // restored for it.
  EXPECT_EQ(sim_call_count(), calls);

  wrFrame* f = pattern_frame(32, 20);
  // Destroys the window but leaves the display's structure in place, so d can still be passed
  // below and is released by wrFreeDisplay at the end.
  wrSay("display-free", d);
  calls = sim_call_count();
  mark = log_messages().size();
  wrSay("display-show-frame", d, f);
  // One line fewer than for the empty frame: a destroyed display is caught earlier, before the
  // record line is written.
  EXPECT_EQ(log_since(mark).size(), 1u);  // the handler's line alone
  EXPECT_EQ(sim_call_count(), calls);     // no lock, no blit, no pump
  wrFreeFrame(f);
  wrFreeDisplay(d);
}
