/*
 * Exercises the life of a pixel frame: wrNewFrame allocates a record and then a block of width x
 * height x 4 bytes, the accessors read it, and wrFreeFrame releases both. Success and release
 * clear the shared error state, while a failed creation sets the memory error. Most checks compare
 * log lines, often those after a mark, so the order of steps is tested as well as the results.
 */
#include "Frames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Debug.h"
#include "Error.h"
#include "alloc_fault.h"
#include "log.h"
#include "tarn.h"

using tarn_test::as_patterns;
using tarn_test::join;
using tarn_test::log_messages;
using tarn_test::ptr_text;
using Lines = std::vector<std::string>;
using tarn_test::error_cleared;

namespace {
// A failed wrNewFrame ends its log with these two lines, text before code.
const Lines no_memory = {"(__wr_text) setting error text to `Out of memory, or a size too large'",
                         "(__wr_error) setting error to 0x12C"};

}  // namespace

TEST(Frames, NewFrameIsBlackAndClearsTheError) {
  __wr_text("Cannot create clipper");
  __wr_error(200);
  // Taken after the error is planted, so the comparison covers only what wrNewFrame logs.
  const size_t mark = log_messages().size();
  wrFrame* f = wrNewFrame(32, 20);
  ASSERT_NE(f, nullptr);
  // 32 x 20 x 4 gives the 2560 bytes. The error is cleared twice, both times after the request is
  // logged.
  EXPECT_EQ(tarn_test::log_since(mark),
            join({{"(new_wr_pixbuffer) request of 32 by 20 pixels, this is 2560 bytes"},
                  error_cleared,
                  error_cleared}));
  EXPECT_EQ(wrFrameWidth(f), 32u);
  EXPECT_EQ(wrFrameHeight(f), 20u);
  const uint32_t* pixels = wrFramePixels(f);
  for (int i = 0; i < 640; i++) ASSERT_EQ(pixels[i], 0u) << "word " << i;
  EXPECT_EQ(wrError(), 0);
  EXPECT_EQ(wrErrorText(), nullptr);
  wrFreeFrame(f);
}

TEST(Frames, FreeReleasesPixelsBeforeTheRecordAndClearsTheError) {
  wrFrame* f = wrNewFrame(32, 20);
  // Saved now because the frame cannot be asked for it once wrFreeFrame has run.
  const uint32_t* pixels = wrFramePixels(f);
  __wr_text("Cannot create clipper");
  __wr_error(200);
  __wr_set_debug_level(WR_LOG_ALLOC);
  const size_t mark = log_messages().size();
  EXPECT_EQ(wrFreeFrame(f), 0);
  // The block goes first: freeing the record first would lose the pointer to it. {int} stands for
  // a source line number, so moving code within Frames.cpp does not break the match.
  const Lines expected = join({
      {"(delete_wr_pixbuffer) request to delete frame of 32 by 20 pixels, this is 2560 bytes, at "
       "block " +
           ptr_text(pixels),
       "(__i__wr_free__) pointer " + ptr_text(pixels) +
           ", expression `i.block', file Src/Frames.cpp, line {int}, comment `a pix buffer'",
       "(__i__wr_free__) pointer " + ptr_text(f) +
           ", expression `frame', file Src/Frames.cpp, line {int}, comment `a wrFrame'"},
      error_cleared,
  });
  EXPECT_EQ(as_patterns(tarn_test::log_since(mark), expected), expected);
  EXPECT_EQ(wrError(), 0);
}

TEST(Frames, OnePixelFrameIsValid) {
  wrFrame* f = wrNewFrame(1, 1);
  ASSERT_NE(f, nullptr);
  wrFramePixels(f)[0] = 0xFFFFFF;
  EXPECT_EQ(log_messages().front(), "(new_wr_pixbuffer) request of 1 by 1 pixels, this is 4 bytes");
  wrFreeFrame(f);
}

TEST(Frames, UnmakeableFramesReturnNullWithTheMemoryError) {
  // Assertions log and go on, so a zero size is reported twice, by two separate checks, before the
  // memory error. Allocation 1 is the record, so its failure leaves no request line; allocation 2
  // is the pixel block, which fails after the request was logged.
  struct Case {
    const char* name;
    uint32_t w, h;
    int failing_allocation;  // 0 for none
    Lines lines;
  } cases[] = {
      {"zero width", 0, 20, 0,
       join({{" ASSERTION FAILED `(width != 0) && (height != 0)'",
              "(new_wr_pixbuffer) request of 0 by 20 pixels, this is 0 bytes",
              " ASSERTION FAILED `(w != 0) && (h != 0)'"},
             no_memory})},
      {"zero height", 32, 0, 0,
       join({{" ASSERTION FAILED `(width != 0) && (height != 0)'",
              "(new_wr_pixbuffer) request of 32 by 0 pixels, this is 0 bytes",
              " ASSERTION FAILED `(w != 0) && (h != 0)'"},
             no_memory})},
      // 65536 x 16384 x 4 is 2^32 bytes: the 32-bit count wraps to 0.
      {"byte count above 32 bits", 65536, 16384, 0,
       join({{"(new_wr_pixbuffer) request of 65536 by 16384 pixels, this is 0 bytes"}, no_memory})},
      {"record allocation fails", 32, 20, 1, join({{" ASSERTION FAILED `f != NULL'"}, no_memory})},
      {"pixel allocation fails", 32, 20, 2,
       join({{"(new_wr_pixbuffer) request of 32 by 20 pixels, this is 2560 bytes",
              " ASSERTION FAILED `p != NULL'"},
             no_memory})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Resets the code so that WR_ERROR_NO_MEMORY below must come from this case and not the one
    // before.
    __wr_error(0);
    const size_t mark = log_messages().size();
    tarn_test::fail_allocation(c.failing_allocation);
    EXPECT_EQ(wrNewFrame(c.w, c.h), nullptr);
    // Disarms a failure that was not reached, so it cannot hit a later allocation.
    tarn_test::fail_allocation(0);
    EXPECT_EQ(tarn_test::log_since(mark), c.lines);
    EXPECT_EQ(wrError(), WR_ERROR_NO_MEMORY);
  }
}

TEST(Frames, NullFrameIsSafe) {
  __wr_error(200);
  const size_t mark = log_messages().size();
  EXPECT_EQ(wrFreeFrame(nullptr), 0);
  // Even a null frame clears the error, here the 200 set above.
  EXPECT_EQ(tarn_test::log_since(mark),
            join({{" ASSERTION FAILED `frame != NULL'"}, error_cleared}));
  EXPECT_EQ(wrFramePixels(nullptr), nullptr);
  EXPECT_EQ(wrFrameWidth(nullptr), 0u);
  EXPECT_EQ(wrFrameHeight(nullptr), 0u);
}

TEST(Frames, DeletingANullBlockReleasesNothing) {
  __wr_set_debug_level(WR_LOG_ALLOC);
  // A null block is still handed to the tracked free, which logs it as (nil); 2 x 3 x 4 gives the
  // 24 bytes.
  delete_wr_pixbuffer(wr_pixbuffer{2, 3, nullptr});
  const Lines expected = {
      "(delete_wr_pixbuffer) request to delete frame of 2 by 3 pixels, this is 24 bytes, at block "
      "(nil)",
      " ASSERTION FAILED `i.block != NULL'",
      "(__i__wr_free__) pointer (nil), expression `i.block', file Src/Frames.cpp, line {int}, "
      "comment `a pix buffer'",
  };
  EXPECT_EQ(as_patterns(log_messages(), expected), expected);
}
