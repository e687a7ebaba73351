// The sdl host under a Wayland compositor: Weston's X11 back end in a
// virtual X server of its own, so that the program sees Wayland only
// (SDL_VIDEODRIVER=wayland, no DISPLAY); keys reach it through Weston's
// window, the picture is Weston's screenshot. The sample, pong and the event
// echo, each shown and ended by Escape. (Weston draws no decorations for
// SDL's windows without libdecor's plugin: there is no close button to press.)
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "child.h"
#include "log.h"
#include "sample_picture.h"
#include "x11.h"

namespace {

using tarn_test::Child;
using tarn_test::Screenshot;

constexpr int output_width = 1024, output_height = 768;
constexpr double start_seconds = 20, end_seconds = 20;
const char* const socket_name = "tarn-wayland";

// The sample's 320 x 240 mode on Weston's 1024 x 768 output: 3.2 times,
// no bars.
constexpr tarn_test::SamplePlacement whole_output{output_width, output_height, 0, 10 * 3.2,
                                                  12 * 3.2};

// Waits up to seconds for the line in the file.
bool line_within(const std::string& path, const std::string& line, double seconds) {
  // Built by appending: g++ 12's optimiser warns falsely (-Wrestrict) of
  // "\n" + a temporary string.
  std::string wanted(1, '\n');
  wanted.append(line).push_back('\n');
  for (int tenths = 0; tenths < seconds * 10; tenths++) {
    std::string text(1, '\n');
    text.append(tarn_test::file_text(path));
    if (text.find(wanted) != std::string::npos) return true;
    tarn_test::shell("sleep 0.1");
  }
  return false;
}

class Wayland : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.running()) << "Xvfb did not start";
    const std::string runtime = std::filesystem::current_path() / "runtime";
    std::filesystem::create_directory(runtime);
    chmod(runtime.c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    compositor.emplace(
        "/usr/bin/env",
        std::vector<std::string>{"weston", "--backend=x11-backend.so", "--use-pixman", "--debug",
                                 "--idle-time=0", std::string("--socket=") + socket_name,
                                 "--width=" + std::to_string(output_width),
                                 "--height=" + std::to_string(output_height)},
        "weston.txt");
    // Weston's window, by the name xwininfo gives it (xdotool's search by
    // name does not find it).
    for (int tenths = 0; tenths < start_seconds * 10 && window == 0; tenths++) {
      const std::string found =
          tarn_test::shell("xwininfo -root -children | awk '/\"Weston Compositor/ {print $1}'")
              .text;
      if (!found.empty()) window = std::stoul(found, nullptr, 16);
      if (window == 0) tarn_test::shell("sleep 0.1");
    }
    ASSERT_NE(window, 0u) << tarn_test::file_text("weston.txt");
    // Its socket is there once it takes clients.
    bool listening = false;
    for (int tenths = 0; tenths < start_seconds * 10 && !listening; tenths++) {
      listening = std::filesystem::exists(runtime + "/" + socket_name);
      if (!listening) tarn_test::shell("sleep 0.1");
    }
    ASSERT_TRUE(listening) << tarn_test::file_text("weston.txt");
    focus_weston();
  }

  // The program as a Wayland client only.
  void start(const std::string& program, const std::vector<std::string>& arguments = {}) {
    // No leak check in a sanitizer build: SDL loads Wayland's and libdecor's
    // libraries at run time and unloads them at its end, so what they keep
    // cannot be told from a leak.
    std::vector<std::string> command = {"-u",
                                        "DISPLAY",
                                        std::string("WAYLAND_DISPLAY=") + socket_name,
                                        "SDL_VIDEODRIVER=wayland",
                                        "ASAN_OPTIONS=detect_leaks=0",
                                        program};
    command.insert(command.end(), arguments.begin(), arguments.end());
    program_.emplace("/usr/bin/env", command, "stderr.txt");
  }

  // Weston's screenshot of its output.
  static Screenshot shot() {
    std::filesystem::create_directory("shots");
    const tarn_test::Output png = tarn_test::shell(
        std::string("cd shots && rm -f *.png && env -u DISPLAY WAYLAND_DISPLAY=") + socket_name +
        " weston-screenshooter >/dev/null 2>&1 && convert *.png -depth 8 ppm:-");
    return tarn_test::ppm_screenshot(png.text);
  }

  // Weston's window takes the X focus and the pointer before the program
  // maps its own, so that Weston gives the program's window the keyboard
  // as it maps it. (A click into a window that SDL decorates through
  // libdecor, pong's, left its keys going elsewhere.)
  void focus_weston() {
    tarn_test::shell("xdotool mousemove --window " + std::to_string(window) + " " +
                     std::to_string(output_width / 2) + " " + std::to_string(output_height / 2));
    tarn_test::focus(window);
  }

  // Escape, which Weston gives the surface it activated last; the
  // program's status. Tapped again while the program runs: on a loaded
  // machine the surface may not have the keyboard yet.
  std::optional<int> escape() {
    std::optional<int> status;
    for (int tries = 0; tries < 10 && !status; tries++) {
      tarn_test::tap("Escape");
      status = program_->wait(end_seconds / 10);
    }
    return status;
  }

  tarn_test::XServer server{1280, 900};
  std::optional<Child> compositor;
  std::optional<Child> program_;
  unsigned long window = 0;
};

TEST_F(Wayland, TheSampleShowsItsWholePictureAndEndsOnEscape) {
  start(TARN_SAMPLE);
  Screenshot picture;
  for (int tries = 0; tries < 50 && !tarn_test::whole_sample_picture(picture, whole_output);
       tries++)
    picture = shot();
  EXPECT_TRUE(tarn_test::whole_sample_picture(picture, whole_output));
  EXPECT_EQ(escape(), 0) << tarn_test::file_text("stderr.txt");
}

// Its ball moves: two of Weston's pictures a while apart differ.
TEST_F(Wayland, PongPlaysAndEndsOnEscape) {
  start(TARN_PONG);
  Screenshot first = shot();
  for (int tries = 0; tries < 50 && first.rgb.empty(); tries++) first = shot();
  Screenshot later = first;
  for (int tries = 0; tries < 50 && later.rgb == first.rgb; tries++) later = shot();
  EXPECT_FALSE(first.rgb.empty());
  EXPECT_NE(later.rgb, first.rgb);
  EXPECT_EQ(escape(), 0) << tarn_test::file_text("stderr.txt");
}

// libdecor's close button, right in its caption above the game's client
// area (whose black Weston draws nowhere below its panel) is the close
// request: pong ends.
// The pointer reaches the program once it has left Weston's window and come
// back.
TEST_F(Wayland, PongEndsOnTheCloseButton) {
  constexpr int panel_height = 32;  // Weston's panel along the top
  start(TARN_PONG);
  // The game's black: a box as wide as a game's window, once Weston has
  // drawn its background around it (on a loaded machine its first pictures
  // are empty or black all over, and the pointer, black too, comes first).
  constexpr int least_game_width = 200;
  int left = 0, right = -1, top = 0;
  const auto found = [&] {
    return right - left + 1 >= least_game_width && right - left + 1 < output_width;
  };
  for (int tries = 0; tries < 50 && !found(); tries++) {
    const Screenshot picture = shot();
    left = output_width, right = -1, top = output_height;
    for (int y = panel_height; y < picture.height; y++) {
      for (int x = 0; x < picture.width; x++) {
        if (picture.at(x, y) != 0) continue;
        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y);
      }
    }
  }
  ASSERT_TRUE(found()) << "no black of the game's";
  // On a loaded machine Weston may take the click before the pointer's
  // entry has reached it, or before libdecor has drawn the caption: the
  // click is made again until the program ends, each after the pointer has
  // left and come back.
  std::optional<int> status;
  for (int tries = 0; tries < 10 && !status; tries++) {
    tarn_test::shell("xdotool mousemove " + std::to_string(output_width + 50) + " " +
                     std::to_string(output_height + 50));
    tarn_test::shell("xdotool mousemove --window " + std::to_string(window) + " " +
                     std::to_string(right - 7) + " " + std::to_string(top - 12) +
                     " sleep 0.2 click 1");
    status = program_->wait(end_seconds / 10);
  }
  EXPECT_EQ(status, 0) << tarn_test::file_text("stderr.txt");
}

TEST_F(Wayland, TheEventEchoHearsTheKeysTyped) {
  start(TARN_EVENT_ECHO);
  ASSERT_TRUE(tarn_test::file_within("events.txt", start_seconds));
  // Keys typed before Weston gives its window the keyboard would go elsewhere.
  ASSERT_TRUE(line_within("events.txt", "focus 1", start_seconds));
  tarn_test::tap("a");
  ASSERT_TRUE(line_within("events.txt", "text a", start_seconds));
  EXPECT_EQ(escape(), 0) << tarn_test::file_text("stderr.txt");
  std::vector<std::string> keys;
  std::istringstream lines(tarn_test::file_text("events.txt"));
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("down", 0) == 0 || line.rfind("up", 0) == 0 || line.rfind("text", 0) == 0)
      keys.push_back(line);
  }
  // Escape's release comes too when it was read with its press.
  if (!keys.empty() && keys.back() == "up 27 code 2000 mods 0") keys.pop_back();
  EXPECT_EQ(keys, (std::vector<std::string>{"down 65 code 9999 mods 0", "text a",
                                            "up 65 code 9999 mods 0", "down 27 code 2000 mods 0"}));
}

}  // namespace
