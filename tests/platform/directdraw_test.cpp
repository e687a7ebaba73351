// DirectDraw objects: cooperative levels, modes and mode changes, surfaces,
// pixel formats, locking, and reference counts.
#include <cstring>

#include "fixture.h"

using namespace platform_test;

namespace {

// Copies the whole record into the vector behind context, so the tests can check its fields after
// the enumeration has ended.
HRESULT WINAPI collect_mode(LPDDSURFACEDESC desc, LPVOID context) {
  static_cast<std::vector<DDSURFACEDESC>*>(context)->push_back(*desc);
  return DDENUMRET_OK;
}

// Counts before it compares: the first call makes 1 and goes on, the second makes 2 and cancels. A
// count above 2 would mean that the cancel was ignored.
HRESULT WINAPI take_two_modes(LPDDSURFACEDESC, LPVOID context) {
  return ++*static_cast<int*>(context) < 2 ? DDENUMRET_OK : DDENUMRET_CANCEL;
}

// Gives an object with one reference, which belongs to the caller. A failure is only recorded,
// since ASSERT needs a function that returns void, so the caller would then go on with a null
// pointer.
IDirectDraw* new_object() {
  IDirectDraw* dd = nullptr;
  EXPECT_EQ(DirectDrawCreate(nullptr, &dd, nullptr), DD_OK);
  return dd;
}

// Takes the description by value because CreateSurface wants a pointer it may write through;
// callers can thus pass a temporary such as primary_desc().
IDirectDrawSurface* new_surface(IDirectDraw* dd, DDSURFACEDESC desc) {
  IDirectDrawSurface* s = nullptr;
  EXPECT_EQ(dd->CreateSurface(&desc, &s, nullptr), DD_OK);
  return s;
}

}  // namespace

using DirectDraw = Platform;

TEST_F(DirectDraw, TheExclusiveLevelIsForOneObjectAtATime) {
  const HWND p = open_fullscreen_popup("p");
  IDirectDraw* first = new_object();
  IDirectDraw* second = new_object();
  EXPECT_EQ(first->SetCooperativeLevel(p, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), DD_OK);
  // The level is taken even for the same window: it belongs to the object, not to the window.
  EXPECT_EQ(second->SetCooperativeLevel(p, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN),
            DDERR_EXCLUSIVEMODEALREADYSET);
  // The normal level is no rival to the exclusive one, so the second object gets it while the
  // first still holds the other.
  EXPECT_EQ(second->SetCooperativeLevel(p, DDSCL_NORMAL), DD_OK);
  // Exclusive needs a window and, below, the fullscreen flag as well. Both calls answer
  // DDERR_INVALIDPARAMS although the first object still holds the level, so bad arguments are
  // found before the conflict.
  EXPECT_EQ(second->SetCooperativeLevel(nullptr, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN),
            DDERR_INVALIDPARAMS);
  EXPECT_EQ(second->SetCooperativeLevel(p, DDSCL_EXCLUSIVE), DDERR_INVALIDPARAMS);
  // The last release gives up the exclusive level without a call to SetCooperativeLevel, and the
  // second object can take it at once.
  EXPECT_EQ(first->Release(), 0u);
  EXPECT_EQ(second->SetCooperativeLevel(p, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), DD_OK);
  IDirectDraw* unused = nullptr;
  EXPECT_EQ(DirectDrawCreate(nullptr, nullptr, nullptr), DDERR_INVALIDPARAMS);
  // The address serves only as a GUID pointer that is not null; such a pointer is refused and the
  // result stays null.
  EXPECT_EQ(DirectDrawCreate(reinterpret_cast<GUID*>(&unused), &unused, nullptr),
            DDERR_INVALIDDIRECTDRAWGUID);
  EXPECT_EQ(unused, nullptr);
}

TEST_F(DirectDraw, EnumerationDescribesEveryModeInFullAndStopsAtCancel) {
  // The pitch is the width times whole bytes per pixel, rounded up to a multiple of 4. At 15 bits
  // a pixel takes 2 bytes, so 320 gives 640; at 24 bits 634 x 3 = 1902 becomes 1904. The expected
  // table below runs in step with this one.
  const sim_mode modes[] = {
      {320, 240, 8}, {320, 240, 15}, {640, 480, 16}, {634, 480, 24}, {800, 600, 32}};
  sim_set_modes(modes, 5);
  struct Expected {
    LONG pitch;
    DWORD flags, bits, r, g, b;
  } expected[] = {
      {320, DDPF_PALETTEINDEXED8 | DDPF_RGB, 8, 0, 0, 0},
      {640, DDPF_RGB, 15, 0x7C00, 0x03E0, 0x001F},
      {1280, DDPF_RGB, 16, 0xF800, 0x07E0, 0x001F},
      {1904, DDPF_RGB, 24, 0xFF0000, 0xFF00, 0xFF},
      {3200, DDPF_RGB, 32, 0xFF0000, 0xFF00, 0xFF},
  };
  IDirectDraw* dd = new_object();
  std::vector<DDSURFACEDESC> seen_modes;
  EXPECT_EQ(dd->EnumDisplayModes(0, nullptr, &seen_modes, collect_mode), DD_OK);
  ASSERT_EQ(seen_modes.size(), 5u);
  for (size_t i = 0; i < 5; i++) {
    SCOPED_TRACE(i);
    const DDSURFACEDESC& d = seen_modes[i];
    EXPECT_EQ(d.dwSize, sizeof(DDSURFACEDESC));
    EXPECT_EQ(d.dwFlags, DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_PIXELFORMAT);
    EXPECT_EQ(d.dwWidth, modes[i].width);
    EXPECT_EQ(d.dwHeight, modes[i].height);
    EXPECT_EQ(d.lPitch, expected[i].pitch);
    EXPECT_EQ(d.ddpfPixelFormat.dwSize, sizeof(DDPIXELFORMAT));
    EXPECT_EQ(d.ddpfPixelFormat.dwFlags, expected[i].flags);
    EXPECT_EQ(d.ddpfPixelFormat.dwRGBBitCount, expected[i].bits);
    EXPECT_EQ(d.ddpfPixelFormat.dwRBitMask, expected[i].r);
    EXPECT_EQ(d.ddpfPixelFormat.dwGBitMask, expected[i].g);
    EXPECT_EQ(d.ddpfPixelFormat.dwBBitMask, expected[i].b);
  }
  // A cancel from the callback is not an error: the enumeration ends early and still returns
  // DD_OK.
  int calls = 0;
  EXPECT_EQ(dd->EnumDisplayModes(0, nullptr, &calls, take_two_modes), DD_OK);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(dd->EnumDisplayModes(0, nullptr, nullptr, nullptr), DDERR_INVALIDPARAMS);
}

TEST_F(DirectDraw, TheDefaultModesAreThreeSizesAtThreeDepths) {
  // The reset comes before the object is made, so that the list and the current mode checked below
  // are the ones sim_reset leaves.
  sim_reset();
  IDirectDraw* dd = new_object();
  std::vector<DDSURFACEDESC> modes;
  dd->EnumDisplayModes(0, nullptr, &modes, collect_mode);
  Lines listed;
  for (const DDSURFACEDESC& d : modes) {
    listed.push_back(std::to_string(d.dwWidth) + "x" + std::to_string(d.dwHeight) + "x" +
                     std::to_string(d.ddpfPixelFormat.dwRGBBitCount));
  }
  // As the real platform lists them: every size at 32 bits, then at 16, then at 8.
  EXPECT_EQ(listed, (Lines{"320x240x32", "640x480x32", "800x600x32", "320x240x16", "640x480x16",
                           "800x600x16", "320x240x8", "640x480x8", "800x600x8"}));
  const sim_mode now = sim_current_mode();
  EXPECT_EQ(now.width, 640u);
  EXPECT_EQ(now.height, 480u);
  EXPECT_EQ(now.bits, 32u);
}

// A real desktop offers more modes than a short list: 60 under Wine on a
// 1920 x 1080 desktop; every one is listed, in order, and can be set.
TEST_F(DirectDraw, ALongModeListIsListedWholeAndItsLastModeCanBeSet) {
  // Makes 90 modes, 30 sizes at each of three depths, in the order they must come back. No two are
  // alike, so one that is missing or out of place shows at its index. The last is 784x472 at 8
  // bits.
  std::vector<sim_mode> many;
  for (uint32_t bits : {32u, 16u, 8u}) {
    for (uint32_t i = 0; i < 30; i++) many.push_back({320 + 16 * i, 240 + 8 * i, bits});
  }
  sim_set_modes(many.data(), many.size());
  IDirectDraw* dd = new_object();
  std::vector<DDSURFACEDESC> modes;
  EXPECT_EQ(dd->EnumDisplayModes(0, nullptr, &modes, collect_mode), DD_OK);
  ASSERT_EQ(modes.size(), many.size());
  for (size_t i = 0; i < modes.size(); i++) {
    EXPECT_EQ(modes[i].dwWidth, many[i].width) << i;
    EXPECT_EQ(modes[i].dwHeight, many[i].height) << i;
    EXPECT_EQ(modes[i].ddpfPixelFormat.dwRGBBitCount, many[i].bits) << i;
  }
  const HWND p = open_fullscreen_popup("p");
  // The result is not checked here: had the level been refused, SetDisplayMode would answer
  // DDERR_NOEXCLUSIVEMODE on the next line.
  dd->SetCooperativeLevel(p, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN);
  EXPECT_EQ(dd->SetDisplayMode(many.back().width, many.back().height, 8), DD_OK);
  EXPECT_EQ(sim_current_mode().width, many.back().width);
}

TEST_F(DirectDraw, SetDisplayModeNeedsTheExclusiveLevelAndAnEnumeratedMode) {
  const HWND p = open_fullscreen_popup("p");
  IDirectDraw* dd = new_object();
  // No level at all and the normal level are refused with the same result, and that before the
  // exclusive level is ever asked for.
  EXPECT_EQ(dd->SetDisplayMode(320, 240, 32), DDERR_NOEXCLUSIVEMODE);
  dd->SetCooperativeLevel(p, DDSCL_NORMAL);
  EXPECT_EQ(dd->SetDisplayMode(320, 240, 32), DDERR_NOEXCLUSIVEMODE);
  dd->SetCooperativeLevel(p, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN);
  // Size and depth must match one listed mode together: 1024x768 is not listed, and 320x240 is,
  // but not at 15 bits. Neither refusal touches the current mode.
  EXPECT_EQ(dd->SetDisplayMode(1024, 768, 32), DDERR_INVALIDMODE);
  EXPECT_EQ(dd->SetDisplayMode(320, 240, 15), DDERR_INVALIDMODE);
  EXPECT_EQ(sim_current_mode().width, 640u);
  EXPECT_EQ(dd->SetDisplayMode(320, 240, 16), DD_OK);
  // A second change on top of the first. The mode to go back to is still the 640x480x32 from
  // before both, not the 320x240x16 between them.
  EXPECT_EQ(dd->SetDisplayMode(800, 600, 8), DD_OK);
  EXPECT_EQ(sim_current_mode().bits, 8u);
  // Leaving the exclusive level gives back the mode from before the first change.
  EXPECT_EQ(dd->SetCooperativeLevel(p, DDSCL_NORMAL), DD_OK);
  EXPECT_EQ(sim_current_mode().width, 640u);
  EXPECT_EQ(sim_current_mode().bits, 32u);
  // The mode was already given back, so the release has nothing more to undo.
  EXPECT_EQ(dd->Release(), 0u);
  EXPECT_EQ(sim_current_mode().width, 640u);
}

TEST_F(DirectDraw, AModeChangeLosesSurfacesAndReleasingTheExclusiveObjectGivesTheModeBack) {
  const HWND a = open_shown("a");
  const Display windowed = make_display(a, 320, 240);
  // As large as the screen but not topmost. It shows that a window's size alone does not make it
  // follow a mode change: its right edge is still 640 after the change below.
  const HWND other = open_shown("other", 0, WS_POPUP, 0, 0, 640, 480);  // not topmost
  const HWND p = open_fullscreen_popup("p");
  IDirectDraw* dd = new_object();
  ASSERT_EQ(dd->SetCooperativeLevel(p, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), DD_OK);
  pump();
  seen();

  // The WM_SIZE is seen before any pump, so it is sent from inside SetDisplayMode. The paints are
  // only delivered by the pump further down.
  ASSERT_EQ(dd->SetDisplayMode(320, 240, 16), DD_OK);
  EXPECT_EQ(seen(), (Lines{"p WM_SIZE 320x240"}));
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 320);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 240);
  EXPECT_EQ(window_info(p).rect.right, 320);
  EXPECT_EQ(window_info(other).rect.right, 640);
  // The loss reaches surfaces of another object too: these belong to the windowed display, which
  // did not change the mode.
  EXPECT_EQ(windowed.primary->IsLost(), DDERR_SURFACELOST);
  EXPECT_EQ(windowed.back->IsLost(), DDERR_SURFACELOST);
  // A surface can only be restored in the mode it was made in. This one dates from 640x480x32, so
  // Restore fails until that mode is back and succeeds at the end of the test.
  EXPECT_EQ(windowed.back->Restore(), DDERR_WRONGMODE);
  pump();
  EXPECT_EQ(seen(), (Lines{"p WM_PAINT", "other WM_PAINT", "a WM_PAINT"}));

  // The fullscreen objects, made in the new mode, and the library's teardown.
  DDSURFACEDESC desc = primary_desc();
  IDirectDrawSurface* primary = new_surface(dd, desc);
  IDirectDrawClipper* clipper = nullptr;
  ASSERT_EQ(dd->CreateClipper(0, &clipper, nullptr), DD_OK);
  ASSERT_EQ(clipper->SetHWnd(0, p), DD_OK);
  ASSERT_EQ(primary->SetClipper(clipper), DD_OK);
  IDirectDrawSurface* back = new_surface(dd, offscreen_desc(320, 240));
  DDPIXELFORMAT format{};
  format.dwSize = sizeof format;
  ASSERT_EQ(back->GetPixelFormat(&format), DD_OK);
  // The new surface takes the depth of the mode that stands now, not that of the desktop.
  EXPECT_EQ(format.dwRGBBitCount, 16u);
  // One reference is left, the one the primary took in SetClipper; the primary's release drops it.
  // The object goes last, and its release is what gives the mode back.
  EXPECT_EQ(clipper->Release(), 1u);
  EXPECT_EQ(back->Release(), 0u);
  EXPECT_EQ(primary->Release(), 0u);
  EXPECT_EQ(dd->Release(), 0u);

  // Again sent without a pump, this time from inside the final Release.
  EXPECT_EQ(seen(), (Lines{"p WM_SIZE 640x480"}));
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 640);
  EXPECT_EQ(sim_current_mode().bits, 32u);
  EXPECT_EQ(window_info(p).rect.bottom, 480);
  // The old mode's return does not revive a surface by itself: it stays lost until Restore is
  // called.
  EXPECT_EQ(windowed.back->IsLost(), DDERR_SURFACELOST);
  EXPECT_EQ(windowed.back->Restore(), DD_OK);
  EXPECT_EQ(windowed.back->IsLost(), DD_OK);
  pump();
  EXPECT_EQ(seen(), (Lines{"p WM_PAINT", "other WM_PAINT", "a WM_PAINT"}));
}

TEST_F(DirectDraw, ChangeDisplaySettingsWithNoModeGivesBackTheModeThatStoodBefore) {
  const HWND p = open_fullscreen_popup("p");
  EXPECT_EQ(ChangeDisplaySettingsA(nullptr, 0), DISP_CHANGE_SUCCESSFUL);  // no mode was set
  EXPECT_EQ(sim_current_mode().width, 640u);
  const Display full = make_display(p, 320, 240, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN);
  ASSERT_EQ(full.dd->SetDisplayMode(320, 240, 16), DD_OK);
  pump();
  seen();

  // A refused call leaves the program's mode standing, so the next line still finds 320.
  EXPECT_EQ(ChangeDisplaySettingsA(nullptr, 1), DISP_CHANGE_BADPARAM);  // flags are not modelled
  EXPECT_EQ(sim_current_mode().width, 320u);
  // Undoes a mode that was set through DirectDraw, although the object that set it is alive and
  // still exclusive. Surfaces are lost as in any other mode change.
  EXPECT_EQ(ChangeDisplaySettingsA(nullptr, 0), DISP_CHANGE_SUCCESSFUL);
  EXPECT_EQ(seen(), (Lines{"p WM_SIZE 640x480"}));  // a mode change
  EXPECT_EQ(sim_current_mode().width, 640u);
  EXPECT_EQ(sim_current_mode().bits, 32u);
  EXPECT_EQ(full.back->IsLost(), DDERR_SURFACELOST);
  EXPECT_EQ(sim_take_census().exclusive, 1);  // the object keeps its level
  // Its release gives the same mode once more.
  full.clipper->Release();
  // Everything the object made is released before the object itself, so that its own release is
  // the last step and the mode is read after it.
  full.back->Release();
  full.primary->Release();
  EXPECT_EQ(full.dd->Release(), 0u);
  EXPECT_EQ(sim_current_mode().width, 640u);
}

TEST_F(DirectDraw, SurfaceCreationRefusesBadDescriptionsWithARealResult) {
  const HWND a = open_shown("a");
  IDirectDraw* dd = new_object();
  IDirectDrawSurface* s = nullptr;
  DDSURFACEDESC desc = offscreen_desc(4, 4);
  // The description is a good one; what fails is the order of calls, since a surface needs a
  // cooperative level first.
  EXPECT_EQ(dd->CreateSurface(&desc, &s, nullptr), DDERR_NOCOOPERATIVELEVELSET);
  dd->SetCooperativeLevel(a, DDSCL_NORMAL);
  // Starts from a description that would be accepted and lets spoil break a single field, so the
  // result can be put down to that field. Only lambdas without captures fit the function pointer.
  const auto offscreen = [](DWORD w, DWORD h, void (*spoil)(DDSURFACEDESC&) = nullptr) {
    DDSURFACEDESC d = offscreen_desc(w, h);
    if (spoil) spoil(d);
    return d;
  };
  // A primary takes its size from the screen, so giving one is an error. The large sizes test the
  // arithmetic at 4 bytes a pixel: 0x10000 x 0x40000 x 4 is 2^36 bytes, whose low 32 bits are 0,
  // so a 32-bit product would pass for an empty surface. The last case does not fit in 64 bits
  // either.
  struct Case {
    const char* name;
    DDSURFACEDESC desc;
    HRESULT result;
  } cases[] = {
      {"the 32-bit record size", offscreen(4, 4, [](DDSURFACEDESC& d) { d.dwSize = 108; }),
       DDERR_INVALIDPARAMS},
      {"no caps flag", offscreen(4, 4, [](DDSURFACEDESC& d) { d.dwFlags &= ~DDSD_CAPS; }),
       DDERR_INVALIDCAPS},
      {"no caps", offscreen(4, 4, [](DDSURFACEDESC& d) { d.ddsCaps.dwCaps = 0; }),
       DDERR_INVALIDCAPS},
      {"no width given", offscreen(4, 4, [](DDSURFACEDESC& d) { d.dwFlags &= ~DDSD_WIDTH; }),
       DDERR_INVALIDPARAMS},
      {"a primary with a size",
       offscreen(4, 4, [](DDSURFACEDESC& d) { d.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE; }),
       DDERR_INVALIDPARAMS},
      {"0 wide", offscreen(0, 4), DDERR_INVALIDPARAMS},
      {"0 high", offscreen(4, 0), DDERR_INVALIDPARAMS},
      {"16 GiB", offscreen(65536, 65536), DDERR_OUTOFMEMORY},
      {"64 GiB, 0 in 32 bits", offscreen(0x10000, 0x40000), DDERR_OUTOFMEMORY},
      {"the largest sizes", offscreen(0xFFFFFFFF, 0xFFFFFFFF), DDERR_OUTOFMEMORY},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(dd->CreateSurface(&c.desc, &s, nullptr), c.result);
    // s is shared by all cases and must still be null after each, so a refused call hands out no
    // surface.
    EXPECT_EQ(s, nullptr);
  }
  EXPECT_EQ(dd->CreateSurface(nullptr, &s, nullptr), DDERR_INVALIDPARAMS);
  // 4096 x 4096 x 4 bytes is exactly 64 MiB, so the limit itself is still allowed.
  desc = offscreen_desc(4096, 4096);  // 64 MiB, the largest surface
  EXPECT_EQ(dd->CreateSurface(&desc, &s, nullptr), DD_OK);
}

TEST_F(DirectDraw, EachObjectHasOnePrimary) {
  const HWND a = open_shown("a");
  IDirectDraw* first = new_object();
  IDirectDraw* second = new_object();
  first->SetCooperativeLevel(a, DDSCL_NORMAL);
  second->SetCooperativeLevel(a, DDSCL_NORMAL);
  IDirectDrawSurface* primary = new_surface(first, primary_desc());
  IDirectDrawSurface* again = nullptr;
  DDSURFACEDESC desc = primary_desc();
  // The limit is counted per object: the second object gets a primary of its own while the first
  // has one.
  EXPECT_EQ(first->CreateSurface(&desc, &again, nullptr), DDERR_PRIMARYSURFACEALREADYEXISTS);
  EXPECT_NE(new_surface(second, primary_desc()), nullptr);
  EXPECT_EQ(primary->Release(), 0u);
  EXPECT_EQ(first->CreateSurface(&desc, &again, nullptr), DD_OK);
  // The new primary does not reuse the address of the released one, so an old pointer cannot come
  // to mean the new surface.
  EXPECT_NE(again, primary);
}

TEST_F(DirectDraw, PixelFormatFollowsTheScreen) {
  // The masks follow the layout of the depth: 5-5-5 at 15 bits, 5-6-5 at 16 and one byte per
  // colour at 24 and 32. At 8 bits a pixel is a palette index, so the masks are 0.
  struct Case {
    DWORD bits, flags, r, g, b;
  } cases[] = {
      {8, DDPF_PALETTEINDEXED8 | DDPF_RGB, 0, 0, 0}, {15, DDPF_RGB, 0x7C00, 0x03E0, 0x001F},
      {16, DDPF_RGB, 0xF800, 0x07E0, 0x001F},        {24, DDPF_RGB, 0xFF0000, 0xFF00, 0xFF},
      {32, DDPF_RGB, 0xFF0000, 0xFF00, 0xFF},
  };
  const HWND a = open_shown("a");
  IDirectDraw* dd = new_object();
  dd->SetCooperativeLevel(a, DDSCL_NORMAL);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bits);
    // The screen must change before the surface is made, because the surface gets its format from
    // it. The same object serves at every depth.
    sim_set_screen(640, 480, c.bits);
    IDirectDrawSurface* back = new_surface(dd, offscreen_desc(8, 8));
    DDPIXELFORMAT f{};
    f.dwSize = sizeof f;
    ASSERT_EQ(back->GetPixelFormat(&f), DD_OK);
    EXPECT_EQ(f.dwFlags, c.flags);
    EXPECT_EQ(f.dwRGBBitCount, c.bits);
    EXPECT_EQ(f.dwRBitMask, c.r);
    EXPECT_EQ(f.dwGBitMask, c.g);
    EXPECT_EQ(f.dwBBitMask, c.b);
    // The caller must fill in dwSize before the call; with 0 the request is refused although the
    // surface is fine.
    f.dwSize = 0;
    EXPECT_EQ(back->GetPixelFormat(&f), DDERR_INVALIDPARAMS);
  }
}

TEST_F(DirectDraw, LockGivesTheMemoryWithTheRowRoundedUpToTheAlignment) {
  // The pitch is width times bytes per pixel, rounded up to the alignment. 3 pixels at 24 bits are
  // 9 bytes: 12 when aligned to 4, 16 when aligned to 16. 100 pixels at 15 bits are 200 bytes, so
  // 256. With alignment 1 nothing is added, and 5 stays 5.
  struct Case {
    DWORD width, bits;
    uint32_t alignment;
    LONG pitch;
  } cases[] = {
      {3, 32, 4, 12}, {3, 16, 4, 8},   {3, 15, 4, 8},       {3, 24, 4, 12},     {5, 8, 4, 8},
      {5, 8, 1, 5},   {3, 24, 16, 16}, {100, 15, 256, 256}, {320, 32, 4, 1280},
  };
  const HWND a = open_shown("a");
  IDirectDraw* dd = new_object();
  dd->SetCooperativeLevel(a, DDSCL_NORMAL);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " at " + std::to_string(c.bits) + " bits, aligned to " +
                 std::to_string(c.alignment));
    sim_set_screen(640, 480, c.bits);
    // Set before the surface is made, so that its rows are laid out with this alignment.
    sim_set_pitch_alignment(c.alignment);
    IDirectDrawSurface* back = new_surface(dd, offscreen_desc(c.width, 3));
    DDSURFACEDESC desc{};
    desc.dwSize = sizeof desc;
    ASSERT_EQ(back->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
    EXPECT_EQ(desc.lPitch, c.pitch);
    EXPECT_EQ(desc.dwWidth, c.width);
    EXPECT_EQ(desc.dwHeight, 3u);
    EXPECT_EQ(desc.ddpfPixelFormat.dwRGBBitCount, c.bits);
    ASSERT_NE(desc.lpSurface, nullptr);
    // Fills whole rows including the bytes that pad them, so the memory must hold pitch x height
    // bytes and not just width x height pixels.
    std::memset(desc.lpSurface, 0xAB, static_cast<size_t>(desc.lPitch) * 3);  // all of it is ours
    EXPECT_EQ(back->Unlock(desc.lpSurface), DD_OK);
    // One Unlock ended the lock, so a second has nothing to end and says so.
    EXPECT_EQ(back->Unlock(nullptr), DDERR_NOTLOCKED);
  }
}

TEST_F(DirectDraw, AFailedLockWritesNothingAndSendsNothing) {
  const Display d = make_display(open_shown("a"), 8, 8);
  pump();
  seen();
  // A record with a valid dwSize and 0x5A in every other byte. Each failed Lock gets a copy, and
  // comparing it with the pattern afterwards shows a write to any field.
  DDSURFACEDESC pattern;
  std::memset(&pattern, 0x5A, sizeof pattern);
  pattern.dwSize = sizeof pattern;
  DDSURFACEDESC locked{};
  locked.dwSize = sizeof locked;
  ASSERT_EQ(d.back->Lock(nullptr, &locked, DDLOCK_WAIT, nullptr), DD_OK);
  DDSURFACEDESC desc = pattern;
  // A surface has one lock at a time. The first must be ended before the surface is lost below, so
  // that the next failure is due to the loss alone.
  EXPECT_EQ(d.back->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DDERR_SURFACEBUSY);
  EXPECT_EQ(std::memcmp(&desc, &pattern, sizeof desc), 0);
  EXPECT_EQ(d.back->Unlock(locked.lpSurface), DD_OK);
  sim_lose_surfaces();
  EXPECT_EQ(d.back->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DDERR_SURFACELOST);
  EXPECT_EQ(std::memcmp(&desc, &pattern, sizeof desc), 0);
  EXPECT_EQ(d.back->Restore(), DD_OK);
  // A wrong record size is refused even though the surface is restored and could be locked. The
  // record is then set back to the pattern for the last case.
  desc.dwSize = 108;
  EXPECT_EQ(d.back->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DDERR_INVALIDPARAMS);
  desc = pattern;
  // Neither lost nor locked: a primary is refused for what it is.
  EXPECT_EQ(d.primary->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DDERR_CANTLOCKSURFACE);
  EXPECT_EQ(std::memcmp(&desc, &pattern, sizeof desc), 0);
  EXPECT_EQ(seen(), Lines{});
}

TEST_F(DirectDraw, TheLibrarysTeardownReleasesWithPredictableCounts) {
  const Display d = make_display(open_shown("a"), 320, 240);
  EXPECT_EQ(d.clipper->Release(), 1u);  // the primary holds it
  EXPECT_EQ(d.back->Release(), 0u);
  EXPECT_EQ(d.primary->Release(), 0u);  // and lets it go
  EXPECT_EQ(d.dd->Release(), 0u);
  // Released objects are gone: every call through their pointers fails cleanly.
  DDSURFACEDESC desc = offscreen_desc(4, 4);
  // Both start as null and are checked at the end, so the creating calls on a released object must
  // leave them alone.
  IDirectDrawSurface* s = nullptr;
  IDirectDrawClipper* c = nullptr;
  EXPECT_EQ(d.clipper->SetHWnd(0, d.window), DDERR_INVALIDOBJECT);
  // Release returns a count, not a result, so for an object that is gone it gives 0 where the
  // other calls give DDERR_INVALIDOBJECT.
  EXPECT_EQ(d.clipper->Release(), 0u);
  EXPECT_EQ(d.back->IsLost(), DDERR_INVALIDOBJECT);
  EXPECT_EQ(d.back->Restore(), DDERR_INVALIDOBJECT);
  EXPECT_EQ(d.back->Lock(nullptr, &desc, 0, nullptr), DDERR_INVALIDOBJECT);
  EXPECT_EQ(d.back->Unlock(nullptr), DDERR_INVALIDOBJECT);
  EXPECT_EQ(d.back->Release(), 0u);
  EXPECT_EQ(d.primary->SetClipper(nullptr), DDERR_INVALIDOBJECT);
  EXPECT_EQ(d.primary->Blt(nullptr, d.back, nullptr, DDBLT_WAIT, nullptr), DDERR_INVALIDOBJECT);
  EXPECT_EQ(d.dd->SetCooperativeLevel(d.window, DDSCL_NORMAL), DDERR_INVALIDOBJECT);
  EXPECT_EQ(d.dd->CreateSurface(&desc, &s, nullptr), DDERR_INVALIDOBJECT);
  EXPECT_EQ(d.dd->CreateClipper(0, &c, nullptr), DDERR_INVALIDOBJECT);
  EXPECT_EQ(d.dd->WaitForVerticalBlank(DDWAITVB_BLOCKBEGIN, nullptr), DDERR_INVALIDOBJECT);
  EXPECT_EQ(d.dd->SetDisplayMode(640, 480, 32), DDERR_INVALIDOBJECT);
  EXPECT_EQ(d.dd->Release(), 0u);
  EXPECT_EQ(s, nullptr);
  EXPECT_EQ(c, nullptr);
}

TEST_F(DirectDraw, ReleasingAnObjectReleasesTheSurfacesAndClippersItMade) {
  const Display d = make_display(open_shown("a"), 8, 8);
  // The count is 0 although two surfaces and a clipper are still out: they hold no reference to
  // the object that made them, so they cannot keep it alive.
  EXPECT_EQ(d.dd->Release(), 0u);
  DDPIXELFORMAT f{};
  f.dwSize = sizeof f;
  EXPECT_EQ(d.back->GetPixelFormat(&f), DDERR_INVALIDOBJECT);
  EXPECT_EQ(d.primary->IsLost(), DDERR_INVALIDOBJECT);
  EXPECT_EQ(d.clipper->SetHWnd(0, d.window), DDERR_INVALIDOBJECT);
  EXPECT_EQ(d.back->Release(), 0u);
}

TEST_F(DirectDraw, APrimaryHoldsAReferenceToItsClipper) {
  const HWND a = open_shown("a");
  IDirectDraw* first = new_object();
  IDirectDraw* second = new_object();
  first->SetCooperativeLevel(a, DDSCL_NORMAL);
  second->SetCooperativeLevel(a, DDSCL_NORMAL);
  IDirectDrawSurface* p1 = new_surface(first, primary_desc());
  IDirectDrawSurface* p2 = new_surface(second, primary_desc());
  IDirectDrawSurface* back = new_surface(first, offscreen_desc(4, 4));
  IDirectDrawClipper* clipper = nullptr;
  ASSERT_EQ(first->CreateClipper(0, &clipper, nullptr), DD_OK);
  // Only a primary takes a clipper. The refused call adds no reference, or the count below would
  // be one higher.
  EXPECT_EQ(back->SetClipper(clipper), DDERR_INVALIDSURFACETYPE);
  EXPECT_EQ(p1->SetClipper(clipper), DD_OK);
  EXPECT_EQ(p1->SetClipper(clipper), DD_OK);  // already held: no second reference
  // A clipper may serve the primary of an object that did not make it.
  EXPECT_EQ(p2->SetClipper(clipper), DD_OK);
  // Three references stood: the creator's, p1's and p2's. This drops the creator's, and from here
  // on the primaries alone keep the clipper alive.
  EXPECT_EQ(clipper->Release(), 2u);
  EXPECT_EQ(p1->SetClipper(nullptr), DD_OK);  // lets it go
  EXPECT_EQ(clipper->SetHWnd(0, a), DD_OK);
  // p1 let go above, so p2 held the last reference and its release ends the clipper. Both calls
  // that follow find it gone.
  EXPECT_EQ(p2->Release(), 0u);
  EXPECT_EQ(clipper->SetHWnd(0, a), DDERR_INVALIDOBJECT);
  EXPECT_EQ(p1->SetClipper(clipper), DDERR_INVALIDOBJECT);
}

// The wait moves sim's clock on to where the next refresh begins (60 a
// second: refresh n at the first microsecond at or after n / 60 s); only
// the wait for a refresh's beginning, with no event, is modelled.
TEST_F(DirectDraw, WaitForVerticalBlankWaitsForTheNextRefresh) {
  IDirectDraw* dd = new_object();
  LARGE_INTEGER now{};
  // The cases must stay in rising order, since the clock only moves forward and each starts where
  // the last one ended. Refresh 1 falls at 16666.67 and so begins at 16667, refresh 2 at 33334,
  // refresh 3 at 50000. Starting exactly on refresh 2 waits for refresh 3, not for no time at all.
  const struct Case {
    const char* name;
    uint64_t from;  // the clock moved on to this first
    int64_t want;
  } cases[] = {
      {"at 0", 0, 16667},
      {"just before refresh 2", 33333, 33334},
      {"at refresh 2's beginning", 33334, 50000},
      {"far on", 1000000000007, 1000000016667},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QueryPerformanceCounter(&now);
    // The difference is unsigned, so from must not lie before the present time, or it would wrap
    // to a huge step. In the second case the clock stands at 16667 and moves on by 16666 to 33333.
    sim_advance_clock(c.from - static_cast<uint64_t>(now.QuadPart));
    EXPECT_EQ(dd->WaitForVerticalBlank(DDWAITVB_BLOCKBEGIN, nullptr), DD_OK);
    QueryPerformanceCounter(&now);
    EXPECT_EQ(now.QuadPart, c.want);
  }
  // Gives only an address that is not null, to stand in the place of an event.
  int event = 0;
  EXPECT_EQ(dd->WaitForVerticalBlank(0, nullptr), DDERR_INVALIDPARAMS);
  EXPECT_EQ(dd->WaitForVerticalBlank(DDWAITVB_BLOCKBEGIN, &event), DDERR_INVALIDPARAMS);
  QueryPerformanceCounter(&now);
  EXPECT_EQ(now.QuadPart, 1000000016667);  // refused: no wait
  EXPECT_EQ(dd->Release(), 0u);
}
