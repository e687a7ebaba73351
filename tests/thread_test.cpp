// Two threads on sim: calls from both take turns, a wait of the displays'
// thread lets the other thread's calls run, and the calls that reach the
// displays' windows are refused on any other thread.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Debug.h"
#include "Say.h"
#include "backend.h"
#include "log.h"
#include "tarn.h"

namespace {

using Lines = std::vector<std::string>;
using tarn_test::log_messages;
using tarn_test::log_since;

const std::string refused = " ASSERTION FAILED `__wr_on_displays_thread()'";

// Runs the work on a thread of its own and waits for its end.
void on_another_thread(const std::function<void()>& work) { std::thread(work).join(); }

// A console control handler: on sim it runs inside the platform call where
// the event is due, here the WaitMessage of a wait.
std::function<void()> during_wait;
BOOL WINAPI run_during_wait(DWORD) {
  during_wait();
  return TRUE;  // the process goes on
}

// The current level, read from which probe lines pass.
int current_level() {
  const size_t mark = log_messages().size();
  for (int level : {4, 3, 2, 1, -1}) WR_LOG(level, "probe %d\n", level);
  const Lines passed = log_since(mark);
  return passed.empty() ? -2 : std::stoi(passed.front().substr(6));
}

// The verbs that reach the displays' windows; every other verb runs on any thread.
const std::set<std::string> window_verbs = {"display-new",
                                            "display-free",
                                            "display-show-frame",
                                            "display-set-fullscreen",
                                            "display-reset-fullscreen",
                                            "display-get-HWND",
                                            "keyboard-flush",
                                            "keyboard-wait-key",
                                            "keyboard-last-key",
                                            "event-next",
                                            "event-wait",
                                            "display-mouse",
                                            "display-size",
                                            "display-set-title",
                                            "keyboard-key-down",
                                            "display-fullscreen",
                                            "display-dpi",
                                            "display-show-cursor",
                                            "display-new-window",
                                            "display-set-vsync",
                                            "display-set-position",
                                            "display-position",
                                            "display-set-cursor",
                                            "clipboard-set",
                                            "clipboard-get",
                                            "display-set-scaling",
                                            "display-set-icon"};

class Threads : public tarn_test::Backend {
 protected:
  void SetUp() override {
    Backend::SetUp();
    SetConsoleCtrlHandler(run_during_wait, TRUE);
    frame = wrNewFrame(32, 20);
  }

  void TearDown() override {
    if (display != nullptr) wrFreeDisplay(display);
    wrFreeFrame(frame);
  }

  // The display of the test, made on this thread, showing the frame, its
  // set-up's events taken.
  void show_display() {
    display = open_display();
    wrShowFrame(display, frame);
    wrEvent e;
    while (wrNextEvent(&e) == 1) {
    }
  }

  // At the next wait of this thread, the work runs on another thread, and a
  // press of Space follows it.
  static void at_next_wait(const std::function<void()>& work) {
    during_wait = [work] { on_another_thread(work); };
    sim_console_event(CTRL_C_EVENT, SIM_AT_NEXT_WAIT);
    sim_key(VK_SPACE, 0, SIM_AT_NEXT_WAIT);
  }

  wrDisplay* display = nullptr;
  wrFrame* frame = nullptr;
};

// What the worker of WhileTheDisplaysThreadWaits does, and the lines it writes.
void frames_errors_and_a_refused_present(wrDisplay* d, wrFrame* f) {
  EXPECT_EQ(wrShowFrame(d, f), 0);
  wrFrame* own = wrNewFrame(8, 4);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(wrError(), WR_ERROR_NONE);
  EXPECT_EQ(wrFrameWidth(own), 8u);
  EXPECT_EQ(wrFreeFrame(own), 0);
  EXPECT_EQ(wrNewFrame(0, 0), nullptr);
  EXPECT_EQ(wrKbHit(), 0);
  EXPECT_EQ(wrError(), WR_ERROR_NO_MEMORY);  // its own, which the refusal left
  wrLogLevel(WR_LOG_DISPLAY);
}
Lines worker_lines() {
  return tarn_test::join({
      {refused, "(new_wr_pixbuffer) request of 8 by 4 pixels, this is 128 bytes"},
      tarn_test::error_cleared,
      tarn_test::error_cleared,
      {"wrError called, returning 0",
       "(delete_wr_pixbuffer) request to delete frame of 8 by 4 pixels, this is 128 bytes, at "
       "block {ptr}"},
      tarn_test::error_cleared,
      {" ASSERTION FAILED `(width != 0) && (height != 0)'",
       "(new_wr_pixbuffer) request of 0 by 0 pixels, this is 0 bytes",
       " ASSERTION FAILED `(w != 0) && (h != 0)'",
       "(__wr_text) setting error text to `Out of memory, or a size too large'",
       "(__wr_error) setting error to 0x12C", refused, "wrError called, returning 300"},
  });
}

TEST_F(Threads, AnotherThreadsCallsRunWhileTheDisplaysThreadWaitsForAnEvent) {
  show_display();
  at_next_wait([this] { frames_errors_and_a_refused_present(display, frame); });
  const size_t mark = log_messages().size();
  wrEvent e{};
  ASSERT_EQ(wrWaitEvent(&e), 1);
  EXPECT_EQ(e.type, WR_EVENT_KEY_DOWN);
  EXPECT_EQ(e.vk, uint32_t{VK_SPACE});
  // The wait writes nothing, the other thread all its lines; its level
  // stays when the wait ends; its error is its own.
  const Lines lines = log_since(mark);
  EXPECT_EQ(tarn_test::as_patterns(lines, worker_lines()), worker_lines());
  EXPECT_EQ(current_level(), WR_LOG_DISPLAY);
  wrLogLevel(WR_LOG_STATE);
  EXPECT_EQ(wrError(), WR_ERROR_NONE);
}

TEST_F(Threads, AnotherThreadsCallsRunWhileTheDisplaysThreadWaitsForAKey) {
  show_display();
  at_next_wait([this] { frames_errors_and_a_refused_present(display, frame); });
  const size_t mark = log_messages().size();
  EXPECT_EQ(wrKbGet(), WR_KEY_SPACE);
  // At the other thread's level 1 since, the key's own line is left out.
  const Lines expected = tarn_test::join(
      {{"ddraw keyboard-wait-key called"}, worker_lines(), {"ddraw keyboard-flush called"}});
  EXPECT_EQ(tarn_test::as_patterns(log_since(mark), expected), expected);
  wrLogLevel(WR_LOG_STATE);
  EXPECT_EQ(wrError(), WR_ERROR_NONE);
}

TEST_F(Threads, EveryWindowCallOfAnotherThreadIsRefusedWithNoOtherEffect) {
  show_display();
  sim_key(VK_RETURN, 0, SIM_NOW);  // pending until this thread pumps
  const HWND window = window_of(display);
  const std::string title = window_info(window).title;
  int x = 5, y = 5;
  uint32_t width = 7, height = 7;
  wrEvent event{};
  struct Call {
    const char* name;
    std::function<intptr_t()> call;
    intptr_t nothing;
  };
  wrDisplay* const d = display;
  wrFrame* const f = frame;
  const std::vector<Call> calls = {
      {"wrNewDisplay", [] { return intptr_t(wrNewDisplay(320, 240, "u")); }, 0},
      {"wrNewWindow", [] { return intptr_t(wrNewWindow(320, 240, "u", 0)); }, 0},
      {"wrFreeDisplay", [d] { return intptr_t{wrFreeDisplay(d)}; }, 0},
      {"wrShowFrame", [d, f] { return intptr_t{wrShowFrame(d, f)}; }, 0},
      {"wrKbHit", [] { return intptr_t{wrKbHit()}; }, 0},
      {"wrKbQuit", [] { return intptr_t{wrKbQuit()}; }, 0},
      {"wrKbFlush", [] { return intptr_t{wrKbFlush()}; }, -1},
      {"wrKbGet", [] { return intptr_t{wrKbGet()}; }, WR_KEY_NONE},
      {"wrNextEvent", [&event] { return intptr_t{wrNextEvent(&event)}; }, 0},
      {"wrWaitEvent", [&event] { return intptr_t{wrWaitEvent(&event)}; }, 0},
      {"wrKeyDown", [] { return intptr_t{wrKeyDown(VK_RETURN)}; }, 0},
      {"wrMouse", [d, &x, &y] { return intptr_t{wrMouse(d, &x, &y)}; }, 0},
      {"wrDisplaySize",
       [d, &width, &height] { return intptr_t{wrDisplaySize(d, &width, &height)}; }, -1},
      {"wrSetFullscreen", [d] { return intptr_t{wrSetFullscreen(d, 1)}; }, -1},
      {"wrShowCursor", [d] { return intptr_t{wrShowCursor(d, 0)}; }, -1},
      {"wrDisplayDpi", [d] { return intptr_t{wrDisplayDpi(d)}; }, 0},
      {"wrSetTitle", [d] { return intptr_t{wrSetTitle(d, "changed")}; }, -1},
      {"wrSetWindowPos", [d] { return intptr_t{wrSetWindowPos(d, 5, 5)}; }, -1},
      {"wrWindowPos", [d, &x, &y] { return intptr_t{wrWindowPos(d, &x, &y)}; }, -1},
      {"wrSetCursor", [d] { return intptr_t{wrSetCursor(d, WR_CURSOR_HAND)}; }, -1},
      {"wrSetClipboard", [] { return intptr_t{wrSetClipboard("taken")}; }, -1},
      {"wrSetScaling", [d] { return intptr_t{wrSetScaling(d, WR_SCALE_ASPECT)}; }, -1},
      {"wrSetIcon", [d, f] { return intptr_t{wrSetIcon(d, f)}; }, -1},
      {"wrClipboard", [] { return reinterpret_cast<intptr_t>(wrClipboard()); }, 0},
  };
  on_another_thread([&] {
    EXPECT_EQ(wrNewFrame(0, 0), nullptr);  // an error of this thread's own
    const uint64_t platform_calls = sim_call_count();
    for (const Call& c : calls) {
      SCOPED_TRACE(c.name);
      const size_t mark = log_messages().size();
      EXPECT_EQ(c.call(), c.nothing);
      EXPECT_EQ(log_since(mark), Lines{refused});
      EXPECT_EQ(wrError(), WR_ERROR_NO_MEMORY);
    }
    // A window verb said straight is refused the same way, before the
    // dispatcher's own lines; the others run.
    wrLogLevel(WR_LOG_DISPATCH);
    for (const wr_verb* const* v = wr_verbs; *v != nullptr; v++) {
      const std::string name = (*v)->name;
      if (window_verbs.count(name) == 0) continue;
      SCOPED_TRACE(name);
      const size_t mark = log_messages().size();
      EXPECT_EQ(wrSay(name.c_str(), d, f, f, f, f), -1);
      EXPECT_EQ(log_since(mark), Lines{refused});
    }
    wrLogLevel(WR_LOG_STATE);
    EXPECT_EQ(wrSay("display-info"), 0);
    EXPECT_STREQ(wrSayString(), "DirectDraw display");
    EXPECT_EQ(sim_call_count(), platform_calls);  // no handler reached the platform
  });
  EXPECT_EQ(x, -1);  // as for a display that is not live
  EXPECT_EQ(y, -1);
  EXPECT_EQ(width, 7u);
  EXPECT_EQ(height, 7u);
  // The display and its pending key are as they were.
  EXPECT_EQ(window_info(window).title, title);
  EXPECT_EQ(wrKbGet(), WR_KEY_ENTER);
  EXPECT_EQ(wrError(), WR_ERROR_NONE);
}

TEST_F(Threads, EveryVerbSaysWhetherItReachesTheDisplaysWindows) {
  std::set<std::string> flagged;
  for (const wr_verb* const* v = wr_verbs; *v != nullptr; v++) {
    if ((*v)->thread == WR_DISPLAYS_THREAD) flagged.insert((*v)->name);
  }
  EXPECT_EQ(flagged, window_verbs);
}

TEST_F(Threads, TheDisplaysThreadIsTheOneThatMadeTheDisplaysThatExist) {
  // With none, another thread may make one; this thread is not the
  // displays' thread then, until that display is freed.
  wrDisplay* theirs = nullptr;
  on_another_thread([&theirs] { theirs = wrNewDisplay(320, 240, "theirs"); });
  ASSERT_NE(theirs, nullptr);
  const size_t mark = log_messages().size();
  EXPECT_EQ(wrNewDisplay(320, 240, "mine"), nullptr);
  EXPECT_EQ(wrShowFrame(theirs, frame), 0);
  EXPECT_EQ(log_since(mark), (Lines{refused, refused}));
  on_another_thread([theirs] { wrFreeDisplay(theirs); });

  // A display whose set-up failed is a display: it holds the thread.
  sim_fail("CreateWindowExA", 1, 0);
  wrDisplay* failed = wrNewDisplay(320, 240, "failed");
  ASSERT_NE(failed, nullptr);
  EXPECT_EQ(wrError(), WR_ERROR_BACKEND);
  on_another_thread([] {
    const size_t at = log_messages().size();
    EXPECT_EQ(wrNewDisplay(320, 240, "theirs"), nullptr);
    EXPECT_EQ(log_since(at), Lines{refused});
  });
  // Two displays: the thread is held until the last is freed.
  wrDisplay* second = open_display();
  wrFreeDisplay(failed);
  on_another_thread([] {
    const size_t at = log_messages().size();
    EXPECT_EQ(wrNewDisplay(320, 240, "theirs"), nullptr);
    EXPECT_EQ(log_since(at), Lines{refused});
  });
  wrFreeDisplay(second);
  on_another_thread([] {
    wrDisplay* made = wrNewDisplay(320, 240, "theirs");
    EXPECT_NE(made, nullptr);
    EXPECT_EQ(wrError(), WR_ERROR_NONE);
    wrFreeDisplay(made);
  });
  show_display();  // this thread's again
}

TEST_F(Threads, EachThreadPacesItsOwnLoop) {
  wrPace(100);                            // the slots of this thread start
  on_another_thread([] { wrPace(50); });  // and the other's, at its own rate
  const uint64_t before = wrTicks();
  wrPace(100);  // sleeps to this thread's next slot, 10 ms on
  EXPECT_EQ(sim_calls_of("Sleep"), 1u);
  EXPECT_EQ(wrTicks() - before, 10000u);
}

TEST_F(Threads, BothRunAtOnceEachWithItsOwnErrorsResultsAndLines) {
  show_display();
  wrLogLevel(WR_LOG_ASSERT);
  const size_t mark = log_messages().size();
  std::atomic<bool> stop{false};
  std::atomic<unsigned> rounds{0};
  std::thread worker([&] {
    while (!stop) {
      wrFrame* own = wrNewFrame(16, 16);
      EXPECT_EQ(wrError(), WR_ERROR_NONE);
      uint32_t* pixels = wrFramePixels(own);
      for (int i = 0; pixels != nullptr && i < 16 * 16; i++) pixels[i] = 0x123456;
      wrShowFrame(display, own);  // refused
      wrSay("os-info");
      EXPECT_STREQ(wrSayString(), "OS NAME DETECTION NOT IMPLEMENTED");
      wrTicks();
      wrFreeFrame(own);
      EXPECT_EQ(wrNewFrame(1, 0), nullptr);  // two assertion lines, and an error
      EXPECT_EQ(wrError(), WR_ERROR_NO_MEMORY);
      rounds++;
    }
  });
  for (int i = 0; i < 300 || rounds < 100; i++) {
    sim_key(VK_SPACE, 0, SIM_AT_NEXT_WAIT);
    wrEvent e{};
    ASSERT_EQ(wrWaitEvent(&e), 1);
    EXPECT_EQ(e.type, WR_EVENT_KEY_DOWN);
    while (wrNextEvent(&e) == 1) {
    }
    wrKbFlush();  // the key's code
    wrShowFrame(display, frame);
    sim_key(VK_RETURN, 0, SIM_AT_NEXT_WAIT);
    EXPECT_EQ(wrKbGet(), WR_KEY_ENTER);
    wrSay("arch-info");
    EXPECT_STREQ(wrSayString(), "ARCH NAME DETECTION NOT IMPLEMENTED");
    wrPace(1000);
    EXPECT_EQ(wrError(), WR_ERROR_NONE);
  }
  stop = true;
  worker.join();
  // Only the worker's assertion lines, three a round, each whole.
  const Lines lines = log_since(mark);
  ASSERT_EQ(lines.size(), 3 * rounds);
  for (size_t i = 0; i < lines.size(); i += 3) {
    ASSERT_EQ(Lines(lines.begin() + i, lines.begin() + i + 3),
              (Lines{refused, " ASSERTION FAILED `(width != 0) && (height != 0)'",
                     " ASSERTION FAILED `(w != 0) && (h != 0)'"}))
        << "round " << i / 3;
  }
}

}  // namespace
