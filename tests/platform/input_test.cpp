// Input from the sim host: where keys go, when scheduled input arrives,
// activation, moves and exposure from outside; reset and the process end.
#include <unistd.h>

#include <cstdlib>

#include "fixture.h"

using namespace platform_test;

using Input = Platform;

TEST_F(Input, KeysGoToTheFocusWindowElseTheActiveElseTheTopmost) {
  const HWND a = open_shown("a");
  open("p", WS_EX_TOPMOST, WS_POPUP, 0, 0, 640, 480);  // topmost, never shown nor active
  pump();
  seen();
  sim_key('1', 0, SIM_NOW);
  pump();
  EXPECT_EQ(seen(), (Lines{"a WM_KEYDOWN 0x31", "a WM_CHAR 0x31"}));
  SetFocus(nullptr);
  seen();
  sim_key('2', 0, SIM_NOW);
  pump();
  EXPECT_EQ(seen(), (Lines{"a WM_KEYDOWN 0x32", "a WM_CHAR 0x32"}));
  sim_activate(a, WA_INACTIVE, 0, SIM_NOW);
  sim_key('3', 0, SIM_NOW);
  pump();
  EXPECT_EQ(seen(), (Lines{"a WM_ACTIVATE 0x0 -", "p WM_KEYDOWN 0x33", "p WM_CHAR 0x33"}));
}

TEST_F(Input, InputAfterFramesArrivesOnceThatManyLocksWereAttempted) {
  const Display d = make_display(open_shown("a"), 4, 4);
  pump();
  seen();
  sim_key(VK_ESCAPE, 0, 3);
  DDSURFACEDESC desc{};
  desc.dwSize = sizeof desc;
  ASSERT_EQ(d.back->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
  d.back->Unlock(nullptr);
  pump();
  sim_fail("IDirectDrawSurface::Lock", 1, DDERR_GENERIC);
  EXPECT_EQ(d.back->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DDERR_GENERIC);
  EXPECT_EQ(d.primary->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DDERR_CANTLOCKSURFACE);
  pump();
  EXPECT_EQ(sim_frames(), 2u);
  EXPECT_EQ(seen(), Lines{});
  sim_lose_surfaces();
  EXPECT_EQ(d.back->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DDERR_SURFACELOST);
  EXPECT_EQ(seen(), Lines{});  // due now, delivered at the next pump
  pump();
  EXPECT_EQ(seen(), (Lines{"a WM_KEYDOWN 0x1b", "a WM_CHAR 0x1b"}));
  EXPECT_EQ(sim_frames(), 3u);
}

TEST_F(Input, ActivationFromOutsideIsSentInsideThePeekThatDeliversIt) {
  const HWND a = open_shown("a");
  open_shown("b");
  pump();
  seen();
  sim_activate(a, WA_CLICKACTIVE, 0, SIM_NOW);
  EXPECT_EQ(seen(), Lines{});
  MSG m;
  EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(seen(), (Lines{"b WM_ACTIVATE 0x0 a", "a WM_ACTIVATE 0x2 b", "b WM_KILLFOCUS a",
                           "a WM_SETFOCUS b"}));
  sim_activate(a, WA_INACTIVE, 1, SIM_NOW);
  sim_activate(a, WA_ACTIVE, 1, SIM_NOW);  // minimised: no focus
  pump();
  EXPECT_EQ(seen(),
            (Lines{"a WM_ACTIVATE 0x10000 -", "a WM_KILLFOCUS -", "a WM_ACTIVATE 0x10001 -"}));
}

TEST_F(Input, AMoveOrResizeBySizeAndMoveMessagesAndAPaint) {
  const HWND a = open_shown("a");
  pump();
  seen();
  sim_move(a, 100, 50, 200, 100, SIM_NOW);
  pump();
  EXPECT_EQ(seen(), (Lines{"a WM_SIZE 190x70", "a WM_MOVE 105,75", "a WM_PAINT"}));
  EXPECT_EQ(client_on_screen(a).right, 295);
  sim_move(a, 100, 50, 0, 0, SIM_NOW);  // minimised: nothing to paint
  sim_expose(a, SIM_NOW);
  pump();
  EXPECT_EQ(seen(), (Lines{"a WM_SIZE 0x0"}));
  sim_move(a, 100, 50, 200, 100, SIM_NOW);
  pump();
  EXPECT_EQ(seen(), (Lines{"a WM_SIZE 190x70", "a WM_PAINT"}));
  sim_expose(a, SIM_NOW);
  pump();
  EXPECT_EQ(seen(), (Lines{"a WM_PAINT"}));
}

TEST_F(Input, ResetGivesAFreshPlatformWithoutCallingAProcedure) {
  const HWND a = open_shown("a");
  const HWND p = open_fullscreen_popup("p");
  const Display d = make_display(p, 320, 240, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN);
  d.dd->SetDisplayMode(320, 240, 16);
  ShowCursor(FALSE);
  sim_set_pitch_alignment(64);
  sim_fail("GetSystemMetrics", 1, 0);
  sim_key(VK_SPACE, 0, SIM_NOW);
  seen();
  sim_reset();
  EXPECT_EQ(seen(), Lines{});
  EXPECT_EQ(sim_call_count(), 0u);
  EXPECT_EQ(sim_windows(nullptr, 0), 0u);
  EXPECT_FALSE(ShowWindow(a, SW_SHOW));
  EXPECT_EQ(d.dd->Release(), 0u);
  EXPECT_EQ(d.back->IsLost(), DDERR_INVALIDOBJECT);
  EXPECT_EQ(sim_cursor_count(), 0);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 640);
  EXPECT_EQ(sim_current_mode().bits, 32u);
  EXPECT_EQ(sim_frames(), 0u);
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "recording";
  EXPECT_NE(RegisterClassExA(&wc), 0);
  const HWND again = CreateWindowExA(0, "recording", "new", WS_POPUP, 0, 0, 9, 9, nullptr, nullptr,
                                     nullptr, nullptr);
  EXPECT_NE(again, a);
  EXPECT_NE(again, p);
  IDirectDraw* dd = nullptr;
  ASSERT_EQ(DirectDrawCreate(nullptr, &dd, nullptr), DD_OK);
  EXPECT_NE(dd, d.dd);
  dd->SetCooperativeLevel(again, DDSCL_NORMAL);
  IDirectDrawSurface* back = nullptr;
  DDSURFACEDESC desc = offscreen_desc(3, 1);
  ASSERT_EQ(dd->CreateSurface(&desc, &back, nullptr), DD_OK);
  DDSURFACEDESC locked{};
  locked.dwSize = sizeof locked;
  ASSERT_EQ(back->Lock(nullptr, &locked, 0, nullptr), DD_OK);
  EXPECT_EQ(locked.lPitch, 12);
  MSG m;
  EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));  // the key went with the reset
}

using InputDeathTest = Platform;

TEST_F(InputDeathTest, TheProcessEndGivesEverythingBackWithoutCallingAProcedure) {
  EXPECT_EXIT(
      {
        const HWND a = open_shown("a");
        const HWND p = open_fullscreen_popup("p");
        make_display(a, 320, 240);
        const Display full = make_display(p, 320, 240, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN);
        full.dd->SetDisplayMode(320, 240, 16);
        answer_with([](HWND, UINT, WPARAM, LPARAM) -> std::optional<LRESULT> { _exit(3); });
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(InputDeathTest, MisuseOfTheControlApiEndsTheTestWithAMessage) {
  const std::vector<sim_mode> too_many(1025, sim_mode{640, 480, 32});
  const sim_mode odd_bits = {640, 480, 12};
  struct Case {
    const char* name;
    void (*misuse)();
    const char* message;
  } cases[] = {
      {"bits", [] { sim_set_screen(640, 480, 12); }, "bits must be 8, 15, 16, 24 or 32"},
      {"size", [] { sim_set_screen(0, 480, 32); }, "width and height must be 1 to 65535"},
      {"alignment", [] { sim_set_pitch_alignment(0); }, "alignment must be 1 to 4096"},
      {"nth", [] { sim_fail("ShowCursor", 0, 0); }, "counts calls from 1"},
      {"state", [] { sim_activate(nullptr, 3, 0, SIM_NOW); }, "activation state must be"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DEATH(c.misuse(), c.message);
  }
  EXPECT_DEATH(sim_set_modes(too_many.data(), too_many.size()), "at most 1024 modes");
  EXPECT_DEATH(sim_set_modes(&odd_bits, 1), "bits must be");
}
