// The event queue on sim: each kind of event as the window procedure makes
// it, the mouse in frame pixels through the scaling and the fullscreen
// mode, the drawing area, titles, a full queue, two displays and time.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Win/Win.h"
#include "backend.h"
#include "event_text.h"
#include "log.h"

namespace {

using tarn_test::log_messages;
using tarn_test::log_since;

class Events : public tarn_test::Backend {
 protected:
  // The pending events as lines, all of them for display d (or any, for null).
  static std::vector<std::string> taken(const wrDisplay* d = nullptr) {
    std::vector<std::string> lines;
    wrEvent e;
    while (wrNextEvent(&e) == 1) {
      if (d != nullptr) {
        EXPECT_EQ(e.display, d) << tarn_test::event_text(e);
      }
      lines.push_back(tarn_test::event_text(e));
    }
    return lines;
  }

  // A display with its set-up's events taken, showing a 32 x 20 frame.
  wrDisplay* shown_display(uint32_t width = 320, uint32_t height = 240) {
    wrDisplay* d = open_display(width, height);
    frame = wrNewFrame(32, 20);
    wrShowFrame(d, frame);
    taken();
    return d;
  }

  void TearDown() override {
    if (frame != nullptr) wrFreeFrame(frame);
  }

  wrFrame* frame = nullptr;
};

TEST_F(Events, KeysGoBothToTheQueueAndToThePendingCode) {
  wrDisplay* d = shown_display();
  sim_key(VK_SHIFT, 0, SIM_NOW);
  sim_key('5', 0, SIM_NOW);
  sim_key_up('5', 0, SIM_NOW);
  sim_key_up(VK_SHIFT, 0, SIM_NOW);
  sim_key(VK_MENU, 1, SIM_NOW);
  sim_key('X', 1, SIM_NOW);
  sim_key_up('X', 1, SIM_NOW);
  sim_key_up(VK_MENU, 0, SIM_NOW);
  sim_key(VK_ESCAPE, 0, SIM_NOW);
  EXPECT_EQ(taken(d),
            (std::vector<std::string>{"down 16 code 9999 mods 1", "down 53 code 1105 mods 1",
                                      "text 5", "up 53 code 1105 mods 1", "up 16 code 9999 mods 0",
                                      "down 18 code 9999 mods 4", "down 88 code 9999 mods 4",
                                      "up 88 code 9999 mods 4", "up 18 code 9999 mods 0",
                                      "down 27 code 2000 mods 0"}));
  // The pending code kept only the last press, independently of the queue.
  EXPECT_EQ(wrKbGet(), WR_KEY_QUIT);
}

TEST_F(Events, ABurstOfKeysIsKeptWholeAndInOrder) {
  wrDisplay* d = shown_display();
  const uint32_t keys[] = {VK_ESCAPE, '1', '2', VK_UP, VK_SPACE};
  for (uint32_t key : keys) sim_key(key, 0, SIM_NOW);
  std::vector<int> codes;
  wrEvent e;
  while (wrNextEvent(&e) == 1) {
    EXPECT_EQ(e.display, d);
    if (e.type == WR_EVENT_KEY_DOWN) codes.push_back(e.code);
  }
  EXPECT_EQ(codes, (std::vector<int>{WR_KEY_QUIT, WR_KEY_1, 1102, WR_KEY_UP, WR_KEY_SPACE}));
}

TEST_F(Events, TextIsUtf8AndControlCharactersAreOnlyKeys) {
  wrDisplay* d = shown_display();
  using Texts = std::vector<std::string>;
  const struct {
    const char* name;
    std::vector<uint32_t> typed;  // code points, or surrogates alone
    Texts arrived;
  } cases[] = {
      {"ascii", {'a', ' '}, {"text a", "text  "}},
      {"latin", {0xE9, 0xDF, 0xFF}, {"text \xC3\xA9", "text \xC3\x9F", "text \xC3\xBF"}},
      {"beyond the code page", {0x20AC, 0x65E5, 0x672C}, {"text €", "text 日", "text 本"}},
      {"beyond 16 bits, a surrogate pair",
       {0x1F600, 0x10FFFF},
       {"text 😀", "text \xF4\x8F\xBF\xBF"}},
      {"controls are keys", {'\r', '\b', '\t', 0x1B, 0x7F}, {}},
      {"a first half alone", {0xD83D, 'x'}, {"text x"}},
      {"a second half alone", {0xDE00, 'y'}, {"text y"}},
      {"a first half, then a whole pair", {0xD83D, 0x1F600}, {"text 😀"}},
      {"no code point", {0x110000}, {"text \xEF\xBF\xBD"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (uint32_t code_point : c.typed) sim_char(code_point, SIM_NOW);
    EXPECT_EQ(taken(d), c.arrived);
  }
}

TEST_F(Events, TheMouseIsInFramePixelsThroughTheScaling) {
  wrDisplay* d = shown_display();
  const sim_window w = tarn_test::Backend::window_info(window_of(d));
  const int cw = w.client.right - w.client.left, ch = w.client.bottom - w.client.top;
  // The frame is scaled onto the 320 x 240 back surface, that onto the client area.
  const auto frame_x = [&](int x) { return x * 320 / cw * 32 / 320; };
  const auto frame_y = [&](int y) { return y * 240 / ch * 20 / 240; };
  const HWND h = window_of(d);
  sim_mouse_move(h, 0, 0, SIM_NOW);
  sim_mouse_move(h, cw - 1, ch - 1, SIM_NOW);
  sim_mouse_button(h, 1, 1, 100, 50, SIM_NOW);
  sim_mouse_button(h, 2, 1, 101, 51, SIM_NOW);
  sim_mouse_move(h, cw, 10, SIM_NOW);  // outside, a button held
  sim_mouse_button(h, 1, 0, -3, 10, SIM_NOW);
  sim_wheel(h, 2, 100, 50, SIM_NOW);
  sim_wheel(h, -1, 100, 50, SIM_NOW);
  sim_mouse_button(h, 2, 0, 100, 50, SIM_NOW);
  sim_mouse_button(h, 3, 1, 100, 50, SIM_NOW);
  const auto at = [](int x, int y) { return " at " + std::to_string(x) + "," + std::to_string(y); };
  const std::string a = at(frame_x(100), frame_y(50)), b = at(frame_x(101), frame_y(51));
  EXPECT_EQ(taken(d), (std::vector<std::string>{
                          "move at 0,0 held 0", "move" + at(31, 19) + " held 0",
                          "press 1" + a + " held 1", "press 2" + b + " held 3",
                          "move at -1,-1 held 3", "release 1 at -1,-1 held 2", "wheel 1" + a,
                          "wheel -1" + a, "release 2" + a + " held 0", "press 3" + a + " held 4"}));
  int x = 0, y = 0;
  EXPECT_EQ(wrMouse(d, &x, &y), 4u);
  EXPECT_EQ(at(x, y), a);
}

TEST_F(Events, TheSideButtonsAndTheHorizontalWheel) {
  wrDisplay* d = shown_display();
  const HWND h = window_of(d);
  const sim_window w = tarn_test::Backend::window_info(h);
  const int cw = w.client.right - w.client.left, ch = w.client.bottom - w.client.top;
  const std::string a = " at " + std::to_string(100 * 320 / cw * 32 / 320) + "," +
                        std::to_string(50 * 240 / ch * 20 / 240);
  sim_mouse_move(h, 100, 50, SIM_NOW);
  sim_mouse_button(h, 4, 1, 100, 50, SIM_NOW);
  sim_mouse_button(h, 5, 1, 100, 50, SIM_NOW);
  sim_mouse_button(h, 1, 1, 100, 50, SIM_NOW);
  sim_mouse_button(h, 4, 0, 100, 50, SIM_NOW);
  sim_hwheel(h, 3, 100, 50, SIM_NOW);
  sim_hwheel(h, -1, 100, 50, SIM_NOW);
  sim_wheel(h, -1, 100, 50, SIM_NOW);
  sim_mouse_button(h, 5, 0, 100, 50, SIM_NOW);
  EXPECT_EQ(taken(d),
            (std::vector<std::string>{
                "move" + a + " held 0", "press 4" + a + " held 8", "press 5" + a + " held 24",
                "press 1" + a + " held 25", "release 4" + a + " held 17", "wheel 0 x 1" + a,
                "wheel 0 x -1" + a, "wheel -1" + a, "release 5" + a + " held 1"}));
  EXPECT_EQ(wrMouse(d, nullptr, nullptr), 1u);
}

TEST_F(Events, FullscreenTheMouseIsInFramePixelsOfTheMode) {
  const sim_mode modes[] = {{320, 240, 32}};
  sim_set_modes(modes, 1);
  wrDisplay* d = shown_display();
  wrSay("display-set-fullscreen", d);
  wrShowFrame(d, frame);
  taken();
  const HWND popup =
      static_cast<HWND>(wrSay("display-get-HWND", d) == 0 ? wrSayPointer() : nullptr);
  ASSERT_NE(popup, window_of(d));
  sim_mouse_move(popup, 5, 6, SIM_NOW);
  sim_mouse_move(popup, 319, 239, SIM_NOW);
  sim_mouse_move(popup, 160, 120, SIM_NOW);
  // Each frame pixel fills 10 x 12 pixels of the mode: its middle shows column 16, row 10.
  EXPECT_EQ(taken(d), (std::vector<std::string>{"move at 0,0 held 0", "move at 31,19 held 0",
                                                "move at 16,10 held 0"}));
  uint32_t width = 0, height = 0;
  EXPECT_EQ(wrDisplaySize(d, &width, &height), 0);
  EXPECT_EQ(width, 320u);
  EXPECT_EQ(height, 240u);
}

TEST_F(Events, ResizeCloseAndFocusOfEachDisplay) {
  wrDisplay* first = shown_display();
  wrDisplay* second = open_display(200, 100, "second");
  taken();
  sim_move(window_of(first), 10, 10, 400, 300, SIM_NOW);
  sim_close(window_of(second), SIM_NOW);
  sim_activate(window_of(first), WA_ACTIVE, 0, SIM_NOW);
  wrEvent e;
  std::vector<std::string> lines;
  std::vector<wrDisplay*> displays;
  while (wrNextEvent(&e) == 1) {
    lines.push_back(tarn_test::event_text(e));
    displays.push_back(e.display);
  }
  uint32_t width = 0, height = 0;
  ASSERT_EQ(wrDisplaySize(first, &width, &height), 0);
  const std::string resized = "resize " + std::to_string(width) + "x" + std::to_string(height);
  const sim_window w = window_info(window_of(first));
  const std::string moved =
      "moved to " + std::to_string(w.client.left) + "," + std::to_string(w.client.top);
  // Activation is sent at once, before the posted close request is taken.
  EXPECT_EQ(lines, (std::vector<std::string>{resized, moved, "focus 0", "focus 1", "close"}));
  EXPECT_EQ(displays, (std::vector<wrDisplay*>{first, first, second, first, second}));
  EXPECT_EQ(width, static_cast<uint32_t>(w.client.right - w.client.left));
  EXPECT_EQ(height, static_cast<uint32_t>(w.client.bottom - w.client.top));
  EXPECT_EQ(wrKbGet(), WR_KEY_QUIT);  // the close request also ends the key loop, as before
  wrFreeDisplay(second);
}

TEST_F(Events, TheDisplayWithTheFocusWhenEventsStartHasHadAFocus1) {
  // Each window is activated as it is made, before its record exists.
  wrDisplay* first = open_display();
  EXPECT_EQ(taken(first), std::vector<std::string>{"focus 1"});
  wrDisplay* second = open_display(200, 100, "second");
  wrEvent e;
  std::vector<std::pair<wrDisplay*, std::string>> events;
  while (wrNextEvent(&e) == 1) events.emplace_back(e.display, tarn_test::event_text(e));
  EXPECT_EQ(events, (std::vector<std::pair<wrDisplay*, std::string>>{{first, "focus 0"},
                                                                     {second, "focus 1"}}));
  wrFreeDisplay(second);
}

// The display's events at each step of a fullscreen switch and back, on a
// desktop of 1920 x 1080: its drawing area changes with the window showing
// it, and the RESIZE events, wrDisplaySize, the mouse and the focus agree.
TEST_F(Events, FullscreenAndBackTheSizesTheMouseAndTheFocusAgree) {
  sim_use_desktop(1920, 1080, 32);
  wrDisplay* d = shown_display(640, 480);
  const struct Step {
    const char* name;
    void (*run)(wrDisplay*);
    uint32_t width, height;  // the drawing area: the mode, or the window's client area
  } steps[] = {
      {"set", [](wrDisplay* shown) { wrSay("display-set-fullscreen", shown); }, 640, 480},
      {"reset", [](wrDisplay*) { wrSay("display-reset-fullscreen"); }, 630, 450},
      {"set again", [](wrDisplay* shown) { wrSay("display-set-fullscreen", shown); }, 640, 480},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.run(d);
    wrShowFrame(d, frame);
    std::vector<std::string> resizes, focus;
    for (const std::string& line : taken(d)) {
      (line.rfind("resize", 0) == 0 ? resizes : focus).push_back(line);
    }
    const std::string size = std::to_string(step.width) + "x" + std::to_string(step.height);
    EXPECT_EQ(resizes, std::vector<std::string>{"resize " + size});
    ASSERT_FALSE(focus.empty());
    EXPECT_EQ(focus.back(), "focus 1");
    uint32_t width = 0, height = 0;
    ASSERT_EQ(wrDisplaySize(d, &width, &height), 0);
    EXPECT_EQ(std::to_string(width) + "x" + std::to_string(height), size);
    // The corner of the drawing area is the frame's last pixel.
    const HWND showing =
        static_cast<HWND>(wrSay("display-get-HWND", d) == 0 ? wrSayPointer() : nullptr);
    sim_mouse_move(showing, static_cast<int>(width) - 1, static_cast<int>(height) - 1, SIM_NOW);
    EXPECT_EQ(taken(d), std::vector<std::string>{"move at 31,19 held 0"});
    int32_t x = 0, y = 0;
    wrMouse(d, &x, &y);
    EXPECT_EQ(std::to_string(x) + "," + std::to_string(y), "31,19");
  }
}

TEST_F(Events, AFullQueueDropsTheOldestAndCountsThem) {
  wrDisplay* d = shown_display();
  const uint64_t dropped = wrEventsDropped();
  for (int i = 0; i < WR_EVENT_QUEUE_SIZE + 76; i++) sim_char('a' + i % 26, SIM_NOW);
  wrEvent e;
  ASSERT_EQ(wrNextEvent(&e), 1);
  EXPECT_EQ(e.display, d);
  EXPECT_EQ(std::string(e.text), std::string(1, static_cast<char>('a' + 76 % 26)));
  EXPECT_EQ(wrEventsDropped() - dropped, 76u);
  EXPECT_EQ(taken().size(), WR_EVENT_QUEUE_SIZE - 1u);
}

TEST_F(Events, AFreedDisplaysEventsGoWithIt) {
  wrDisplay* kept = shown_display();
  wrDisplay* freed = open_display(200, 100, "freed");
  taken();
  sim_close(window_of(kept), SIM_NOW);
  sim_close(window_of(freed), SIM_NOW);
  sim_close(window_of(kept), SIM_NOW);
  wrKbHit();  // takes the messages in
  wrFreeDisplay(freed);
  // The freed display's close request is gone; its window's end activated the other.
  EXPECT_EQ(taken(kept), (std::vector<std::string>{"close", "close", "focus 1"}));
}

TEST_F(Events, TitlesAndSizesOfLiveDisplaysOnly) {
  wrDisplay* d = shown_display();
  EXPECT_EQ(wrSetTitle(d, "painted"), 0);
  EXPECT_STREQ(window_info(window_of(d)).title, "painted");
  wrDisplay* gone = open_display();
  wrFreeDisplay(gone);
  const size_t mark = log_messages().size();
  uint32_t width = 7, height = 7;
  EXPECT_EQ(wrSetTitle(gone, "x"), -1);
  EXPECT_EQ(wrDisplaySize(gone, &width, &height), -1);
  EXPECT_EQ(width, 7u);
  EXPECT_EQ(wrMouse(gone, nullptr, nullptr), 0u);
  EXPECT_EQ(log_since(mark),
            (std::vector<std::string>{" ASSERTION FAILED `__wr_is_live_display(d)'",
                                      " ASSERTION FAILED `__wr_is_live_display(d)'",
                                      " ASSERTION FAILED `__wr_is_live_display(d)'"}));
}

TEST_F(Events, PerFrameCallsLogNothing) {
  wrDisplay* d = shown_display();
  sim_char('a', SIM_NOW);
  const size_t mark = log_messages().size();
  wrEvent e;
  while (wrNextEvent(&e) == 1) {
  }
  wrMouse(d, nullptr, nullptr);
  wrTicks();
  wrPace(60);
  wrKeyDown(WR_VK_SPACE);
  wrShowCursor(d, 0);
  wrShowCursor(d, 1);
  EXPECT_EQ(log_since(mark), std::vector<std::string>{});
}

// The platform's own codes, as events and wrKeyDown take them.
static_assert(WR_VK_BACK == VK_BACK && WR_VK_TAB == VK_TAB && WR_VK_RETURN == VK_RETURN &&
              WR_VK_SHIFT == VK_SHIFT && WR_VK_CONTROL == VK_CONTROL && WR_VK_MENU == VK_MENU &&
              WR_VK_ESCAPE == VK_ESCAPE && WR_VK_SPACE == VK_SPACE && WR_VK_LEFT == VK_LEFT &&
              WR_VK_UP == VK_UP && WR_VK_RIGHT == VK_RIGHT && WR_VK_DOWN == VK_DOWN &&
              WR_VK_F1 == VK_F1 && WR_VK_F10 == VK_F10 && WR_VK_F12 == VK_F1 + 11);

TEST_F(Events, AKeyIsDownFromItsPressToItsReleaseOrTheLossOfFocus) {
  wrDisplay* d = shown_display();
  // A loop that only shows frames and asks: the press is seen at its frame.
  sim_key(VK_LEFT, 0, 3);
  int frames_until_down = 0;
  while (wrKeyDown(WR_VK_LEFT) == 0 && frames_until_down < 10) {
    wrShowFrame(d, frame);
    frames_until_down++;
  }
  EXPECT_EQ(frames_until_down, 3);
  sim_key(VK_SHIFT, 0, SIM_NOW);
  sim_key('A', 0, SIM_NOW);
  EXPECT_EQ(wrKeyDown(WR_VK_SHIFT), 1);
  EXPECT_EQ(wrKeyDown('A'), 1);
  EXPECT_EQ(wrKeyDown(WR_VK_SPACE), 0);
  sim_key_up('A', 0, SIM_NOW);
  EXPECT_EQ(wrKeyDown('A'), 0);
  EXPECT_EQ(wrKeyDown(WR_VK_LEFT), 1);  // the events were never read
  for (uint32_t outside : {0u, 256u, 0xFFFFFFFFu}) EXPECT_EQ(wrKeyDown(outside), 0) << outside;
  // Alt+Tab: the releases go to another window.
  sim_activate(window_of(d), WA_INACTIVE, 0, SIM_NOW);
  EXPECT_EQ(wrKeyDown(WR_VK_LEFT), 0);
  EXPECT_EQ(wrKeyDown(WR_VK_SHIFT), 0);
}

TEST_F(Events, WaitingReturnsAtOnceWithNoDisplayElseTheNextEvent) {
  wrEvent e;
  EXPECT_EQ(wrWaitEvent(&e), 0);
  wrDisplay* d = shown_display();
  sim_char('w', SIM_AT_NEXT_WAIT);
  ASSERT_EQ(wrWaitEvent(&e), 1);
  EXPECT_EQ(tarn_test::event_text(e), "text w");
  EXPECT_EQ(e.display, d);
}

TEST_F(Events, TicksFollowTheClockAndPacingHoldsItsSlotsWithoutDrift) {
  shown_display();
  const uint64_t start = wrTicks();
  sim_advance_clock(1500);
  EXPECT_EQ(wrTicks() - start, 1500u);
  // 100 a second: slots 10 ms apart from the first call, whatever each frame
  // took; Sleep counts whole milliseconds, so a call may end up to 1 ms past
  // its slot, and the next slot stays where it was.
  wrPace(100);
  const uint64_t first = wrTicks();
  const uint64_t work[] = {3000, 9999, 0, 4200};
  uint64_t slot = 0, t = 0;
  for (uint64_t us : work) {
    sim_advance_clock(us);
    wrPace(100);
    slot += 10000;
    t = wrTicks() - first;
    EXPECT_GE(t, slot);
    EXPECT_LT(t, slot + 1000);
  }
  // A frame later than a whole slot starts them afresh.
  sim_advance_clock(25000);
  wrPace(100);
  const uint64_t restart = wrTicks();
  EXPECT_EQ(restart - first, t + 25000);  // at once
  wrPace(100);
  EXPECT_EQ(wrTicks() - restart, 10000u);
  // So does a change of rate: no call waits out a slot of the old one.
  wrPace(1);
  const uint64_t slow = wrTicks();
  wrPace(1000);
  EXPECT_EQ(wrTicks(), slow);
  wrPace(1000);
  EXPECT_EQ(wrTicks() - slow, 1000u);
}

}  // namespace

TEST_F(Events, DotsPerInchAreTheScreensAndNoneWithoutALiveWindow) {
  wrDisplay* d = shown_display();
  EXPECT_EQ(wrDisplayDpi(d), 96u);  // 100 %, as at start
  sim_set_dpi(144);
  EXPECT_EQ(wrDisplayDpi(d), 144u);
  sim_fail("GetDC", 1, 0);
  EXPECT_EQ(wrDisplayDpi(d), 0u);
  EXPECT_EQ(wrDisplayDpi(nullptr), 0u);
  wrSay("display-free", d);  // its window gone, the display not yet freed
  EXPECT_EQ(wrDisplayDpi(d), 0u);
}

// The pointer over a display that hides it, then over another, back, out of
// every window, back in, and the display freed.
TEST_F(Events, TheCursorHidesOverTheDisplayThatAsksAndShowsElsewhere) {
  wrDisplay* hiding = shown_display();
  wrDisplay* other = open_display(200, 100);
  const HWND hiding_window = window_of(hiding), other_window = window_of(other);
  EXPECT_EQ(wrShowCursor(hiding, 0), 0);
  EXPECT_EQ(sim_cursor_shown(), 1);  // the pointer is not over it yet
  const struct Step {
    const char* name;
    std::function<void()> input;
    int shown;
  } steps[] = {
      {"over it", [&] { sim_mouse_move(hiding_window, 5, 5, SIM_NOW); }, 0},
      {"over the other", [&] { sim_mouse_move(other_window, 5, 5, SIM_NOW); }, 1},
      {"back", [&] { sim_mouse_move(hiding_window, 6, 6, SIM_NOW); }, 0},
      {"shown while over it", [&] { wrShowCursor(hiding, 1); }, 1},
      {"hidden while over it", [&] { wrShowCursor(hiding, 0); }, 0},
      {"out of every window", [&] { sim_mouse_leave(hiding_window, SIM_NOW); }, 1},
      {"in again", [&] { sim_mouse_move(hiding_window, 7, 7, SIM_NOW); }, 0},
      {"freed", [&] { wrFreeDisplay(hiding); }, 1},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.input();
    wrShowFrame(other, frame);  // takes the input in
    EXPECT_EQ(sim_cursor_shown(), step.shown);
  }
  EXPECT_EQ(wrShowCursor(hiding, 0), -1);
  EXPECT_EQ(wrShowCursor(nullptr, 0), -1);
}

// A loop that only hides the cursor still takes the windows' messages in:
// the pointer's coming over the window is heard by the call itself.
TEST_F(Events, ShowingTheCursorTakesTheMessagesInFirst) {
  wrDisplay* d = shown_display();
  sim_mouse_move(window_of(d), 5, 5, SIM_NOW);
  EXPECT_EQ(wrShowCursor(d, 0), 0);
  EXPECT_EQ(sim_cursor_shown(), 0);
  sim_mouse_leave(window_of(d), SIM_NOW);
  sim_close(window_of(d), SIM_NOW);
  EXPECT_EQ(wrShowCursor(d, 0), 0);
  EXPECT_EQ(sim_cursor_shown(), 1);
  EXPECT_EQ(taken(d), (std::vector<std::string>{"move at 0,0 held 0", "leave at -1,-1", "close"}));
}

TEST_F(Events, LeavingTheWindowIsAnEventAndForgetsThePointer) {
  wrDisplay* d = shown_display();
  wrDisplay* other = open_display(200, 100);
  taken();
  sim_mouse_move(window_of(d), 3, 4, SIM_NOW);
  sim_mouse_leave(window_of(d), SIM_NOW);
  EXPECT_EQ(taken(d), (std::vector<std::string>{"move at 0,0 held 0", "leave at -1,-1"}));
  int x = 0, y = 0;
  wrMouse(d, &x, &y);
  EXPECT_EQ(std::to_string(x) + "," + std::to_string(y), "-1,-1");
  // Straight from one window into another: the first is left. The other
  // display has shown no frame: its point is one of its drawing area.
  const sim_window o = window_info(window_of(other));
  const std::string other_point = std::to_string(3 * 200 / (o.client.right - o.client.left)) + "," +
                                  std::to_string(4 * 100 / (o.client.bottom - o.client.top));
  std::vector<std::string> lines;
  for (const HWND over : {window_of(d), window_of(other)}) {
    sim_mouse_move(over, 3, 4, SIM_NOW);
    wrEvent e;
    while (wrNextEvent(&e) == 1) {
      lines.push_back((e.display == other ? "other " : "") + tarn_test::event_text(e));
    }
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"move at 0,0 held 0", "leave at -1,-1",
                                             "other move at " + other_point + " held 0"}));
}

// Before any frame is shown on a display's window, or on the fullscreen
// window since the switch, the pointer is in the pixels of the drawing area,
// as though a frame of its size had been shown.
TEST_F(Events, BeforeAnyFrameThePointerIsInPixelsOfTheDrawingArea) {
  const sim_mode modes[] = {{320, 240, 32}};
  sim_set_modes(modes, 1);
  wrDisplay* exact = wrNewWindow(200, 100, "exact", 0);
  wrDisplay* d = open_display(320, 240);
  frame = wrNewFrame(32, 20);
  taken();
  const sim_window w = window_info(window_of(d));
  const int cw = w.client.right - w.client.left, ch = w.client.bottom - w.client.top;
  const auto on = [](const wrDisplay* shown) {
    return static_cast<HWND>(wrSay("display-get-HWND", shown) == 0 ? wrSayPointer() : nullptr);
  };
  const auto at = [](int x, int y) { return std::to_string(x) + "," + std::to_string(y); };
  const auto moved = [&](const wrDisplay* shown, int x, int y) {
    sim_mouse_move(on(shown), x, y, SIM_NOW);
    std::string last = "none";
    wrEvent e;
    while (wrNextEvent(&e) == 1) {
      if (e.type == WR_EVENT_MOUSE_MOVE) last = at(e.x, e.y);
    }
    int mx = 0, my = 0;
    wrMouse(shown, &mx, &my);
    EXPECT_EQ(at(mx, my), last) << "wrMouse";
    return last;
  };
  const struct Step {
    const char* name;
    std::function<void()> before;
    const wrDisplay* over;
    int x, y;
    std::string want;
  } steps[] = {
      {"an exact window", [] {}, exact, 199, 99, "199,99"},
      {"its middle", [] {}, exact, 100, 50, "100,50"},
      // A display's client area is smaller than its back surface.
      {"a display", [] {}, d, cw - 1, ch - 1, at((cw - 1) * 320 / cw, (ch - 1) * 240 / ch)},
      {"a display's corner", [] {}, d, 0, 0, "0,0"},
      {"fullscreen", [&] { wrSetFullscreen(d, 1); }, d, 319, 239, "319,239"},
      {"fullscreen, a frame shown", [&] { wrShowFrame(d, frame); }, d, 319, 239, "31,19"},
      {"back in its window, which showed none", [&] { wrSetFullscreen(d, 0); }, d, 0, 0, "0,0"},
      {"fullscreen again, no frame since", [&] { wrSetFullscreen(d, 1); }, d, 160, 120, "160,120"},
      {"outside", [] {}, d, 320, 5, "-1,-1"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.before();
    EXPECT_EQ(moved(step.over, step.x, step.y), step.want);
  }
  wrFreeDisplay(exact);
}

// The pointer over each pixel of a display maps back to the frame pixel that
// the pixel shows: the picture and the pointer sample by the same rule. A
// frame's pixels are their own numbers; read back, the picture tells which
// frame pixel each of its pixels shows.
struct PointerCase {
  const char* name;
  uint32_t frame_width, frame_height, width, height;
  enum { exact, display, fullscreen } kind;  // wrNewWindow, wrNewDisplay, its mode
};

void PrintTo(const PointerCase& c, std::ostream* os) { *os << c.name; }

class PointerOverEachPixel : public Events, public testing::WithParamInterface<PointerCase> {};

TEST_P(PointerOverEachPixel, IsTheFramePixelItShows) {
  const PointerCase& c = GetParam();
  sim_use_desktop(1920, 1080, 32);
  wrDisplay* d = c.kind == PointerCase::exact ? wrNewWindow(c.width, c.height, "t", 0)
                                              : open_display(c.width, c.height);
  ASSERT_EQ(wrError(), 0) << wrErrorText();
  if (c.kind == PointerCase::fullscreen) {
    ASSERT_EQ(wrSetFullscreen(d, 1), 0);
  }
  frame = wrNewFrame(c.frame_width, c.frame_height);
  for (uint32_t i = 0; i < c.frame_width * c.frame_height; i++) wrFramePixels(frame)[i] = i;
  wrShowFrame(d, frame);
  taken();
  const HWND over = static_cast<HWND>(wrSay("display-get-HWND", d) == 0 ? wrSayPointer() : nullptr);
  int w = 0, h = 0;
  const std::vector<uint32_t> picture = shown(over, &w, &h);
  ASSERT_GT(w, 0);
  size_t probes = 0, wrong = 0;
  std::string first_wrong;
  for (int y = 0; y < h; y++) {
    for (int x = 0; x < w; x++) {
      probes++;
      sim_mouse_move(over, x, y, SIM_NOW);
      wrEvent e, last = {};
      while (wrNextEvent(&e) == 1) last = e;
      const uint32_t shows =
          picture[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
      const int want_x = static_cast<int>(shows % c.frame_width);
      const int want_y = static_cast<int>(shows / c.frame_width);
      if (last.type == WR_EVENT_MOUSE_MOVE && last.x == want_x && last.y == want_y) continue;
      if (wrong++ == 0) {
        first_wrong = "pixel " + std::to_string(x) + "," + std::to_string(y) + " shows " +
                      std::to_string(want_x) + "," + std::to_string(want_y) + ", the pointer " +
                      tarn_test::event_text(last);
      }
    }
  }
  EXPECT_EQ(wrong, 0u) << "of " << probes << "; the first: " << first_wrong;
  EXPECT_EQ(probes, picture.size());
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, PointerOverEachPixel,
    testing::Values(PointerCase{"SampleInItsWindow", 32, 20, 320, 240, PointerCase::exact},
                    PointerCase{"ThreeTimes", 320, 200, 960, 600, PointerCase::exact},
                    PointerCase{"OddUpscale", 33, 7, 97, 61, PointerCase::exact},
                    PointerCase{"Downscale", 97, 61, 40, 30, PointerCase::exact},
                    PointerCase{"OddDownscale", 641, 479, 333, 221, PointerCase::exact},
                    PointerCase{"OneToOne", 50, 40, 50, 40, PointerCase::exact},
                    // Two samplings: the frame onto the back surface, that
                    // onto the smaller client area.
                    PointerCase{"Display", 32, 20, 320, 240, PointerCase::display},
                    PointerCase{"DisplayOdd", 45, 31, 203, 157, PointerCase::display},
                    PointerCase{"FullscreenMode", 45, 31, 640, 480, PointerCase::fullscreen}),
    [](const testing::TestParamInfo<PointerCase>& c) { return std::string(c.param.name); });
