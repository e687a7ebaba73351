/*
 * Checks how a display gets its DirectDraw window, paints it and gives it back, on a simulated
 * platform whose calls can be counted and made to fail. Many tests note the log length or a call
 * count, take one step, then compare exactly what that step added. The display holds an index,
 * while the window's own record is reached through ddraw_display_window and listed in
 * ddraw_windows, so the tests check that the two agree. A failed wrNewDisplay still returns a
 * display, with the failure in wrError, and the tests free that one too.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Debug.h"
#include "Error.h"
#include "Win/Win.h"
#include "alloc_fault.h"
#include "backend.h"
#include "log.h"

using tarn_test::join;
using tarn_test::log_messages;
using tarn_test::log_since;
using Lines = std::vector<std::string>;

namespace {

class Window : public tarn_test::Backend {};

const Lines teardown = {
    "im aliveA", "im aliveB",
    "im aliveC", "(ddraw_destroy_window) error = DD_OK",
    "im aliveD", "(ddraw_destroy_window) error = DD_OK",
    "im aliveE", "(ddraw_destroy_window) error = DD_OK",
    "im aliveF", "(ddraw_destroy_window) error = DD_OK",
    "im aliveG", "im aliveH",
    "im aliveJ", "im aliveK",
    "im aliveL", "im aliveM",
    "im aliveN",
};

}  // namespace

TEST_F(Window, NewDisplayMakesAWindowAndFillsTheRecords) {
  static const char title[] = "small";
  // Taken before the call, so that log_since returns just the lines this call adds.
  const size_t mark = log_messages().size();
  wrDisplay* d = wrNewDisplay(50, 40, title);
  EXPECT_EQ(log_since(mark),
            (Lines{
                "ENTERING: wrNewDisplay +++++++++++++++++++++++++++++++++++++++++++++",
                "(wrNewDisplay) new display of 50x40 title `small'",
                "ddraw display-new called: display " + tarn_test::address_text(d) +
                    ", 50x40 title `small'",
                "(__wr_error) setting error to 0x0",
                "(__wr_text) setting error text to `(null)'",
                "LEAVING: wrNewDisplay ----------------------------------------------",
            }));
  EXPECT_EQ(d->width, 50u);
  EXPECT_EQ(d->height, 40u);
  EXPECT_EQ(d->window, 0);
  // Compares pointers, not characters: the display must hold the caller's own pointer. This is why
  // the title is a static array here.
  EXPECT_EQ(d->title, title);

  const ddraw_window* w = ddraw_display_window(d);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->width, 50u);
  EXPECT_EQ(w->height, 40u);
  EXPECT_EQ(w->bpp, 32u);
  // Bytes in a row: 50 pixels of 32 bits are 50 * 4 = 200.
  EXPECT_EQ(w->pitch, 200u);
  EXPECT_EQ(w->active, 1);
  // Nine letters, two written zeros and the literal's own terminator make the 12 bytes compared,
  // so the bytes after the name must be zero as well.
  EXPECT_EQ(memcmp(w->class_name, "TARNclass\0\0", 12), 0);
  EXPECT_EQ(w->hinstance, GetModuleHandleA(nullptr));

  // The window is at least 100 by 100, frame included; the back surface has
  // the size asked for.
  const sim_window info = window_info(w->hwnd);
  EXPECT_EQ(info.rect.right - info.rect.left, 100);
  EXPECT_EQ(info.rect.bottom - info.rect.top, 100);
  EXPECT_EQ(info.style, WS_OVERLAPPEDWINDOW);
  EXPECT_EQ(info.ex_style, WS_EX_STATICEDGE);
  EXPECT_STREQ(info.title, "small");
  EXPECT_TRUE(info.visible);
  DDSURFACEDESC desc = {};
  // DirectDraw wants the structure's size filled in before Lock, and refuses the call without it.
  desc.dwSize = sizeof desc;
  ASSERT_EQ(w->back->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
  EXPECT_EQ(desc.dwWidth, 50u);
  EXPECT_EQ(desc.dwHeight, 40u);
  w->back->Unlock(desc.lpSurface);
}

// Numbers go on counting after a free: 0 and 1 are given, 0 is freed, and the next display gets 2
// rather than 0. A display's number is therefore not its position in the registry.
TEST_F(Window, IndexesAreNeverReused) {
  wrDisplay* first = open_display();
  wrDisplay* second = open_display();
  EXPECT_EQ(first->window, 0);
  EXPECT_EQ(second->window, 1);
  wrFreeDisplay(first);
  wrDisplay* third = open_display();
  EXPECT_EQ(third->window, 2);
  // The freed display's record went with it: the registry holds the live ones.
  EXPECT_EQ(__wlist_size(ddraw_windows), 2u);
  // The second display moved down to position 0 when the first was freed, though its window number
  // is still 1.
  EXPECT_EQ(__wlist_get_p(ddraw_windows, 0), ddraw_display_window(second));
  EXPECT_EQ(__wlist_get_p(ddraw_windows, 1), ddraw_display_window(third));
}

TEST_F(Window, FreeTearsDownWithEveryReleaseNamed) {
  wrDisplay* d = open_display();
  // Read while the display exists, because is_live needs the handle after the free.
  HWND hwnd = window_of(d);
  const size_t mark = log_messages().size();
  EXPECT_EQ(wrFreeDisplay(d), 0);
  EXPECT_EQ(log_since(mark),
            join({{"ENTERING: wrFreeDisplay +++++++++++++++++++++++++++++++++++++++++++++",
                   "ddraw display-free called: display " + tarn_test::address_text(d)},
                  teardown,
                  {"LEAVING: wrFreeDisplay ----------------------------------------------"}}));
  EXPECT_FALSE(is_live(hwnd));
  EXPECT_EQ(__wlist_size(ddraw_windows), 0u);  // the record went with the display
  EXPECT_EQ(wrKbHit(), 0);                     // its WM_DESTROY was not a close request
}

// Sending the verb directly tears down the window but leaves the display itself, so it can be sent
// again. The repeat stops after "im aliveA" and makes no platform call. wrFreeDisplay, which sends
// the same verb once more, then ends the display.
TEST_F(Window, SecondFreeOnlyLogs) {
  wrDisplay* d = open_display();
  wrSay("display-free", d);
  const uint64_t calls = sim_call_count();
  const size_t mark = log_messages().size();
  wrSay("display-free", d);
  EXPECT_EQ(
      log_since(mark),
      (Lines{"ddraw display-free called: display " + tarn_test::address_text(d), "im aliveA"}));
  EXPECT_EQ(sim_call_count(), calls);
  wrFreeDisplay(d);
}

TEST_F(Window, InformationAndHandle) {
  // An error is planted first, so that the 0 read below shows the verb cleared it.
  __wr_error(200);
  EXPECT_EQ(wrSay("display-info"), 0);
  EXPECT_STREQ(wrSayString(), "DirectDraw display");
  EXPECT_EQ(wrError(), 0);

  wrDisplay* d = open_display();
  HWND hwnd = window_of(d);
  __wr_error(200);
  wrSay("display-get-HWND", d);
  EXPECT_EQ(wrSayPointer(), static_cast<void*>(hwnd));
  EXPECT_EQ(wrError(), 0);
  // The handle outlives the window: the verb still answers with the old value after the tear-down,
  // whereas a null display gives a null pointer.
  wrSay("display-free", d);
  wrSay("display-get-HWND", d);
  EXPECT_EQ(wrSayPointer(), static_cast<void*>(hwnd));  // the destroyed window's handle
  wrSay("display-get-HWND", static_cast<void*>(nullptr));
  EXPECT_EQ(wrSayPointer(), nullptr);
  wrFreeDisplay(d);
}

TEST_F(Window, NullDisplayFailsBeforeAnyPlatformCall) {
  const uint64_t calls = sim_call_count();
  // wrSay returns 0 although the verb fails; the failure shows in wrError and its text.
  EXPECT_EQ(wrSay("display-new", static_cast<void*>(nullptr), 320, 240, "t"), 0);
  EXPECT_EQ(sim_call_count(), calls);
  EXPECT_EQ(wrError(), 200);
  EXPECT_STREQ(wrErrorText(), "Cannot create window");
  for (const char* verb : {"display-free", "display-set-fullscreen"}) {
    EXPECT_EQ(wrSay(verb, static_cast<void*>(nullptr)), 0);
  }
  EXPECT_EQ(wrSay("display-show-frame", static_cast<void*>(nullptr), static_cast<void*>(nullptr)),
            0);
  EXPECT_EQ(sim_call_count(), calls);
}

TEST_F(Window, DisplayWithoutAWindowNeverTouchesAnother) {
  wrDisplay* made = open_display();
  HWND hwnd = window_of(made);
  // The count starts here, not at the start of the test: the first display has already called
  // CreateWindowExA once, and 1 means the next call.
  sim_fail("CreateWindowExA", 1, 0);
  wrDisplay* failed = wrNewDisplay(320, 240, "t");
  EXPECT_EQ(wrError(), 200);
  // Index 0 is also what a display without a window holds, so the index alone cannot tell the two
  // apart. A lookup that trusted it would draw into, or destroy, the first display's window.
  EXPECT_EQ(failed->window, 0);  // names the other display's index

  wrFrame* f = wrNewFrame(32, 20);
  const uint64_t calls = sim_call_count();
  wrShowFrame(failed, f);
  EXPECT_EQ(sim_call_count(), calls);  // no lock, no blit, no pump
  wrSay("display-get-HWND", failed);
  EXPECT_EQ(wrSayPointer(), nullptr);
  const size_t mark = log_messages().size();
  wrFreeDisplay(failed);
  // Not even "im aliveA" is logged, unlike a second free of a display that did have a window.
  EXPECT_EQ(log_since(mark),
            (Lines{"ENTERING: wrFreeDisplay +++++++++++++++++++++++++++++++++++++++++++++",
                   "ddraw display-free called: display " + tarn_test::address_text(failed),
                   "LEAVING: wrFreeDisplay ----------------------------------------------"}));
  EXPECT_TRUE(is_live(hwnd));
  EXPECT_EQ(ddraw_display_window(made)->active, 1);
  wrFreeFrame(f);
}

TEST_F(Window, PaintOfAWindowWithoutARecordDrawsNothing) {
  // This step comes after the window is created, so the failure leaves a visible window that no
  // record describes.
  sim_fail("DirectDrawCreate", 1, DDERR_GENERIC);
  wrDisplay* d = wrNewDisplay(320, 240, "stray");
  EXPECT_EQ(wrError(), 200);
  sim_window windows[4];
  ASSERT_EQ(sim_windows(windows, 4), 1u);  // the window stays
  EXPECT_TRUE(windows[0].visible);
  const uint64_t blits = sim_calls_of("IDirectDrawSurface::Blt");
  sim_move(windows[0].hwnd, 10, 10, 200, 150, SIM_NOW);  // needs a repaint
  // The paint is tried by two routes: straight into the window procedure here, and through the
  // message pump below for the repaint the move asked for.
  EXPECT_EQ(ddraw_window_proc(windows[0].hwnd, WM_PAINT, 0, 0), 0);
  wrKbHit();  // pumps
  EXPECT_EQ(sim_calls_of("IDirectDrawSurface::Blt"), blits);
  wrFreeDisplay(d);
}

TEST_F(Window, PaintRedrawsTheWindow) {
  wrDisplay* d = open_display();
  const uint64_t blits = sim_calls_of("IDirectDrawSurface::Blt");
  EXPECT_EQ(ddraw_window_proc(window_of(d), WM_PAINT, 0, 0), 0);
  EXPECT_EQ(sim_calls_of("IDirectDrawSurface::Blt"), blits + 1);
}

TEST_F(Window, ActivationLeavesTheCursorAloneWhileWindowed) {
  wrDisplay* d = open_display();
  const int cursor = sim_cursor_count();
  for (WPARAM state : {WA_ACTIVE, WA_INACTIVE, WA_CLICKACTIVE}) {
    ddraw_window_proc(window_of(d), WM_ACTIVATE, state, 0);
    EXPECT_EQ(sim_cursor_count(), cursor);
  }
}

// One failing step of the windowed set-up.
struct CreationFailure {
  // Becomes the end of the test's name, so it must be unique and hold just letters, digits or
  // underscores.
  const char* name;
  const char* operation;  // made to fail once, on its nth call
  // Tells apart calls to the same operation: the first CreateSurface makes the primary surface,
  // the second the back surface.
  int nth;
  // What the failing call returns: 0 for the two window calls, a DDERR code for the DirectDraw
  // ones.
  intptr_t result;
  const char* text;
  // True when the step logs the error code before the error text; the steps differ in this order.
  bool code_first;
  // Simulated windows that still exist after the failure, counted before the display is freed.
  size_t windows_left;
};

// GoogleTest finds this by the argument's type, so it must stay in the namespace of
// CreationFailure. Without it the test names would come from a dump of the bytes, which is not a
// valid name.
void PrintTo(const CreationFailure& c, std::ostream* os) { *os << c.name; }

class WindowCreationFailure : public tarn_test::Backend,
                              public testing::WithParamInterface<CreationFailure> {};

TEST_P(WindowCreationFailure, SetsTheErrorAndLeavesWhatWasMade) {
  const CreationFailure& c = GetParam();
  // Not an operation but a marker: no call is made to fail, and the screen is set to 8 bits a
  // pixel instead. The row's nth and result go unused.
  if (std::strcmp(c.operation, "8-bit screen") == 0)
    sim_set_screen(640, 480, 8);
  else
    sim_fail(c.operation, c.nth, c.result);
  const size_t mark = log_messages().size();
  wrDisplay* d = wrNewDisplay(320, 240, "t");
  const Lines lines = log_since(mark);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(wrError(), 200);
  EXPECT_STREQ(wrErrorText(), c.text);
  const std::string code_line = "(__wr_error) setting error to 0xC8";
  const std::string text_line = std::string("(__wr_text) setting error text to `") + c.text + "'";
  const Lines pair = c.code_first ? Lines{code_line, text_line} : Lines{text_line, code_line};
  ASSERT_GE(lines.size(), 4u);
  // The last line is the LEAVING one, so the pair sits just before it: of 7 lines, numbers 4 and 5
  // counted from 0 are compared.
  EXPECT_EQ(Lines(lines.end() - 3, lines.end() - 1), pair);
  EXPECT_EQ(d->window, 0);
  EXPECT_EQ(d->width, 0u);
  EXPECT_EQ(d->title, nullptr);
  EXPECT_EQ(__wlist_size(ddraw_windows), 0u);
  sim_window windows[4];
  EXPECT_EQ(sim_windows(windows, 4), c.windows_left);
  if (c.windows_left == 1) {
    EXPECT_TRUE(windows[0].visible);
  }
  wrFreeDisplay(d);
}

// The rows follow the order of the set-up. From "Object" on the window already exists, so one is
// left behind.
INSTANTIATE_TEST_SUITE_P(
    Steps, WindowCreationFailure,
    testing::Values(
        CreationFailure{"Class", "RegisterClassExW", 1, 0, "Cannot register new class", false, 0},
        CreationFailure{"Window", "CreateWindowExA", 1, 0, "Cannot create window", true, 0},
        CreationFailure{"Object", "DirectDrawCreate", 1, DDERR_GENERIC,
                        "Cannot create IDirectDraw object", false, 1},
        CreationFailure{"Level", "IDirectDraw::SetCooperativeLevel", 1, DDERR_INVALIDPARAMS,
                        "Cannot set cooperative level", true, 1},
        CreationFailure{"Primary", "IDirectDraw::CreateSurface", 1, DDERR_OUTOFMEMORY,
                        "Cannot create surface", true, 1},
        CreationFailure{"Clipper", "IDirectDraw::CreateClipper", 1, DDERR_OUTOFMEMORY,
                        "Cannot create clipper", true, 1},
        CreationFailure{"ClipperWindow", "IDirectDrawClipper::SetHWnd", 1, DDERR_INVALIDPARAMS,
                        "Cannot attach clipper to window", true, 1},
        CreationFailure{"ClipperSurface", "IDirectDrawSurface::SetClipper", 1, DDERR_INVALIDPARAMS,
                        "Cannot attach clipper to surface", true, 1},
        CreationFailure{"Back", "IDirectDraw::CreateSurface", 2, DDERR_OUTOFVIDEOMEMORY,
                        "Cannot create offscreen surface", true, 1},
        CreationFailure{"Format", "IDirectDrawSurface::GetPixelFormat", 1, DDERR_GENERIC,
                        "Cannot query back surface pixel format", true, 1},
        CreationFailure{"PaletteScreen", "8-bit screen", 0, 0, "No valid surface pixel format",
                        true, 1}),
    testing::PrintToStringParamName());

TEST_F(Window, FailedRegistrationIsTriedAgain) {
  sim_fail("RegisterClassExW", 1, 0);
  wrFreeDisplay(wrNewDisplay(320, 240, "t"));
  // Freeing the display does not clear the error that making it set.
  EXPECT_EQ(wrError(), 200);
  EXPECT_EQ(sim_calls_of("RegisterClassExW"), 1u);
  wrDisplay* d = open_display();
  EXPECT_EQ(d->window, 0);
  EXPECT_EQ(sim_calls_of("RegisterClassExW"), 2u);
  open_display();
  EXPECT_EQ(sim_calls_of("RegisterClassExW"), 2u);  // registered once for the run
}

TEST_F(Window, NoMemoryForTheRecordFailsLikeAStep) {
  // Allocations of wrNewDisplay at the first display: the record, the
  // argument list and its four members, the registry, then the window record.
  tarn_test::fail_allocation(8);
  // The 8 is 1 record, 1 argument list, 4 members, 1 registry and 1 window record. An allocation
  // added or dropped on this path shifts the count, here and in the next test.
  wrDisplay* d = wrNewDisplay(320, 240, "t");
  const Lines lines = log_messages();
  // Three lines, again without the closing LEAVING. 0x12C is 300.
  EXPECT_EQ(Lines(lines.end() - 4, lines.end() - 1),
            (Lines{" ASSERTION FAILED `new_window != NULL'",
                   "(__wr_text) setting error text to `Out of memory, or a size too large'",
                   "(__wr_error) setting error to 0x12C"}));
  EXPECT_EQ(wrError(), WR_ERROR_NO_MEMORY);
  EXPECT_EQ(d->window, 0);
  EXPECT_EQ(__wlist_size(ddraw_windows), 0u);
  sim_window windows[4];
  EXPECT_EQ(sim_windows(windows, 4), 1u);  // the window stays, like any failed step
  wrFreeDisplay(d);
}

// One allocation later than the test above: the window record exists but cannot be listed. The
// outcome must be the same, with index 0 and an empty registry.
TEST_F(Window, NoMemoryForTheRegistryEntryFailsLikeAStep) {
  tarn_test::fail_allocation(9);  // the member that would list the record
  wrDisplay* d = wrNewDisplay(320, 240, "t");
  EXPECT_EQ(wrError(), WR_ERROR_NO_MEMORY);
  EXPECT_EQ(d->window, 0);
  EXPECT_EQ(__wlist_size(ddraw_windows), 0u);
  wrFreeDisplay(d);
}

TEST_F(Window, DestroyWithNullOnlyAsserts) {
  __wr_set_debug_level(WR_LOG_DISPLAY);
  EXPECT_EQ(ddraw_destroy_window(nullptr), 0);
  EXPECT_EQ(ddraw_free_display(nullptr), 0);
  // The whole log is compared, with no mark, so these must be the only two lines in it.
  EXPECT_EQ(log_messages(),
            (Lines{" ASSERTION FAILED `w != NULL'", " ASSERTION FAILED `d != NULL'"}));
}
