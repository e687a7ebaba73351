// What the model gives back: a destroyed window or a released DirectDraw
// interface is gone with its memory, and its handle is never given out again,
// not even after a reset, so that it never reaches a newer record.
#include <cstring>
#include <set>

#include "fixture.h"

using namespace platform_test;

namespace {

using Pixels = std::vector<uint32_t>;

// Checks that a destroyed window or released DirectDraw interface stays dead: calls through it are
// refused, and its records and pixels are gone. Each test builds displays with make_display, ends
// them through tear_down or a reset, then uses the old pointers on purpose. This works because the
// model takes such a pointer as a handle to look up, not as memory to read. The helpers fill and
// blit put known pixels into a window, while picture and census read back what the model holds.
uintptr_t value_of(const void* handle) { return reinterpret_cast<uintptr_t>(handle); }

// Fills the back surface of a 32-bit screen with one colour.
void fill(IDirectDrawSurface* back, uint32_t colour) {
  DDSURFACEDESC desc{};
  desc.dwSize = sizeof desc;
  // A failed ASSERT leaves only this helper, not the calling test; here it keeps the loops from
  // writing through a descriptor that Lock never filled.
  ASSERT_EQ(back->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
  for (DWORD y = 0; y < desc.dwHeight; y++) {
    // lPitch counts bytes and may exceed width * 4, so the row is found on a byte pointer before
    // the cast to pixels.
    auto* row =
        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(desc.lpSurface) + y * desc.lPitch);
    for (DWORD x = 0; x < desc.dwWidth; x++) row[x] = colour;
  }
  ASSERT_EQ(back->Unlock(desc.lpSurface), DD_OK);
}

// Blits the whole back surface onto the destination rectangle, or the whole
// client area with none.
void blit(const Display& d, const RECT* to = nullptr) {
  // The primary's coordinates are those of the screen, so a borderless 8 x 8 window at (10, 10)
  // needs {10, 10, 18, 18}, not {0, 0, 8, 8}.
  RECT dest = to != nullptr ? *to : client_on_screen(d.window);
  ASSERT_EQ(d.primary->Blt(&dest, d.back, nullptr, DDBLT_WAIT, nullptr), DD_OK);
}

// The library's teardown: clipper, back, primary, object, then the window.
void tear_down(const Display& d) {
  // One reference is left because the primary still holds its clipper; releasing the primary first
  // would change this count.
  EXPECT_EQ(d.clipper->Release(), 1u);
  EXPECT_EQ(d.back->Release(), 0u);
  EXPECT_EQ(d.primary->Release(), 0u);
  EXPECT_EQ(d.dd->Release(), 0u);
  EXPECT_TRUE(DestroyWindow(d.window));
}

// Reads the window's picture into room for 64 pixels, exactly an 8 x 8 client area. The returned
// count becomes the length, so a window without a picture gives an empty vector.
Pixels picture(HWND window, int* w, int* h) {
  Pixels out(64);
  out.resize(sim_window_rgb(window, out.data(), out.size(), w, h));
  return out;
}

// Puts the counts into a vector so that one EXPECT_EQ compares them all. A single windowed display
// gives {1, 1, 2, 1, 0}: its two surfaces are the primary and the back, and nothing is exclusive.
std::vector<size_t> census() {
  const sim_census c = sim_take_census();
  return {c.windows, c.objects, c.surfaces, c.clippers, static_cast<size_t>(c.exclusive)};
}

}  // namespace

using Lifetime = Platform;

TEST_F(Lifetime, StaleHandlesAreRefusedNeverGivenOutAgainAndNeverReachANewerRecord) {
  // Both collections outlive the rounds and the reset, so each new handle is compared with those
  // from before the reset too.
  std::set<uintptr_t> given;
  std::vector<Display> stale;
  for (int round = 0; round < 4; round++) {
    SCOPED_TRACE("round " + std::to_string(round));
    if (round == 2) SetUp();  // a reset, and the recording class again
    const Display d = make_display(open_shown("w"), 8, 8);
    for (const uintptr_t handle : {value_of(d.window), value_of(d.dd), value_of(d.primary),
                                   value_of(d.clipper), value_of(d.back)}) {
      EXPECT_TRUE(given.insert(handle).second) << "a handle given out again";
    }
    // Every stale handle is refused, and the live display keeps all of its references.
    for (const Display& old : stale) {
      // Old handles are tried both as the object called and as an argument to the live display,
      // since each is looked up separately. The lists hold 0, 1, 2 and 3 old displays over the
      // four rounds.
      DDSURFACEDESC desc{};
      desc.dwSize = sizeof desc;
      EXPECT_FALSE(ShowWindow(old.window, SW_HIDE));
      EXPECT_FALSE(DestroyWindow(old.window));
      EXPECT_EQ(old.dd->SetCooperativeLevel(d.window, DDSCL_NORMAL), DDERR_INVALIDOBJECT);
      EXPECT_EQ(old.dd->Release(), 0u);
      EXPECT_EQ(old.primary->SetClipper(d.clipper), DDERR_INVALIDOBJECT);
      EXPECT_EQ(old.primary->Blt(nullptr, d.back, nullptr, DDBLT_WAIT, nullptr),
                DDERR_INVALIDOBJECT);
      EXPECT_EQ(d.primary->Blt(nullptr, old.back, nullptr, DDBLT_WAIT, nullptr),
                DDERR_INVALIDOBJECT);
      EXPECT_EQ(old.back->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DDERR_INVALIDOBJECT);
      EXPECT_EQ(old.back->Release(), 0u);
      EXPECT_EQ(old.clipper->SetHWnd(0, d.window), DDERR_INVALIDOBJECT);
      EXPECT_EQ(old.clipper->Release(), 0u);
      EXPECT_EQ(d.primary->SetClipper(old.clipper), DDERR_INVALIDOBJECT);
      // The live clipper is a valid object and only its window argument is dead, hence
      // INVALIDPARAMS instead of INVALIDOBJECT.
      EXPECT_EQ(d.clipper->SetHWnd(0, old.window), DDERR_INVALIDPARAMS);
    }
    EXPECT_EQ(census(), (std::vector<size_t>{1, 1, 2, 1, 0}));
    // Would fail if hiding an old window above had reached the new one.
    EXPECT_TRUE(window_info(d.window).visible);
    if (round != 1) tear_down(d);  // round 1's display goes with the reset
    stale.push_back(d);
  }
}

TEST_F(Lifetime, AHandleOfOneKindIsUnknownAsAnother) {
  const Display d = make_display(open_shown("w"), 8, 8);
  auto* const back_as_object = reinterpret_cast<IDirectDraw*>(d.back);
  auto* const clipper_as_surface = reinterpret_cast<IDirectDrawSurface*>(d.clipper);
  auto* const object_as_surface = reinterpret_cast<IDirectDrawSurface*>(d.dd);
  auto* const window_as_surface = reinterpret_cast<IDirectDrawSurface*>(d.window);
  auto* const primary_as_clipper = reinterpret_cast<IDirectDrawClipper*>(d.primary);
  auto* const object_as_window = reinterpret_cast<HWND>(d.dd);
  // The calls return reference counts, HRESULTs and BOOLs; intptr_t holds them all, so one table
  // can compare them.
  struct Case {
    const char* name;
    std::function<intptr_t()> call;
    intptr_t result;
  } cases[] = {
      {"a surface as an object", [&] { return intptr_t{back_as_object->Release()}; }, 0},
      {"a surface as an object, making a clipper",
       [&] {
         IDirectDrawClipper* c = nullptr;
         return intptr_t{back_as_object->CreateClipper(0, &c, nullptr)};
       },
       DDERR_INVALIDOBJECT},
      {"a clipper as a surface", [&] { return intptr_t{clipper_as_surface->Release()}; }, 0},
      {"an object as a surface", [&] { return intptr_t{object_as_surface->IsLost()}; },
       DDERR_INVALIDOBJECT},
      {"a window as a blit's source",
       [&] {
         return intptr_t{d.primary->Blt(nullptr, window_as_surface, nullptr, DDBLT_WAIT, nullptr)};
       },
       DDERR_INVALIDOBJECT},
      {"a primary as a clipper",
       [&] { return intptr_t{d.primary->SetClipper(primary_as_clipper)}; }, DDERR_INVALIDOBJECT},
      {"an object as a clipper's window",
       [&] { return intptr_t{d.clipper->SetHWnd(0, object_as_window)}; }, DDERR_INVALIDPARAMS},
      {"an object as a window", [&] { return intptr_t{DestroyWindow(object_as_window)}; }, FALSE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.call(), c.result);
  }
  // Nothing was released or changed: the teardown counts as ever.
  EXPECT_EQ(census(), (std::vector<size_t>{1, 1, 2, 1, 0}));
  // Counts alone would not show a damaged surface or clipper, so a full draw must still reach the
  // window: 64 pixels of 0x123456.
  fill(d.back, 0x123456);
  blit(d);
  int w = 0, h = 0;
  EXPECT_EQ(picture(d.window, &w, &h), Pixels(64, 0x123456));
  tear_down(d);
}

TEST_F(Lifetime, ANewWindowNeverShowsAnOldPicture) {
  // Both ways of ending a window must drop its picture; in the reset case the old display is never
  // released by hand.
  for (const bool reset : {false, true}) {
    SCOPED_TRACE(reset ? "after a reset" : "after DestroyWindow");
    const Display old = make_display(open_shown("old", 0, WS_POPUP, 10, 10, 8, 8), 8, 8);
    fill(old.back, 0xABCDEF);
    blit(old);
    if (reset) {
      SetUp();
    } else {
      tear_down(old);
    }
    // Starting at -1 shows that the query itself writes 0 for a window that is gone.
    int w = -1, h = -1;
    EXPECT_EQ(picture(old.window, &w, &h), Pixels{});
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    // The same place and size: only what is drawn into the new window shows.
    const Display d = make_display(open_shown("new", 0, WS_POPUP, 10, 10, 8, 8), 8, 8);
    // A shown window has no picture until the first blit into it.
    EXPECT_EQ(picture(d.window, &w, &h), Pixels{});
    EXPECT_EQ(w, 0);
    fill(d.back, 0x00FF00);
    // The whole back surface is squeezed into the left 4 of 8 columns. The right half must read 0;
    // 0xABCDEF there would be the old window's picture.
    const RECT left_half{10, 10, 14, 18};
    blit(d, &left_half);
    Pixels expected;
    for (int y = 0; y < 8; y++) {
      for (int x = 0; x < 8; x++) expected.push_back(x < 4 ? 0x00FF00 : 0);
    }
    EXPECT_EQ(picture(d.window, &w, &h), expected);
    tear_down(d);
  }
}

TEST_F(Lifetime, AReleasedOffscreenSurfacesLockStillCountsAFrame) {
  const Display before_reset = make_display(open_shown("w"), 4, 4);
  SetUp();
  const Display d = make_display(open_shown("w"), 4, 4);
  // Only the surfaces go; the window stays so that it can receive the key below.
  EXPECT_EQ(d.back->Release(), 0u);
  EXPECT_EQ(d.primary->Release(), 0u);
  pump();
  seen();
  sim_key(VK_ESCAPE, 0, 2);
  DDSURFACEDESC desc{};
  desc.dwSize = sizeof desc;
  // The cases run in order and frames_after is a running total. The two released back surfaces
  // each add a frame, giving 1 and then 2; the other handles are refused just the same but leave
  // the total at 2.
  struct Case {
    const char* name;
    IDirectDrawSurface* surface;
    uint64_t frames_after;
  } cases[] = {
      {"released", d.back, 1},
      {"released before the reset", before_reset.back, 2},
      {"a released primary", d.primary, 2},
      {"never given out", reinterpret_cast<IDirectDrawSurface*>(uintptr_t{0xBAD0}), 2},
      {"a window", reinterpret_cast<IDirectDrawSurface*>(d.window), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DDERR_INVALIDOBJECT);
    EXPECT_EQ(sim_frames(), c.frames_after);
  }
  // The descriptor is shared by all the cases, so one check shows that no refused Lock handed out
  // a pointer.
  EXPECT_EQ(desc.lpSurface, nullptr);
  // The frames counted bring the key scheduled after two.
  pump();
  // The key was set for two frames, which only the refused locks supplied, as nothing was blitted
  // in this test.
  EXPECT_EQ(seen(), (Lines{"w WM_KEYDOWN 0x1b", "w WM_CHAR 0x1b"}));
}

TEST_F(Lifetime, TwoThousandDisplaysLeaveTheModelHoldingNothingMore) {
  // A display that stays, so that what is held before is not nothing.
  const Display kept = make_display(open_shown("kept", 0, WS_POPUP, 400, 0, 16, 16), 16, 16);
  blit(kept);
  const std::vector<size_t> records = census();
  const size_t bytes = sim_pixel_bytes();
  // 2 * 16 * 16 * 4 = 2048 bytes; the primary adds none.
  EXPECT_EQ(bytes, 2u * 16 * 16 * 4);  // the back surface and the picture
  const size_t client_bytes = 320 * 240 * 4;
  for (int cycle = 0; cycle < 2000; cycle++) {
    const Display d = make_display(open_shown("w", 0, WS_POPUP, 0, 0, 320, 240), 320, 240);
    blit(d);
    if (cycle == 0) {
      // Measured after the blit, because the window's picture takes memory only then: 2 * 307200
      // bytes more than before.
      EXPECT_EQ(sim_pixel_bytes(), bytes + 2 * client_bytes);
    }
    tear_down(d);
    // Empties the message log, which would otherwise grow through all 2000 cycles.
    seen();
    // Stops at the first bad cycle, so that one leak is not reported thousands of times.
    if (HasFailure()) break;
  }
  EXPECT_EQ(census(), records);
  EXPECT_EQ(sim_pixel_bytes(), bytes);
  // The kept display was never torn down, so the zeros below show that a reset frees live records
  // as well.
  sim_reset();
  EXPECT_EQ(census(), (std::vector<size_t>{0, 0, 0, 0, 0}));
  EXPECT_EQ(sim_pixel_bytes(), 0u);
}
