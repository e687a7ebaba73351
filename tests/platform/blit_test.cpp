// Blt: the stretch's sampling, clipping to the window and the screen, the
// refused rectangles, lost surfaces, and what each screen format reads back as.
#include <cstring>

#include "fixture.h"

using namespace platform_test;

namespace {

using Pixels = std::vector<uint32_t>;

// Each colour names its origin: R values fill the top source row and G values the bottom one, and
// the digit is the column. A wrong pixel in a failed comparison therefore shows which source row
// and column was sampled.
constexpr uint32_t R1 = 0x110000, R2 = 0x220000, R3 = 0x330000;
constexpr uint32_t G1 = 0x001100, G2 = 0x002200, G3 = 0x003300;
const Pixels source_3x2 = {R1, R2, R3, G1, G2, G3};

// Copies tightly packed rows into a locked surface. The row length is the byte count divided by
// rows, so rows must not be 0 and must divide the count evenly. A failed ASSERT leaves this helper
// alone; the calling test runs on.
void write_bytes(IDirectDrawSurface* s, const std::vector<uint8_t>& row_bytes, DWORD rows) {
  DDSURFACEDESC desc{};
  desc.dwSize = sizeof desc;
  ASSERT_EQ(s->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
  const size_t row = row_bytes.size() / rows;
  for (DWORD y = 0; y < rows; y++) {
    // Rows start lPitch bytes apart in the surface but row bytes apart in the input, and the pitch
    // can be the larger of the two. One memcpy of the whole block would shift the rows after the
    // first whenever they differ.
    std::memcpy(static_cast<uint8_t*>(desc.lpSurface) + y * desc.lPitch, &row_bytes[y * row], row);
  }
  ASSERT_EQ(s->Unlock(desc.lpSurface), DD_OK);
}

// Writes 32-bit pixels, row by row, into a surface of a 32-bit screen.
void write_pixels(IDirectDrawSurface* s, const Pixels& pixels, DWORD rows) {
  std::vector<uint8_t> bytes(pixels.size() * 4);
  std::memcpy(bytes.data(), pixels.data(), bytes.size());
  write_bytes(s, bytes, rows);
}

// Reads back what the window shows. The buffer takes 4096 pixels, far above the 35 of the largest
// window read in these tests. The returned count then cuts it down, so comparing two pictures also
// compares their sizes.
Pixels picture(HWND window, int* w = nullptr, int* h = nullptr) {
  Pixels out(4096);
  out.resize(sim_window_rgb(window, out.data(), out.size(), w, h));
  return out;
}

// What the present hook saw: count adds up over the whole test, while window and pixels hold the
// latest presentation alone.
struct Presented {
  int count = 0;
  HWND window = nullptr;
  Pixels pixels;
};

// The context is the Presented address given to sim_set_present_hook. The pixels are copied, so a
// test can compare them after Blt has returned without relying on rgb. Rows arrive packed, w
// pixels each.
void record_present(HWND window, const uint32_t* rgb, int w, int h, void* context) {
  Presented& p = *static_cast<Presented*>(context);
  p.count++;
  p.window = window;
  p.pixels.assign(rgb, rgb + static_cast<size_t>(w) * h);
}

}  // namespace

class Blit : public Platform {
 protected:
  void SetUp() override {
    Platform::SetUp();
    // The hook keeps the address of a member, so it must not be called once this fixture object is
    // gone. GoogleTest builds a new fixture for each test, which starts the count at 0 again.
    sim_set_present_hook(record_present, &presented);
  }
  // A frameless window whose client area is w by h at (x, y), shown, with
  // its display objects and a back surface of sw by sh pixels.
  Display show(int x, int y, int w, int h, DWORD sw, DWORD sh) {
    return make_display(open_shown("w", 0, WS_POPUP, x, y, w, h), sw, sh);
  }
  Presented presented;
};

// A destination column x samples source column left + x * source width / destination width,
// rounded down, and rows work alike. From 3 onto 7 columns this gives 0, 0, 0, 1, 1, 2, 2; from 2
// onto 5 rows it gives 0, 0, 0, 1, 1. The last case starts at column 1 and spreads 2 columns over
// 3, giving columns 1, 1, 2.
TEST_F(Blit, StretchesByNearestNeighbourWithTheDocumentedFormula) {
  struct Case {
    const char* name;
    int w, h;
    RECT from;
    Pixels expected;
  } cases[] = {
      {"3x2 onto 7x5", 7, 5, {0, 0, 3, 2}, {R1, R1, R1, R2, R2, R3, R3,  //
                                            R1, R1, R1, R2, R2, R3, R3,  //
                                            R1, R1, R1, R2, R2, R3, R3,  //
                                            G1, G1, G1, G2, G2, G3, G3,  //
                                            G1, G1, G1, G2, G2, G3, G3}},
      {"3x2 onto 2x1", 2, 1, {0, 0, 3, 2}, {R1, R2}},
      {"part of the source onto 3x2", 3, 2, {1, 1, 3, 2}, {G2, G2, G3, G2, G2, G3}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Display d = show(100, 50, c.w, c.h, 3, 2);
    write_pixels(d.back, source_3x2, 2);
    // Destination rectangles on the primary are in screen coordinates, so the client area has to
    // be converted first.
    RECT to = client_on_screen(d.window);
    ASSERT_EQ(d.primary->Blt(&to, d.back, &c.from, DDBLT_WAIT, nullptr), DD_OK);
    int w = 0, h = 0;
    EXPECT_EQ(picture(d.window, &w, &h), c.expected);
    EXPECT_EQ(w, c.w);
    EXPECT_EQ(h, c.h);
    EXPECT_EQ(presented.window, d.window);
    EXPECT_EQ(presented.pixels, c.expected);
  }
  EXPECT_EQ(presented.count, 3);
}

// The sampling uses the full 7 by 5 destination, and clipping then drops pixels. Window column 0
// is destination column 2, so the row reads R1, R2, R2, R3, R3. Stretching over just the 5 visible
// columns would give R1, R1, R2, R2, R3. The last 2 columns and the bottom row lie outside the
// destination and stay 0.
TEST_F(Blit, ClippingToTheClientAreaRemovesPixelsAndKeepsTheMapping) {
  const Display d = show(100, 50, 7, 5, 3, 2);
  write_pixels(d.back, source_3x2, 2);
  RECT to{98, 49, 105, 54};  // 2 columns left of the client area and 1 row above
  ASSERT_EQ(d.primary->Blt(&to, d.back, nullptr, DDBLT_WAIT, nullptr), DD_OK);
  EXPECT_EQ(picture(d.window), (Pixels{R1, R2, R2, R3, R3, 0, 0,  //
                                       R1, R2, R2, R3, R3, 0, 0,  //
                                       G1, G2, G2, G3, G3, 0, 0,  //
                                       G1, G2, G2, G3, G3, 0, 0,  //
                                       0,  0,  0,  0,  0,  0, 0}));
}

// On the 640 by 480 screen a window at (637, 478) has 3 columns and 2 rows visible. The kept
// picture still covers the full 5 by 4 client area.
TEST_F(Blit, ClippingToTheScreenLeavesTheRestOfTheWindowBlack) {
  const Display d = show(637, 478, 5, 4, 5, 4);
  Pixels source;
  for (uint32_t y = 1; y <= 4; y++) {
    // Row and column both count from 1, so no source pixel is 0 and an undrawn pixel can't pass
    // for a copied one.
    for (uint32_t x = 1; x <= 5; x++) source.push_back(y << 16 | x);
  }
  write_pixels(d.back, source, 4);
  RECT to = client_on_screen(d.window);
  ASSERT_EQ(d.primary->Blt(&to, d.back, nullptr, DDBLT_WAIT, nullptr), DD_OK);
  EXPECT_EQ(picture(d.window), (Pixels{0x10001, 0x10002, 0x10003, 0, 0,  //
                                       0x20001, 0x20002, 0x20003, 0, 0,  //
                                       0,       0,       0,       0, 0,  //
                                       0,       0,       0,       0, 0}));
}

// A bad rectangle on either side gives the same result, and none is normalised or trimmed: a
// source one column too wide is refused, whereas a destination reaching past the window is
// clipped.
TEST_F(Blit, EmptyInvertedAndOutsideRectanglesAreRefused) {
  const Display d = show(100, 50, 7, 5, 3, 2);
  struct Case {
    const char* name;
    RECT to, from;
  } cases[] = {
      {"0 wide destination", {100, 50, 100, 55}, {0, 0, 3, 2}},
      {"inverted destination", {107, 50, 100, 55}, {0, 0, 3, 2}},
      {"0 high source", {100, 50, 107, 55}, {0, 0, 3, 0}},
      {"inverted source", {100, 50, 107, 55}, {3, 0, 0, 2}},
      {"source beyond the surface", {100, 50, 107, 55}, {0, 0, 4, 2}},
      {"source left of the surface", {100, 50, 107, 55}, {-1, 0, 2, 2}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(d.primary->Blt(&c.to, d.back, &c.from, DDBLT_WAIT, nullptr), DDERR_INVALIDRECT);
  }
  sim_move(d.window, 100, 50, 0, 0, SIM_NOW);  // minimised
  pump();
  RECT to = client_on_screen(d.window);
  EXPECT_EQ(to.right - to.left, 0);
  EXPECT_EQ(d.primary->Blt(&to, d.back, nullptr, DDBLT_WAIT, nullptr), DDERR_INVALIDRECT);
  // None of the refused calls reached the present hook, the minimised one included.
  EXPECT_EQ(presented.count, 0);
  EXPECT_EQ(picture(d.window), Pixels{});
}

// Surfaces are lost together but restored one by one, so Blt keeps failing until both the
// destination and the source are back. A locked source then blocks it as well.
TEST_F(Blit, LostOrLockedSurfacesFailAndTheWindowKeepsItsPicture) {
  const Display d = show(100, 50, 7, 5, 3, 2);
  write_pixels(d.back, source_3x2, 2);
  RECT to = client_on_screen(d.window);
  ASSERT_EQ(d.primary->Blt(&to, d.back, nullptr, DDBLT_WAIT, nullptr), DD_OK);
  const Pixels before = picture(d.window);
  sim_lose_surfaces();
  EXPECT_EQ(d.primary->Blt(&to, d.back, nullptr, DDBLT_WAIT, nullptr), DDERR_SURFACELOST);
  EXPECT_EQ(d.primary->Restore(), DD_OK);
  EXPECT_EQ(d.primary->Blt(&to, d.back, nullptr, DDBLT_WAIT, nullptr), DDERR_SURFACELOST);
  EXPECT_EQ(d.back->Restore(), DD_OK);
  DDSURFACEDESC desc{};
  desc.dwSize = sizeof desc;
  ASSERT_EQ(d.back->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
  EXPECT_EQ(d.primary->Blt(&to, d.back, nullptr, DDBLT_WAIT, nullptr), DDERR_SURFACEBUSY);
  // The picture is kept apart from the surfaces: losing and restoring them leaves it as it was,
  // and the count shows that the first Blt alone was presented.
  EXPECT_EQ(picture(d.window), before);
  EXPECT_EQ(presented.count, 1);
  d.back->Unlock(nullptr);
  // Restored memory is black again.
  ASSERT_EQ(d.primary->Blt(&to, d.back, nullptr, DDBLT_WAIT, nullptr), DD_OK);
  EXPECT_EQ(picture(d.window), Pixels(35, 0));
}

// Raw bytes come low byte first, and short channels are widened by repeating their top bits. At 16
// bits, 0x10 0x84 is 0x8410: red 16, green 32, blue 16, which become 0x84, 0x82, 0x84. At 32 bits
// the fourth byte, 0xAB, survives in the raw copy but is absent from the RGB value.
TEST_F(Blit, EachScreenFormatReadsBackRawAndAsRgb) {
  struct Case {
    uint32_t bits;
    int bytes_per_pixel;
    std::vector<uint8_t> raw;  // two pixels
    Pixels rgb;
  } cases[] = {
      {8, 1, {0x40, 0xFF}, {0x404040, 0xFFFFFF}},
      {15, 2, {0x00, 0x7C, 0x10, 0x42}, {0xFF0000, 0x848484}},
      {16, 2, {0x00, 0xF8, 0x10, 0x84}, {0xFF0000, 0x848284}},
      {24, 3, {0x33, 0x22, 0x11, 0xFF, 0x00, 0x80}, {0x112233, 0x8000FF}},
      {32, 4, {0x56, 0x34, 0x12, 0xAB, 0x00, 0x00, 0xFF, 0x00}, {0x123456, 0xFF0000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bits);
    // The screen format must be set before show, because a surface takes its pixel format from the
    // screen when it is created.
    sim_set_screen(64, 48, c.bits);
    const Display d = show(10, 10, 2, 1, 2, 1);
    write_bytes(d.back, c.raw, 1);
    RECT to = client_on_screen(d.window);
    ASSERT_EQ(d.primary->Blt(&to, d.back, nullptr, DDBLT_WAIT, nullptr), DD_OK);
    std::vector<uint8_t> raw(16);
    int bpp = 0;
    raw.resize(sim_window_raw(d.window, raw.data(), raw.size(), &bpp));
    EXPECT_EQ(raw, c.raw);
    EXPECT_EQ(bpp, c.bytes_per_pixel);
    EXPECT_EQ(picture(d.window), c.rgb);
  }
}

TEST_F(Blit, DrawsOnlyFromAnOffscreenSurfaceOntoAPrimaryWithAClipperOnALiveWindow) {
  const Display d = show(100, 50, 7, 5, 3, 2);
  RECT to = client_on_screen(d.window);
  EXPECT_EQ(d.back->Blt(&to, d.back, nullptr, DDBLT_WAIT, nullptr), DDERR_UNSUPPORTED);
  EXPECT_EQ(d.primary->Blt(&to, d.primary, nullptr, DDBLT_WAIT, nullptr), DDERR_UNSUPPORTED);
  EXPECT_EQ(d.primary->Blt(&to, nullptr, nullptr, DDBLT_WAIT, nullptr), DDERR_INVALIDPARAMS);

  // Another object at the exclusive level changes nothing for this one.
  const HWND p = open_fullscreen_popup("p");
  IDirectDraw* exclusive = nullptr;
  ASSERT_EQ(DirectDrawCreate(nullptr, &exclusive, nullptr), DD_OK);
  ASSERT_EQ(exclusive->SetCooperativeLevel(p, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), DD_OK);
  EXPECT_EQ(d.primary->Blt(&to, d.back, nullptr, DDBLT_WAIT, nullptr), DD_OK);
  EXPECT_EQ(presented.count, 1);

  IDirectDrawClipper* unbound = nullptr;
  ASSERT_EQ(d.dd->CreateClipper(0, &unbound, nullptr), DD_OK);
  ASSERT_EQ(d.primary->SetClipper(unbound), DD_OK);
  EXPECT_EQ(d.primary->Blt(&to, d.back, nullptr, DDBLT_WAIT, nullptr), DDERR_NOCLIPLIST);
  // The working clipper goes back on before its window is destroyed, so the next failure comes
  // from the dead window and not from the unbound clipper.
  ASSERT_EQ(d.primary->SetClipper(d.clipper), DD_OK);
  DestroyWindow(d.window);
  EXPECT_EQ(d.primary->Blt(&to, d.back, nullptr, DDBLT_WAIT, nullptr), DDERR_INVALIDCLIPLIST);
  ASSERT_EQ(d.primary->SetClipper(nullptr), DD_OK);
  EXPECT_EQ(d.primary->Blt(&to, d.back, nullptr, DDBLT_WAIT, nullptr), DD_OK);  // the bare screen
  // Drawing without a clipper succeeds but belongs to no window, so the hook is not called.
  EXPECT_EQ(presented.count, 1);

  // A client area larger than 4096 by 4096 is not kept.
  const HWND huge = open_shown("huge", 0, WS_POPUP, 0, 0, 4097, 4096);
  // The clipper still named the destroyed window; binding it to a live one makes the size of the
  // client area the reason for the refusal.
  ASSERT_EQ(d.clipper->SetHWnd(0, huge), DD_OK);
  ASSERT_EQ(d.primary->SetClipper(d.clipper), DD_OK);
  EXPECT_EQ(d.primary->Blt(&to, d.back, nullptr, DDBLT_WAIT, nullptr), DDERR_OUTOFMEMORY);
  EXPECT_EQ(presented.count, 1);
}
