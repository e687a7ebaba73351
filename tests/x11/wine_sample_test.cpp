// The samples built for Windows (TARN_WINDOWS_SAMPLE names full.exe,
// TARN_WINDOWS_CONSOLE_SAMPLE the same built as a console program,
// TARN_WINDOWS_PAINT paint.exe, TARN_WINDOWS_EVENT_ECHO event_echo.exe,
// TARN_WINDOWS_TWO_THREADS two_threads.exe, TARN_WINDOWS_KEPT_INTERRUPT
// kept_interrupt.exe), run
// under Wine in WINEPREFIX's prefix. The paint program and the event echo run
// as in the sdl host's tests. In an Xvfb of its own it takes the
// screen's one size, shows its picture on the whole screen and ends on
// Escape, and its log is the sample's log on sim given the same screen and
// modes, line for line. On Xorg with the dummy video driver it really
// switches the X screen to 320 x 240 and gives it back at its end.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "child.h"
#include "event_run.h"
#include "exact_run.h"
#include "log.h"
#include "paint_run.h"
#include "platform.h"
#include "pong_run.h"
#include "sample_picture.h"
#include "threads_run.h"
#include "win_main.h"
#include "x11.h"

namespace {

using tarn_test::Child;
using tarn_test::SamplePlacement;
using tarn_test::XServer;

// A first start of Wine in a prefix can take seconds.
constexpr double start_seconds = 60, end_seconds = 20;

// The program the environment variable names: the sample by default.
std::string windows_program(const char* variable = "TARN_WINDOWS_SAMPLE") {
  const char* path = std::getenv(variable);
  return path != nullptr ? path : "";
}

// The sample under Wine, its window up; Escape ends it. The sample is a GUI
// program; TARN_WINDOWS_CONSOLE_SAMPLE names it built as a console program.
class WineSample : public testing::Test {
 protected:
  void start(const char* variable = "TARN_WINDOWS_SAMPLE") {
    ASSERT_TRUE(server->running()) << "the X server did not start";
    ASSERT_FALSE(windows_program(variable).empty()) << variable << " names no program";
    sample.emplace("wine", std::vector<std::string>{windows_program(variable)});
    fullscreen = tarn_test::window_named("fullscreen", start_seconds);
    ASSERT_NE(fullscreen, 0u) << "no fullscreen window";
  }

  // Escape, once the picture is whole (keys before it are flushed), ends it.
  void end_on_escape(const SamplePlacement& at) {
    EXPECT_TRUE(tarn_test::whole_sample_picture(tarn_test::sample_picture(at), at));
    tarn_test::focus(fullscreen);
    tarn_test::tap("Escape");
    EXPECT_EQ(sample->wait(end_seconds), 0);
  }

  // Wine and the program the environment variable names, in a fresh Xvfb of
  // 1920 x 1080; empty, the failure recorded, where either is missing.
  std::vector<std::string> on_wine_in_xvfb(const char* variable) {
    const char* program = std::getenv(variable);
    if (program == nullptr) {
      ADD_FAILURE() << variable << " names no program";
      return {};
    }
    server.emplace(1920, 1080);
    if (!server->running()) {
      ADD_FAILURE() << "Xvfb did not start";
      return {};
    }
    return {"wine", program};
  }

  // Wine takes typed text from X and makes file names in the locale's
  // encoding: a UTF-8 one, whatever the test's own.
  void SetUp() override { setenv("LC_ALL", "C.UTF-8", 1); }

  // Wine's server and its desktop process outlive the program, holding on
  // to the X server: they end with the test, before the X server does.
  void TearDown() override {
    sample.reset();
    tarn_test::shell("wineserver -k; wineserver -w");
  }

  std::optional<XServer> server;
  std::optional<Child> sample;
  unsigned long fullscreen = 0;
};

// The log's lines with every address as "{address}": the two runs place
// their blocks differently, and C libraries print %p differently.
std::vector<std::string> without_addresses(const std::vector<std::string>& lines) {
  static const std::regex address(R"(\b(0x[0-9a-f]+|[0-9A-Fa-f]{16})\b)");
  std::vector<std::string> out;
  for (const std::string& line : lines)
    out.push_back(std::regex_replace(line, address, "{address}"));
  return out;
}

// The sample's log on sim with the screen and modes Wine reports in an Xvfb
// of 1920 x 1080 x 24, Escape pressed after its third frame.
std::vector<std::string> sample_log_on_sim() {
  const tarn_test::ChildEnd end = tarn_test::run_in_child("sim", [] {
    sim_set_screen(1920, 1080, 32);
    const sim_mode modes[] = {{1920, 1080, 32}, {1920, 1080, 16}, {1920, 1080, 8}};
    sim_set_modes(modes, 3);
    sim_key(VK_ESCAPE, 0, 3);
    return tarn_test::run_win_main(nullptr, nullptr);
  });
  EXPECT_TRUE(end.exited && end.status == 0) << "the sample on sim ended with " << end.status;
  return tarn_test::log_messages("sim/debug.txt");
}

TEST_F(WineSample, InXvfbShowsItsPictureEndsOnEscapeAndLogsAsOnSim) {
  server.emplace(1920, 1080);
  ASSERT_NO_FATAL_FAILURE(start());
  // Wine offers only the screen's size: the frame fills the whole screen.
  end_on_escape({1920, 1080, 0, 60, 54});

  const std::vector<std::string> on_wine = tarn_test::log_messages();
  ASSERT_FALSE(on_wine.empty());
  EXPECT_EQ(without_addresses(on_wine), without_addresses(sample_log_on_sim()));
}

TEST_F(WineSample, OnXorgSwitchesTheScreenTo320x240AndGivesItBack) {
  server.emplace(TARN_XORG_DUMMY_CONF, (std::filesystem::current_path() / "xorg.log").string());
  ASSERT_TRUE(server->running()) << "Xorg did not start: see its log";
  const tarn_test::Size before = tarn_test::screen_size();
  ASSERT_EQ(before.width, 1024);
  ASSERT_EQ(before.height, 768);

  ASSERT_NO_FATAL_FAILURE(start());
  EXPECT_TRUE(tarn_test::logged_within("(ddraw_full_display_init) match mode is 320x240x32", 10));
  const tarn_test::Size during = tarn_test::screen_size();
  EXPECT_EQ(during.width, 320);
  EXPECT_EQ(during.height, 240);
  end_on_escape({320, 240, 0, 10, 12});

  const tarn_test::Size after = tarn_test::screen_size();
  EXPECT_EQ(after.width, 1024);
  EXPECT_EQ(after.height, 768);
}

// What Wine passes on of the process's end gives the mode back: an
// interrupt (SIGINT, a console control event under Wine, so to a console
// program: a GUI program has no console) and the session's end
// (WM_ENDSESSION). SIGTERM and SIGHUP end the process unseen.
TEST_F(WineSample, OnXorgGivesTheModeBackOnAnInterruptAndAtTheSessionsEnd) {
  struct Case {
    const char* name;
    const char* program;
    std::function<void(Child&)> end;
  } cases[] = {
      {"an interrupt", "TARN_WINDOWS_CONSOLE_SAMPLE",
       [](Child& program) { program.signal(SIGINT); }},
      {"the session's end", "TARN_WINDOWS_SAMPLE",
       [](Child&) { tarn_test::shell("wineboot --end-session"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.emplace(TARN_XORG_DUMMY_CONF, (std::filesystem::current_path() / "xorg.log").string());
    ASSERT_TRUE(server->running()) << "Xorg did not start: see its log";
    ASSERT_NO_FATAL_FAILURE(start(c.program));
    ASSERT_TRUE(tarn_test::logged_within("(ddraw_full_display_init) match mode is 320x240x32", 10));
    ASSERT_EQ(tarn_test::screen_size().width, 320);
    c.end(*sample);
    EXPECT_TRUE(sample->wait(end_seconds).has_value()) << "it did not end";
    const tarn_test::Size after = tarn_test::screen_size();
    EXPECT_EQ(after.width, 1024);
    EXPECT_EQ(after.height, 768);
    TearDown();
    server.reset();
  }
}

// A program whose own handler keeps the process on an interrupt: the mode
// the library gave back, in case the process ended, is set again as the
// program goes on, and given back at its end.
TEST_F(WineSample, OnXorgSetsTheModeAgainWhenTheProgramKeepsItsProcessOnAnInterrupt) {
  const char* program = std::getenv("TARN_WINDOWS_KEPT_INTERRUPT");
  ASSERT_NE(program, nullptr) << "TARN_WINDOWS_KEPT_INTERRUPT names no program";
  server.emplace(TARN_XORG_DUMMY_CONF, (std::filesystem::current_path() / "xorg.log").string());
  ASSERT_TRUE(server->running()) << "Xorg did not start: see its log";
  sample.emplace("wine", std::vector<std::string>{program});
  fullscreen = tarn_test::window_named("fullscreen", start_seconds);
  ASSERT_NE(fullscreen, 0u) << "no fullscreen window";
  ASSERT_TRUE(tarn_test::logged_within("(ddraw_full_display_init) match mode is 320x240x32", 10));
  ASSERT_EQ(tarn_test::screen_size().width, 320);
  sample->signal(SIGINT);
  // The library's handler, asked first, gave the mode back before the file is
  // made; the deadlines only guard against a hang.
  ASSERT_TRUE(tarn_test::file_within("interrupted", 10)) << "the program's handler was not asked";
  bool set_again = false;
  for (int i = 0; i < 200 && !set_again; i++) {
    const tarn_test::Size now = tarn_test::screen_size();
    set_again = now.width == 320 && now.height == 240;
    if (!set_again) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_TRUE(set_again) << "the screen stayed in its own mode";
  tarn_test::focus(fullscreen);
  tarn_test::tap("Escape");
  EXPECT_EQ(sample->wait(end_seconds), 0);
  EXPECT_EQ(tarn_test::screen_size().width, 1024);
}

TEST_F(WineSample, PaintDrawsPicksTypesResizesAndClosesOneOfItsDisplays) {
  const std::vector<std::string> paint = on_wine_in_xvfb("TARN_WINDOWS_PAINT");
  ASSERT_FALSE(paint.empty());
  tarn_test::run_paint(paint, start_seconds, false, "Z:\\tmp\\sky.png");
}

TEST_F(WineSample, PongMovesThePaddleOnAHeldKeyScoresInTheTitleAndGoesFullscreenAndBack) {
  const std::vector<std::string> pong = on_wine_in_xvfb("TARN_WINDOWS_PONG");
  ASSERT_FALSE(pong.empty());
  tarn_test::run_pong(pong, start_seconds);
}

TEST_F(WineSample, ExactWindowShowsItsFrameOneToOne) {
  const std::vector<std::string> exact = on_wine_in_xvfb("TARN_WINDOWS_EXACT_WINDOW");
  ASSERT_FALSE(exact.empty());
  tarn_test::run_exact_window(exact, start_seconds);
}

// Wine counts a surface's bytes modulo 2^32 and makes one of the remainder
// (2,105,032,704 bytes for 40000 x 40000 at 32 bits): the library refuses
// such a surface itself.
TEST_F(WineSample, ADrawingAreaOfFourGiBOfPixelsIsRefusedNotOverrun) {
  const std::vector<std::string> exact = on_wine_in_xvfb("TARN_WINDOWS_EXACT_WINDOW");
  ASSERT_FALSE(exact.empty());
  tarn_test::run_refused_exact_windows(exact,
                                       {{"40000x40000", "Cannot create offscreen surface"},
                                        {"100000x100000", "Cannot create offscreen surface"}},
                                       start_seconds);
}

TEST_F(WineSample, EventsArriveAsOnTheSdlHost) {
  const std::vector<std::string> echo = on_wine_in_xvfb("TARN_WINDOWS_EVENT_ECHO");
  ASSERT_FALSE(echo.empty());
  tarn_test::run_event_echo(echo, start_seconds);
}

TEST_F(WineSample, TheDrawingAreaGoesWhereItIsPutAsOnTheSdlHost) {
  const std::vector<std::string> echo = on_wine_in_xvfb("TARN_WINDOWS_EVENT_ECHO");
  ASSERT_FALSE(echo.empty());
  // Wine's unmanaged windows follow no other client's moves.
  tarn_test::run_position_echo(echo, start_seconds, false);
}

TEST_F(WineSample, EachPointersShapeIsAnotherCursorOfTheXServerAsOnTheSdlHost) {
  const std::vector<std::string> echo = on_wine_in_xvfb("TARN_WINDOWS_EVENT_ECHO");
  ASSERT_FALSE(echo.empty());
  const std::vector<std::string> looks = tarn_test::run_cursor_echo(echo, start_seconds);
  ASSERT_EQ(looks.size(), 9u);
  EXPECT_EQ(std::set<std::string>(looks.begin(), looks.end()).size(), 9u);
  // Wine's X cursors of the system's, by their names where the server has one.
  const char* names[] = {"left_ptr",       "xterm",          "",      "cross",      "hand2",
                         "h_double_arrow", "v_double_arrow", "fleur", "not-allowed"};
  for (size_t i = 0; i < looks.size(); i++) {
    SCOPED_TRACE(looks[i]);
    EXPECT_EQ(looks[i].substr(0, looks[i].find(' ')), names[i]);
  }
}

TEST_F(WineSample, TheClipboardsTextGoesToAndComesFromAnotherXClientAsOnTheSdlHost) {
  const std::vector<std::string> echo = on_wine_in_xvfb("TARN_WINDOWS_EVENT_ECHO");
  ASSERT_FALSE(echo.empty());
  tarn_test::run_clipboard_echo(echo, start_seconds);
}

TEST_F(WineSample, FramesKeptInShapeHaveBarsWhereThePointerIsOutsideAsOnTheSdlHost) {
  const std::vector<std::string> echo = on_wine_in_xvfb("TARN_WINDOWS_EVENT_ECHO");
  ASSERT_FALSE(echo.empty());
  tarn_test::run_scaling_echo(echo, start_seconds);
}

TEST_F(WineSample, FullscreenAtTheDesktopCoversTheScreenAsItIsAsOnTheSdlHost) {
  const std::vector<std::string> echo = on_wine_in_xvfb("TARN_WINDOWS_EVENT_ECHO");
  ASSERT_FALSE(echo.empty());
  tarn_test::run_desktop_fullscreen_echo(echo, start_seconds, 1920, 1080);
}

TEST_F(WineSample, FilesDroppedAsAFileManagerDropsThemAreAnEventEachAsOnTheSdlHost) {
  const std::vector<std::string> echo = on_wine_in_xvfb("TARN_WINDOWS_EVENT_ECHO");
  ASSERT_FALSE(echo.empty());
  // Wine names the files by its drive of the whole file system, Z:.
  tarn_test::run_drop_echo(
      echo, start_seconds,
      {"/tmp/a picture.png", "/tmp/\xC3\xA9t\xC3\xA9 \xE6\x97\xA5\xF0\x9F\x98\x80"},
      {"Z:\\tmp\\a picture.png", "Z:\\tmp\\\xC3\xA9t\xC3\xA9 \xE6\x97\xA5\xF0\x9F\x98\x80"});
}

TEST_F(WineSample, TheIconIsTheWindowsNetWmIconAsOnTheSdlHost) {
  const std::vector<std::string> echo = on_wine_in_xvfb("TARN_WINDOWS_EVENT_ECHO");
  ASSERT_FALSE(echo.empty());
  tarn_test::run_icon_echo(echo, start_seconds);
}

TEST_F(WineSample, ThePointerLeavingTheWindowIsAnEventAsOnTheSdlHost) {
  const std::vector<std::string> echo = on_wine_in_xvfb("TARN_WINDOWS_EVENT_ECHO");
  ASSERT_FALSE(echo.empty());
  tarn_test::run_leave_echo(echo, start_seconds);
}

TEST_F(WineSample, TheDotsPerInchAreWinesLogicalOnes) {
  const std::vector<std::string> echo = on_wine_in_xvfb("TARN_WINDOWS_EVENT_ECHO");
  ASSERT_FALSE(echo.empty());
  tarn_test::run_dpi_echo(echo, start_seconds, 96);
  // Wine's scaling at 150 %, for this run only.
  const std::string key = "'HKCU\\Control Panel\\Desktop' /v LogPixels";
  ASSERT_EQ(tarn_test::shell("wine reg add " + key + " /t REG_DWORD /d 144 /f").status, 0);
  tarn_test::run_dpi_echo(echo, start_seconds, 144);
  tarn_test::shell("wine reg delete " + key + " /f");
}

TEST_F(WineSample, TheWheelAndAClickGoToTheDisplayUnderThePointerAsOnTheSdlHost) {
  const std::vector<std::string> echo = on_wine_in_xvfb("TARN_WINDOWS_EVENT_ECHO");
  ASSERT_FALSE(echo.empty());
  tarn_test::run_event_echo_on_two_displays(echo, start_seconds);
}

TEST_F(WineSample, FullscreenAndBackResizeAndKeepTheKeysAsOnTheSdlHost) {
  const std::vector<std::string> echo = on_wine_in_xvfb("TARN_WINDOWS_EVENT_ECHO");
  ASSERT_FALSE(echo.empty());
  tarn_test::run_event_echo_through_fullscreen(echo, start_seconds);
}

TEST_F(WineSample, OneThreadWaitsForEventsWhileAnotherHasItsPresentsRefusedAsOnTheSdlHost) {
  const std::vector<std::string> program = on_wine_in_xvfb("TARN_WINDOWS_TWO_THREADS");
  ASSERT_FALSE(program.empty());
  tarn_test::run_two_threads(program, start_seconds);
}

}  // namespace
