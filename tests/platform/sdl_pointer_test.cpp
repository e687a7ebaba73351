// The sdl host's pointer in the model's terms: a real window's point in the
// model window's client area, whose picture the window may show
// letterboxed; its buttons and wheel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host.h"
#include "pointer.h"

namespace {

struct PointCase {
  const char* name;
  int x, y, width, height, client_width, client_height;
  LONG client_x, client_y;
};

class ClientPoint : public testing::TestWithParam<PointCase> {};

TEST_P(ClientPoint, IsThePicturesPixelUnderIt) {
  const PointCase& c = GetParam();
  const POINT p = sdl::client_point(c.x, c.y, c.width, c.height, c.client_width, c.client_height);
  EXPECT_EQ(p.x, c.client_x);
  EXPECT_EQ(p.y, c.client_y);
}

INSTANTIATE_TEST_SUITE_P(
    Points, ClientPoint,
    testing::Values(
        // A window shows its client area 1:1, points outside it too.
        PointCase{"Window", 17, 9, 310, 210, 310, 210, 17, 9},
        PointCase{"WindowOutside", -4, 300, 310, 210, 310, 210, -4, 300},
        // An empty client area (a minimised window) keeps the point.
        PointCase{"EmptyClientArea", 3, 4, 1, 1, 0, 0, 3, 4},
        // 320 x 240 on 1920 x 1080: 1440 x 1080 at x 240, bars left and right.
        PointCase{"ModeTopLeft", 240, 0, 1920, 1080, 320, 240, 0, 0},
        PointCase{"ModeMiddle", 960, 540, 1920, 1080, 320, 240, 160, 120},
        PointCase{"ModeBottomRight", 1679, 1079, 1920, 1080, 320, 240, 319, 239},
        PointCase{"LeftBar", 0, 540, 1920, 1080, 320, 240, -54, 120},
        PointCase{"JustLeftOfThePicture", 239, 540, 1920, 1080, 320, 240, -1, 120},
        PointCase{"RightBar", 1680, 540, 1920, 1080, 320, 240, 320, 120},
        // 640 x 400 on 1280 x 1024: 1280 x 800 at y 112, bars above and below.
        PointCase{"TopBar", 640, 0, 1280, 1024, 640, 400, 320, -56},
        PointCase{"PictureTop", 640, 112, 1280, 1024, 640, 400, 320, 0},
        PointCase{"BottomBar", 0, 912, 1280, 1024, 640, 400, 0, 400}),
    [](const testing::TestParamInfo<PointCase>& point) { return std::string(point.param.name); });

TEST(Letterbox, KeepsTheAspectRatioCentred) {
  const auto equal = [](SDL_Rect a, SDL_Rect b) { return SDL_RectEquals(&a, &b) == SDL_TRUE; };
  EXPECT_TRUE(equal(sdl::letterbox(1920, 1080, 320, 240), SDL_Rect{240, 0, 1440, 1080}));
  EXPECT_TRUE(equal(sdl::letterbox(1280, 1024, 640, 400), SDL_Rect{0, 112, 1280, 800}));
  EXPECT_TRUE(equal(sdl::letterbox(640, 480, 640, 480), SDL_Rect{0, 0, 640, 480}));
}

// The letterbox drawn by the model's helper and the pointer mapped back by
// the host: each real pixel maps to the picture pixel drawn on it, and a
// pixel on a bar to a point outside the picture. Sizes up, down, odd and 1:1.
TEST(Letterbox, EachPixelMapsToThePicturePixelDrawnOnIt) {
  const struct {
    int width, height, picture_width, picture_height;
  } cases[] = {
      {1920, 1080, 320, 240}, {1280, 1024, 640, 400}, {1366, 768, 333, 221},
      {801, 599, 1000, 700},  {640, 480, 640, 480},   {97, 61, 7, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.picture_width << "x" << c.picture_height << " on "
                                    << c.width << "x" << c.height);
    // Each picture pixel its own number.
    std::vector<uint32_t> picture(static_cast<size_t>(c.picture_width) * c.picture_height);
    for (size_t i = 0; i < picture.size(); i++) picture[i] = static_cast<uint32_t>(i);
    constexpr uint32_t bar = 0xFFFFFFFF;
    std::vector<uint32_t> canvas(static_cast<size_t>(c.width) * c.height, bar);
    const SDL_Rect at = sdl::letterbox(c.width, c.height, c.picture_width, c.picture_height);
    model_draw_picture(
        HostPixels{reinterpret_cast<const uint8_t*>(picture.data()), ptrdiff_t{c.picture_width} * 4,
                   c.picture_width, c.picture_height, 32},
        HostCanvas{reinterpret_cast<uint8_t*>(canvas.data()), ptrdiff_t{c.width} * 4, c.width,
                   c.height},
        RECT{at.x, at.y, at.x + at.w, at.y + at.h});
    size_t wrong = 0;
    for (int y = 0; y < c.height; y++) {
      for (int x = 0; x < c.width; x++) {
        const POINT p =
            sdl::client_point(x, y, c.width, c.height, c.picture_width, c.picture_height);
        const bool inside = p.x >= 0 && p.y >= 0 && p.x < c.picture_width && p.y < c.picture_height;
        const uint32_t pointed = inside ? static_cast<uint32_t>(p.y * c.picture_width + p.x) : bar;
        wrong += canvas[static_cast<size_t>(y) * c.width + x] != pointed;
      }
    }
    EXPECT_EQ(wrong, 0u);
  }
}

TEST(Cursors, AreSdlsOwnOfEachSystemCursorAndTheArrowForAnother) {
  const struct {
    int number;
    SDL_SystemCursor sdl;
  } cases[] = {{32512, SDL_SYSTEM_CURSOR_ARROW},   {32513, SDL_SYSTEM_CURSOR_IBEAM},
               {32514, SDL_SYSTEM_CURSOR_WAIT},    {32515, SDL_SYSTEM_CURSOR_CROSSHAIR},
               {32644, SDL_SYSTEM_CURSOR_SIZEWE},  {32645, SDL_SYSTEM_CURSOR_SIZENS},
               {32646, SDL_SYSTEM_CURSOR_SIZEALL}, {32648, SDL_SYSTEM_CURSOR_NO},
               {32649, SDL_SYSTEM_CURSOR_HAND},    {0, SDL_SYSTEM_CURSOR_ARROW},
               {32650, SDL_SYSTEM_CURSOR_ARROW}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(sdl::system_cursor(c.number), c.sdl);
  }
}

TEST(Buttons, AreLeftRightMiddleAndTheSideButtons) {
  EXPECT_EQ(sdl::model_button(SDL_BUTTON_LEFT), 1);
  EXPECT_EQ(sdl::model_button(SDL_BUTTON_RIGHT), 2);
  EXPECT_EQ(sdl::model_button(SDL_BUTTON_MIDDLE), 3);
  EXPECT_EQ(sdl::model_button(SDL_BUTTON_X1), 4);
  EXPECT_EQ(sdl::model_button(SDL_BUTTON_X2), 5);
  EXPECT_EQ(sdl::model_button(SDL_BUTTON_X2 + 1), 0);
}

TEST(Wheel, CountsNotchesAwayFromTheUserAndToTheRightWhateverTheSystemsDirection) {
  SDL_MouseWheelEvent wheel{};
  wheel.y = 2;
  wheel.x = -3;
  wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  EXPECT_EQ(sdl::wheel_notches(wheel, false), 2);
  EXPECT_EQ(sdl::wheel_notches(wheel, true), -3);
  wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  EXPECT_EQ(sdl::wheel_notches(wheel, false), -2);
  EXPECT_EQ(sdl::wheel_notches(wheel, true), 3);
  wheel.y = INT32_MIN;
  wheel.x = INT32_MIN;
  EXPECT_EQ(sdl::wheel_notches(wheel, false), INT32_MAX);
  EXPECT_EQ(sdl::wheel_notches(wheel, true), INT32_MAX);
}

}  // namespace
