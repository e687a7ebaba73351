#include "event_run.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>

#include "x11.h"

namespace tarn_test {

namespace {

// The events the echo wrote, up to Escape's press.
std::vector<std::string> arrived_events() {
  // Moves, focus and sizes depend on the window system: the rest must be
  // exact, a mouse point inside the 32 x 20 frame.
  std::vector<std::string> arrived;
  std::ifstream in("events.txt");
  static const std::regex point(R"((.*) at ([0-9]+),([0-9]+)(.*))");
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();  // written as text on Windows
    if (line.rfind("move", 0) == 0 || line.rfind("focus", 0) == 0 || line.rfind("resize", 0) == 0 ||
        line.rfind("press 3", 0) == 0 || line.rfind("release 3", 0) == 0)
      continue;
    // So does the spare key that xdotool binds a character to: Wine names
    // it VK_OEM_8, the sdl host gives it no virtual key.
    if (line.rfind("down 223 ", 0) == 0 || line.rfind("up 223 ", 0) == 0) continue;
    std::smatch m;
    if (std::regex_match(line, m, point)) {
      const int x = std::stoi(m[2]), y = std::stoi(m[3]);
      EXPECT_TRUE(x < 32 && y < 20) << line;
      line = m[1].str() + m[4].str();
    }
    arrived.push_back(line);
    if (line == "down 27 code 2000 mods 0") break;  // the end, whatever comes while it ends
  }
  return arrived;
}

}  // namespace

void run_event_echo(const std::vector<std::string>& command, double start_seconds) {
  std::remove("events.txt");
  Child echo(command.front(), {command.begin() + 1, command.end()});
  const unsigned long window = window_named("events", start_seconds);
  ASSERT_NE(window, 0u) << "no events window";
  // A right click (X's button 3) first, which also makes it the active
  // window under Wine.
  const Geometry g = geometry(window);
  click(window, g.width / 2, g.height / 2, 3);
  focus(window);
  shell("xdotool keydown shift key a keyup shift");
  type_text("b");
  // Characters of the code page and beyond it, one beyond 16 bits among them.
  type_text("é€ß日本😀", 200);
  click(window, g.width / 2, g.height / 2, 1);
  shell("xdotool click 4 click 5");
  tap("Escape");
  EXPECT_EQ(echo.wait(20), 0);

  const std::vector<std::string> arrived = arrived_events();
  EXPECT_EQ(arrived, (std::vector<std::string>{"press 2 held 2",
                                               "release 2 held 0",
                                               "down 16 code 9999 mods 1",
                                               "down 65 code 9999 mods 1",
                                               "text A",
                                               "up 65 code 9999 mods 1",
                                               "up 16 code 9999 mods 0",
                                               "down 66 code 9999 mods 0",
                                               "text b",
                                               "up 66 code 9999 mods 0",
                                               "text é",
                                               "text €",
                                               "text ß",
                                               "text 日",
                                               "text 本",
                                               "text 😀",
                                               "press 1 held 1",
                                               "release 1 held 0",
                                               "wheel 1",
                                               "wheel -1",
                                               "down 27 code 2000 mods 0"}));
}

void run_altgr_echo(const std::vector<std::string>& command, double start_seconds) {
  std::remove("events.txt");
  // A layout whose Right Alt is AltGr (ISO_Level3_Shift): AltGr+e is €, AltGr+q is @.
  ASSERT_EQ(shell("setxkbmap de").status, 0);
  Child echo(command.front(), {command.begin() + 1, command.end()});
  const unsigned long window = window_named("events", start_seconds);
  ASSERT_NE(window, 0u) << "no events window";
  focus(window);
  shell("xdotool keydown ISO_Level3_Shift key e key q keyup ISO_Level3_Shift");
  // With Left Alt the key is an Alt combination: no text.
  shell("xdotool keydown Alt_L key e keyup Alt_L");
  tap("Escape");
  EXPECT_EQ(echo.wait(20), 0);
  // Both Alts are Alt (mods 4) to the keys; only Left Alt makes a combination.
  EXPECT_EQ(
      arrived_events(),
      (std::vector<std::string>{
          "down 18 code 9999 mods 4", "down 69 code 9999 mods 4", "text €",
          "up 69 code 9999 mods 4", "down 81 code 9999 mods 4", "text @", "up 81 code 9999 mods 4",
          "up 18 code 9999 mods 0", "down 18 code 9999 mods 4", "down 69 code 9999 mods 4",
          "up 69 code 9999 mods 4", "up 18 code 9999 mods 0", "down 27 code 2000 mods 0"}));
}

}  // namespace tarn_test
