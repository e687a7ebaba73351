// The sdl host under what a demanding program and a failing machine do to
// it, in real windows of virtual X servers: the display lost under a tight
// loop, titles too large for the server or not valid UTF-8, and floods of
// input while the program reads none.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "leaks.h"
#include "log.h"
#include "x11.h"

namespace {

using tarn_test::Child;
using tarn_test::XServer;

constexpr double start_seconds = 20, end_seconds = 20;
constexpr double mib = 1 << 20;
const std::string lost_line = "(ddraw_window_proc) the session ends: the display is lost";

std::string figures() { return tarn_test::file_text("figures.txt"); }

// The one figure of that name, or -1.
double figure(const std::string& name) {
  const std::vector<double> values = tarn_test::figures(figures(), name);
  return values.size() == 1 ? values[0] : -1;
}

TEST(HostUnderStress, EndsByTheLostDisplayUnderATightLoopOfTwoDisplays) {
  if (!TARN_X11) GTEST_SKIP() << "on SDL alone the X connection's loss is Xlib's own handler's";
  // As a program that leaves it alone finds it: a write to the dead
  // connection raises SIGPIPE before the connection's loss is seen.
  signal(SIGPIPE, SIG_DFL);
  // Runs at once, each program with two displays in an X server of its own
  // and in a directory of its own for its log.
  constexpr int runs = 30;
  std::vector<std::unique_ptr<XServer>> servers;
  std::vector<std::unique_ptr<Child>> programs;
  for (int i = 0; i < runs; i++) {
    const std::string dir = "run" + std::to_string(i);
    ASSERT_EQ(mkdir(dir.c_str(), 0755), 0);
    servers.push_back(std::make_unique<XServer>(640, 480));
    ASSERT_TRUE(servers.back()->running()) << "Xvfb did not start";
    programs.push_back(
        std::make_unique<Child>(TARN_HOST_STRESS, std::vector<std::string>{"loop", dir}));
  }
  for (int i = 0; i < runs; i++) {
    ASSERT_TRUE(tarn_test::file_within("run" + std::to_string(i) + "/ready", start_seconds)) << i;
  }
  // Each program is stopped wherever its loop is, its server killed, and
  // SIGPIPE raised in it as a write to the broken connection raises it: before
  // the program has read of the loss.
  for (int i = 0; i < runs; i++) {
    programs[i]->signal(SIGSTOP);
    servers[i]->kill();
    programs[i]->signal(SIGPIPE);
    programs[i]->signal(SIGCONT);
  }
  int ended_right = 0;
  for (int i = 0; i < runs; i++) {
    SCOPED_TRACE("run " + std::to_string(i));
    const std::optional<int> status = programs[i]->wait(end_seconds);
    const std::vector<std::string> lines =
        tarn_test::log_messages("run" + std::to_string(i) + "/debug.txt");
    const std::string last = lines.empty() ? "(no log)" : lines.back();
    EXPECT_EQ(status, std::optional<int>(1));
    EXPECT_EQ(last, lost_line);
    ended_right += status == 1 && last == lost_line;
  }
  std::printf("%d of %d runs ended by the lost display\n", ended_right, runs);
}

// The program of ours, started in an X server of its own.
class StressedProgram : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server.running()) << "Xvfb did not start"; }

  // Starts the program with the arguments; false when it did not come to ready.
  bool start(const std::vector<std::string>& arguments, double seconds = start_seconds) {
    program.emplace(TARN_HOST_STRESS, arguments);
    return tarn_test::file_within("ready", seconds);
  }

  XServer server{640, 480};
  std::optional<Child> program;
};

TEST_F(StressedProgram, EndsByTheLostDisplayInALoopThatOnlyHidesTheCursor) {
  if (!TARN_X11) GTEST_SKIP() << "on SDL alone the X connection's loss is Xlib's own handler's";
  // The pointer away from the window: hiding the cursor asks nothing of the
  // server, and only the windows' messages taken in tell of the loss.
  tarn_test::shell("xdotool mousemove 639 479");
  ASSERT_TRUE(start({"cursor"}));
  server.kill();
  EXPECT_EQ(program->wait(end_seconds), std::optional<int>(1));
  const std::vector<std::string> lines = tarn_test::log_messages();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), lost_line);
}

TEST_F(StressedProgram, GivesTheWindowATitleTooLargeForTheServerCutToItsFirst4KiB) {
  // 17 MB: more than the X server takes in one request.
  ASSERT_TRUE(start({"titles", "1", "17000000"}));
  const unsigned long window = tarn_test::window_named(".+", start_seconds);
  ASSERT_NE(window, 0u);
  // Each byte of "\xFF\xFE\xFD" as U+FFFD.
  std::string expected =
      "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
      "0";
  expected.resize(4096, 'a');
  EXPECT_EQ(tarn_test::title_of(window), expected);
  tarn_test::request_close(window);
  EXPECT_EQ(program->wait(end_seconds), 0);
}

TEST_F(StressedProgram, GoesOnAfterARequestTheServerRefuses) {
  if (!TARN_X11) GTEST_SKIP() << "on SDL alone a refused request is Xlib's own handler's";
  // The error goes to the process's handler, which Xlib's own would have
  // ended through exit.
  program.emplace(TARN_HOST_STRESS, std::vector<std::string>{"refused"});
  EXPECT_EQ(program->wait(end_seconds), 0);
  EXPECT_EQ(figure("went_on"), 1);
}

TEST_F(StressedProgram, EndsWithItsOwnStatusWhenASendToAWindowThatIsGoneIsRefusedAtTheEnd) {
  if (TARN_X11) GTEST_SKIP() << "with its X11 parts the host waits on the X connection itself";
  // As SDL's wakeup of its wait reads the refusal of one sent to a window
  // closed meanwhile: as its connection closes, at SDL's end.
  program.emplace(TARN_HOST_STRESS, std::vector<std::string>{"sent"}, "stderr.txt");
  EXPECT_EQ(program->wait(end_seconds), 0);
  EXPECT_EQ(tarn_test::file_text("stderr.txt"), "");
}

TEST_F(StressedProgram, RefusesWindowsOfASideBeyondTheServers16Bits) {
  // The X protocol's sizes are 16 bits: the server would make a window of
  // 100,000 pixels 34,464 wide and refuse one of 65,536 or 16,777,216.
  const struct Case {
    const char* asked;  // KIND W H: wrNewWindow (no flags) or wrNewDisplay
    const char* said;
  } cases[] = {
      {"window 65535 1", "window 65535x1: 0 shown 65535x1"},
      {"window 1 65535", "window 1x65535: 0 shown 1x65535"},
      {"window 65536 1", "window 65536x1: 200 Cannot create window"},
      {"window 1 65536", "window 1x65536: 200 Cannot create window"},
      {"window 100000 1", "window 100000x1: 200 Cannot create window"},
      {"window 16777216 1", "window 16777216x1: 200 Cannot create window"},
      {"window 1 16777216", "window 1x16777216: 200 Cannot create window"},
      // The client area of a display is 10 x 30 smaller than it.
      {"display 65545 240", "display 65545x240: 0 shown 65535x210"},
      {"display 65546 240", "display 65546x240: 200 Cannot create window"},
      {"display 320 65566", "display 320x65566: 200 Cannot create window"},
  };
  std::string asked, said;
  for (const Case& c : cases) {
    asked += std::string(" ") + c.asked;
    said += std::string(c.said) + "\n";
  }
  const tarn_test::Output out = tarn_test::run(TARN_HOST_STRESS, "sizes" + asked + " 2>stderr.txt");
  EXPECT_EQ(out.status, 0);
  EXPECT_EQ(out.text, said);
  EXPECT_EQ(tarn_test::file_text("stderr.txt"), "");  // no request refused
}

#ifdef TARN_TEST_LSAN
constexpr bool allocator_is_the_sanitizers = true;
#else
constexpr bool allocator_is_the_sanitizers = false;
#endif

TEST_F(StressedProgram, KeepsNothingOfTitlesThatAreNotValidUtf8) {
  // Under the address sanitizer its leak check runs at the program's end:
  // a leak makes the status other than 0.
  ASSERT_TRUE(start({"titles", "20000", "1001"}, 120));
  const unsigned long window = tarn_test::window_named(".+", start_seconds);
  ASSERT_NE(window, 0u);
  tarn_test::request_close(window);
  EXPECT_EQ(program->wait(end_seconds), 0) << figures();
  const std::vector<double> resident = tarn_test::figures(figures(), "resident");
  ASSERT_EQ(resident.size(), 2u);
  std::printf("resident %.1f MiB, then %.1f MiB after 20,000 titles\n", resident[0] / mib,
              resident[1] / mib);
  // The sanitizer's allocator keeps what is freed for a while.
  if (!allocator_is_the_sanitizers) {
    EXPECT_LE((resident[1] - resident[0]) / mib, 2);
  }
}

// The flood program's window, once it reads no input.
class Flooded : public StressedProgram {
 protected:
  void SetUp() override {
    StressedProgram::SetUp();
    start_flood();
  }

  // Starts the flood program afresh, the files of an earlier run gone.
  void start_flood() {
    for (const char* file : {"ready", "go", "figures.txt"}) std::remove(file);
    ASSERT_TRUE(start({"flood"}));
    window = tarn_test::window_named("flood", start_seconds);
    ASSERT_NE(window, 0u);
  }

  // The program reads again, until the close request after the flood.
  void read_again() {
    tarn_test::request_close(window);
    std::ofstream("go").flush();
    EXPECT_EQ(program->wait(60), 0) << figures();
    std::printf("%s", figures().c_str());
  }

  unsigned long window = 0;
};

TEST_F(Flooded, With20000KeyTapsTakesThemInAtOnceAndCountsEachOne) {
  if (!TARN_X11) GTEST_SKIP() << "on SDL alone SDL's own queue takes a flood in";
  // Taken in within a time linear in the flood (it took the square of it):
  // eight times the taps take about eight times as long, not 64 times.
  const int taps[] = {2500, 20000};
  double first_call[2] = {};
  for (int run = 0; run < 2; run++) {
    SCOPED_TRACE(taps[run]);
    if (run > 0) {
      ASSERT_NO_FATAL_FAILURE(start_flood());
    }
    tarn_test::send_key_taps(window, "F5", taps[run]);
    read_again();
    first_call[run] = figure("first_call");
    // Each key event was read or dropped by the library's queue.
    EXPECT_EQ(figure("key_down") + figure("key_up") + figure("dropped"), 2 * taps[run]);
    EXPECT_EQ(figure("other"), 0);
  }
  ASSERT_GT(first_call[0], 0);
  EXPECT_LT(first_call[1] / first_call[0], 32);
}

TEST_F(Flooded, With100000PointerMovesCountsEachOne) {
  if (!TARN_X11) GTEST_SKIP() << "on SDL alone SDL's own queue takes a flood in";
  tarn_test::send_pointer_moves(window, 100, 100, 100000);
  read_again();
  // None is lost on its way: each was read or dropped by the library's queue.
  EXPECT_EQ(figure("mouse_move") + figure("dropped"), 100000);
}

}  // namespace
