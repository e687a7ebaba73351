// A test of the application on the real-window library, GoogleTest's main
// named before it: the library's entry stays out, and the tests run, not the
// program's WinMain.
#include <gtest/gtest.h>
#include <tarn/tarn.h>

TEST(OnTarn, MakesAFrame) {
  wrFrame* frame = wrNewFrame(2, 3);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(wrFrameHeight(frame), 3u);
  wrFreeFrame(frame);
}
