// The model's parts that no platform call reaches on sim: the modes it
// offers on a real desktop, the drawing helper a host may call, and
// translation for a host that reports typed text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "host.h"
#include "model/messages.h"
#include "model/screen.h"
#include "sim.h"

namespace {

bool offers(const std::vector<model::Mode>& modes, uint32_t w, uint32_t h) {
  const auto at = [&](uint32_t bits) {
    return std::find(modes.begin(), modes.end(), model::Mode{w, h, bits}) != modes.end();
  };
  return at(32) && at(16) && at(8);
}

TEST(UsualModes, AreTheSizesThatFitAndTheDesktopsOwn) {
  struct Case {
    uint32_t desktop_width, desktop_height;
  };
  for (const Case c : {Case{1920, 1080}, Case{1000, 700}, Case{3840, 2160}, Case{300, 200}}) {
    SCOPED_TRACE(testing::Message() << c.desktop_width << "x" << c.desktop_height);
    const std::vector<model::Mode> modes = model::usual_modes(c.desktop_width, c.desktop_height);
    EXPECT_TRUE(offers(modes, c.desktop_width, c.desktop_height));
    EXPECT_LE(modes.size(), model::max_modes);
    for (const model::Mode& m : modes) {
      EXPECT_LE(m.width, c.desktop_width);
      EXPECT_LE(m.height, c.desktop_height);
      EXPECT_TRUE(m.bits == 32 || m.bits == 16 || m.bits == 8);
    }
    // As the real platform lists them: every size at 32 bits, then at 16,
    // then at 8, each time by width and then height, no size twice.
    ASSERT_EQ(modes.size() % 3, 0u);
    const size_t sizes = modes.size() / 3;
    for (size_t i = 0; i < modes.size(); i++) {
      const uint32_t bits = i < sizes ? 32 : i < 2 * sizes ? 16 : 8;
      EXPECT_EQ(modes[i].bits, bits) << i;
      EXPECT_EQ(modes[i].width, modes[i % sizes].width) << i;
      EXPECT_EQ(modes[i].height, modes[i % sizes].height) << i;
      if (i % sizes == 0) continue;
      const model::Mode& before = modes[i - 1];
      EXPECT_TRUE(before.width < modes[i].width ||
                  (before.width == modes[i].width && before.height < modes[i].height))
          << i;
    }
  }
  const std::vector<model::Mode> full_hd = model::usual_modes(1920, 1080);
  for (const auto& [w, h] : std::initializer_list<std::pair<uint32_t, uint32_t>>{{320, 200},
                                                                                 {320, 240},
                                                                                 {400, 300},
                                                                                 {512, 384},
                                                                                 {640, 400},
                                                                                 {640, 480},
                                                                                 {800, 600},
                                                                                 {1024, 768},
                                                                                 {1280, 720},
                                                                                 {1280, 1024},
                                                                                 {1920, 1080}}) {
    EXPECT_TRUE(offers(full_hd, w, h)) << w << "x" << h;
  }
  EXPECT_FALSE(offers(model::usual_modes(1000, 700), 1024, 768));
}

// A picture whose pixels are all different, in the format of `bits`.
struct Picture {
  int width, height;
  uint32_t bits;
  std::vector<uint8_t> bytes;

  Picture(int w, int h, uint32_t b) : width(w), height(h), bits(b), bytes(size() * w * h) {
    for (size_t i = 0; i < bytes.size(); i++) bytes[i] = static_cast<uint8_t>(i * 37 + i / 251);
  }
  size_t size() const { return bits == 15 ? 2 : bits / 8; }
  HostPixels pixels() const {
    return HostPixels{bytes.data(), static_cast<ptrdiff_t>(width * size()), width, height, bits};
  }
  // Pixel (x, y) as 0x00RRGGBB, each channel widened by repeating its top bits.
  uint32_t rgb(int x, int y) const {
    const uint8_t* p = bytes.data() + (static_cast<size_t>(y) * width + x) * size();
    const uint32_t word = p[0] | (size() > 1 ? p[1] << 8 : 0) | (size() > 2 ? p[2] << 16 : 0);
    const auto widen = [](uint32_t v, int n) { return v << (8 - n) | v >> (2 * n - 8); };
    switch (bits) {
      case 8: return word * 0x010101u;
      case 15:
        return widen(word >> 10 & 31, 5) << 16 | widen(word >> 5 & 31, 5) << 8 |
               widen(word & 31, 5);
      case 16:
        return widen(word >> 11 & 31, 5) << 16 | widen(word >> 5 & 63, 6) << 8 |
               widen(word & 31, 5);
      default: return word & 0xFFFFFF;
    }
  }
};

constexpr uint32_t untouched = 0xAB000000;

class DrawPicture : public testing::TestWithParam<uint32_t> {};

// Every canvas pixel inside `onto` and the canvas takes picture pixel
// ((x - onto.left) * w / onto's width, likewise down); the others are left
// as they were.
void expect_drawn(const Picture& picture, int canvas_width, int canvas_height, RECT onto) {
  std::vector<uint32_t> canvas(static_cast<size_t>(canvas_width) * canvas_height, untouched);
  model_draw_picture(picture.pixels(),
                     HostCanvas{reinterpret_cast<uint8_t*>(canvas.data()), canvas_width * 4,
                                canvas_width, canvas_height},
                     onto);
  const int64_t w = onto.right - onto.left, h = onto.bottom - onto.top;
  for (int y = 0; y < canvas_height; y++) {
    for (int x = 0; x < canvas_width; x++) {
      const bool inside = x >= onto.left && x < onto.right && y >= onto.top && y < onto.bottom;
      const uint32_t expected =
          inside ? picture.rgb(static_cast<int>((x - onto.left) * picture.width / w),
                               static_cast<int>((y - onto.top) * picture.height / h))
                 : untouched;
      const uint32_t got = canvas[static_cast<size_t>(y) * canvas_width + x];
      ASSERT_EQ(inside ? got & 0xFFFFFF : got, expected) << "at " << x << ", " << y;
    }
  }
}

TEST_P(DrawPicture, WidensEveryPixelOneToOne) {
  // Rows of 8-pixel blocks and a tail; 256 x 256 2-byte pixels are every value.
  for (const int size : {19, 256}) {
    SCOPED_TRACE(size);
    expect_drawn(Picture(size, size, GetParam()), size, size, RECT{0, 0, size, size});
  }
}

TEST_P(DrawPicture, ScalesIntoItsRectangleAndNothingElse) {
  const Picture picture(7, 5, GetParam());
  expect_drawn(picture, 40, 30, RECT{3, 2, 38, 24});  // up, with a margin
  expect_drawn(picture, 6, 4, RECT{1, 1, 4, 3});      // down
  // Partly outside the canvas: clipped, the mapping unchanged.
  expect_drawn(picture, 20, 12, RECT{-9, -4, 17, 15});
  expect_drawn(picture, 20, 12, RECT{5, 3, 5, 9});  // empty: nothing drawn
  // A slight downscale: runs of columns copied whole.
  expect_drawn(Picture(100, 3, GetParam()), 100, 6, RECT{2, 1, 98, 5});
  // A slight upscale: runs whose destination lies a few pixels past their
  // source, and repeated rows copied from the row above; the windowed
  // path's downscale of a window's outer size onto its client area.
  expect_drawn(Picture(300, 4, GetParam()), 310, 9, RECT{0, 0, 307, 9});
  expect_drawn(Picture(203, 117, GetParam()), 192, 108, RECT{0, 0, 192, 108});
  // Upscales whose blocks of eight take their pixels from the eight at
  // their first column, up to the row's end: the sample's letterbox, and a
  // part of the picture with its last blocks at the row's end.
  expect_drawn(Picture(32, 20, GetParam()), 160, 108, RECT{8, 0, 152, 108});
  expect_drawn(Picture(13, 3, GetParam()), 47, 5, RECT{-30, 0, 47, 5});
}

TEST_P(DrawPicture, DrawsRowsThatStartAnywhereInACacheLine) {
  // The canvas's whole lines are streamed, the pixels before and after them
  // written through the cache: rows 1:1 and a slight downscale's runs at
  // each of the 16 places a pixel can start in a line, of rows shorter than
  // a line, about two lines and many.
  for (const int width : {9, 37, 301}) {
    for (int x = 0; x < 16; x++) {
      SCOPED_TRACE(testing::Message() << width << " pixels from " << x);
      expect_drawn(Picture(width, 3, GetParam()), width + 16, 3, RECT{x, 0, x + width, 3});
      expect_drawn(Picture(width + width / 20 + 1, 3, GetParam()), width + 16, 3,
                   RECT{x, 0, x + width, 3});
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Bits, DrawPicture, testing::Values(8u, 15u, 16u, 24u, 32u),
                         testing::PrintToStringParamName());

TEST(HostThatReportsText, GetsOnlyTheControlCharactersAndSystemCharactersOfKeys) {
  sim_reset();
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "plain";
  ASSERT_NE(RegisterClassExA(&wc), 0);
  const HWND w =
      CreateWindowExA(0, "plain", "", WS_POPUP, 0, 0, 9, 9, nullptr, nullptr, nullptr, nullptr);
  // What translating the key message posts.
  const auto posted = [w](UINT message, WPARAM key) {
    const MSG m{w, message, key, 1, 0, {0, 0}};
    EXPECT_TRUE(TranslateMessage(&m));
    MSG out;
    return PeekMessageA(&out, nullptr, 0, 0, PM_REMOVE) ? out.message : 0u;
  };
  const struct {
    UINT message;
    WPARAM key;
    UINT from_sim, from_host_with_text;
  } cases[] = {
      {WM_KEYDOWN, 'A', WM_CHAR, 0},
      {WM_KEYDOWN, VK_SPACE, WM_CHAR, 0},
      {WM_KEYDOWN, VK_NUMPAD0, WM_CHAR, 0},
      {WM_KEYDOWN, VK_RETURN, WM_CHAR, WM_CHAR},
      {WM_KEYDOWN, VK_ESCAPE, WM_CHAR, WM_CHAR},
      {WM_KEYDOWN, VK_BACK, WM_CHAR, WM_CHAR},
      {WM_SYSKEYDOWN, 'A', WM_SYSCHAR, WM_SYSCHAR},
      {WM_KEYUP, 'A', 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.message << " " << c.key);
    EXPECT_EQ(posted(c.message, c.key), c.from_sim);
    model::take_text_from_host(true);
    EXPECT_EQ(posted(c.message, c.key), c.from_host_with_text);
    model::take_text_from_host(false);
  }
}

}  // namespace
