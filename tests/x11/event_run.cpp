/*
 * Runs the event echo as a child process, sends real input to its windows with xdotool and the
 * helpers of x11.h, and compares what the echo or the X server reports with what is expected. A
 * run removes the old output file, starts the child, waits for a window by its title, sends input,
 * taps Escape and waits for exit status 0. Most verdicts come after that exit from events.txt,
 * read by events_written() and thinned by without(); some runs also poll the file or ask the X
 * server while the echo is still alive. The file names are fixed in the working directory, so two
 * runs must not share one at the same time.
 */
#include "event_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <regex>
#include <thread>

#include "x11.h"

namespace tarn_test {
namespace {

// The lines the echo wrote up to the first Escape, mouse points checked to
// lie inside the 32 x 20 frame and left out. Between a switch and the first
// frame shown after it, the pointer is in the pixels of the drawing area
// that the switch's size line gave.
std::vector<std::string> events_written() {
  std::vector<std::string> lines;
  std::ifstream in("events.txt");
  // Takes a point out of the middle of a line: "press 1 at 16,10 held 1" becomes "press 1 held 1".
  // Only digits match, so a point of -1,-1 stays in its line; run_scaling_echo() and
  // run_leave_echo() rely on that.
  static const std::regex point(R"((.*) at ([0-9]+),([0-9]+)(.*))");
  // The whole line must match, so "scaling 0 size 320x240" and "position 200,150 size 320x240" do
  // not change the area; both "size WxH" and "resize WxH" do.
  static const std::regex size(R"((re)?size ([0-9]+)x([0-9]+))");
  // Zero until a size line is read: before that, only points inside the frame pass.
  int area_width = 0, area_height = 0;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();  // written as text on Windows
    // The spare key that xdotool binds a character to depends on the window
    // system: Wine names it VK_OEM_8, the sdl host gives it no virtual key.
    if (line.rfind("down 223 ", 0) == 0 || line.rfind("up 223 ", 0) == 0) continue;
    std::smatch m;
    // Groups 2 and 3 hold the numbers, as group 1 is the optional "re". The line itself is kept in
    // the result, and callers that don't want it filter it out.
    if (std::regex_match(line, m, size)) {
      area_width = std::stoi(m[2]);
      area_height = std::stoi(m[3]);
    } else if (std::regex_match(line, m, point)) {
      const int x = std::stoi(m[2]), y = std::stoi(m[3]);
      // The bounds are exclusive, so 31,19 is the last point of the frame. Either space is
      // accepted, as a line does not tell which one its point is in. A failure here is reported
      // with the line, and reading goes on.
      EXPECT_TRUE((x < 32 && y < 20) || (x < area_width && y < area_height)) << line;
      line = m[1].str() + m[4].str();
    }
    lines.push_back(line);
    // Compared after the point and the line ending are gone, and as a whole line. The release of
    // Escape may or may not be written before the echo ends, so the lists expected by callers stop
    // at this press.
    if (line == "down 27 code 2000 mods 0") break;  // the end, whatever comes while it ends
  }
  return lines;
}

// Searching backwards from position 0 tries only the start of the line. So "size" does not match
// "resize 320x240", and "focus" does not match "second focus 1".
bool begins(const std::string& line, const std::string& prefix) {
  return line.rfind(prefix, 0) == 0;
}

// The lines without those that begin with one of the prefixes.
std::vector<std::string> without(std::vector<std::string> lines,
                                 const std::vector<std::string>& prefixes) {
  // Works on its own copy, so a caller can filter the same list twice, as
  // run_event_echo_through_fullscreen() does. The order of the remaining lines is kept. Prefixes
  // are not whole words: "move" also removes "moved to 200,150", and "up" the release of every
  // key.
  std::erase_if(lines, [&](const std::string& line) {
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [&](const std::string& p) { return begins(line, p); });
  });
  return lines;
}

}  // namespace

// The broad run: modifiers, text, buttons, both wheels and navigation keys go to one window, and
// the lines must come back in the order of the input. The first item of command is the program and
// the rest are its arguments, so command must not be empty.
void run_event_echo(const std::vector<std::string>& command, double start_seconds) {
  // Without this, a child that never gets as far as opening its file would be judged by the lines
  // of an earlier run.
  std::remove("events.txt");
  Child echo(command.front(), {command.begin() + 1, command.end()});
  // The echo takes this title only after showing its first frame, so waiting for it also makes
  // sure that clicks land on a frame.
  const unsigned long window = window_named("events", start_seconds);
  ASSERT_NE(window, 0u) << "no events window";
  // A right click (X's button 3) first, which also makes it the active
  // window under Wine.
  const Geometry g = geometry(window);
  click(window, g.width / 2, g.height / 2, 3);
  focus(window);
  // The expected lines show how modifiers count: Shift is in mods at its own press (mods 1) and
  // already gone at its own release (mods 0).
  shell("xdotool keydown shift key a keyup shift");
  type_text("b");
  // Characters of the code page and beyond it, one beyond 16 bits among them.
  type_text("é€ß日本😀", 200);
  // X's button numbers are not those of the echo: button 3, clicked first, arrives as "press 2",
  // and 8 and 9 as 4 and 5. The held value has bit n - 1 set for the echo's button n, so button 4
  // gives 8 and button 5 gives 16.
  click(window, g.width / 2, g.height / 2, 1);
  // X reports the vertical wheel as buttons: 4 is one step up ("wheel 1"), 5 one step down ("wheel
  // -1").
  shell("xdotool click 4 click 5");
  // X's buttons 6 and 7 are the horizontal wheel's left and right, 8 and 9 the side buttons.
  shell("xdotool click 6 click 7 click 8 click 9");
  // The navigation keys, the keypad's operators and punctuation.
  tap("Home End Delete Insert Prior Next KP_Add KP_Subtract KP_Multiply KP_Divide comma "
      "semicolon");
  tap("Escape");
  // The file is read only after the exit. The echo flushes once a round and closes the file at its
  // end, so an earlier read could miss the last lines.
  EXPECT_EQ(echo.wait(20), 0);

  // Moves, focus and sizes depend on the window system: the rest must be
  // exact. Only the focus it starts with is sure: the display has it.
  const std::vector<std::string> written = events_written();
  const auto first_focus = std::find_if(written.begin(), written.end(),
                                        [](const std::string& l) { return begins(l, "focus"); });
  // The end is tested first, so a run without any focus line fails here instead of reading past
  // the list.
  EXPECT_TRUE(first_focus != written.end() && *first_focus == "focus 1");
  // The key numbers are Windows virtual keys in the order of the taps, from 36 for Home to 186 for
  // the semicolon. The characters that xdotool binds to a spare key leave only their text lines,
  // as events_written() drops that key's presses and releases.
  EXPECT_EQ(without(written, {"move", "leave", "focus", "resize", "press 3", "release 3"}),
            (std::vector<std::string>{"press 2 held 2",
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
                                      "wheel 0 x -1",
                                      "wheel 0 x 1",
                                      "press 4 held 8",
                                      "release 4 held 0",
                                      "press 5 held 16",
                                      "release 5 held 0",
                                      "down 36 code 9999 mods 0",
                                      "up 36 code 9999 mods 0",
                                      "down 35 code 9999 mods 0",
                                      "up 35 code 9999 mods 0",
                                      "down 46 code 9999 mods 0",
                                      "up 46 code 9999 mods 0",
                                      "down 45 code 9999 mods 0",
                                      "up 45 code 9999 mods 0",
                                      "down 33 code 9999 mods 0",
                                      "up 33 code 9999 mods 0",
                                      "down 34 code 9999 mods 0",
                                      "up 34 code 9999 mods 0",
                                      "down 107 code 9999 mods 0",
                                      "text +",
                                      "up 107 code 9999 mods 0",
                                      "down 109 code 9999 mods 0",
                                      "text -",
                                      "up 109 code 9999 mods 0",
                                      "down 106 code 9999 mods 0",
                                      "text *",
                                      "up 106 code 9999 mods 0",
                                      "down 111 code 9999 mods 0",
                                      "text /",
                                      "up 111 code 9999 mods 0",
                                      "down 188 code 9999 mods 0",
                                      "text ,",
                                      "up 188 code 9999 mods 0",
                                      "down 186 code 9999 mods 0",
                                      "text ;",
                                      "up 186 code 9999 mods 0",
                                      "down 27 code 2000 mods 0"}));
}

// Checks that input reaches the right display and that focus moves between the two. Unlike in
// run_event_echo(), the focus lines are part of the exact list here.
void run_event_echo_on_two_displays(const std::vector<std::string>& command, double start_seconds) {
  std::remove("events.txt");
  std::vector<std::string> arguments(command.begin() + 1, command.end());
  arguments.push_back("two");
  Child echo(command.front(), arguments);
  const unsigned long first = window_named("events", start_seconds);
  ASSERT_NE(first, 0u) << "no events window";
  ASSERT_NE(window_named("second", start_seconds), 0u) << "no second window";
  // Low on the right of the first: the second, smaller, may lie over its
  // top left (Wine places both at the origin).
  const Geometry g = geometry(first);
  // In a window of 320 x 240 this is 240,180, clear of a second one of 150 x 100 at the same
  // corner. The wheel step must reach the first display while the second still has the focus:
  // "wheel 1" is expected before "second focus 0".
  click(first, g.width * 3 / 4, g.height * 3 / 4, 4);
  // The left click brings the focus back, and both focus lines must come before its press. The key
  // typed next depends on it.
  click(first, g.width * 3 / 4, g.height * 3 / 4, 1);
  type_text("b");
  tap("Escape");
  EXPECT_EQ(echo.wait(20), 0);
  EXPECT_EQ(without(events_written(),
                    {"move", "second move", "leave", "second leave", "resize", "second resize"}),
            (std::vector<std::string>{"focus 1", "focus 0", "second focus 1", "wheel 1",
                                      "second focus 0", "focus 1", "press 1 held 1",
                                      "release 1 held 0", "down 66 code 9999 mods 0", "text b",
                                      "up 66 code 9999 mods 0", "down 27 code 2000 mods 0"}));
}

// Destroys the second display's window from outside while the echo runs. The echo must get one
// close event for it, go on showing frames, print nothing to stderr and still end normally on
// Escape.
void run_destroyed_echo(const std::vector<std::string>& command, double start_seconds) {
  std::remove("events.txt");
  std::vector<std::string> arguments(command.begin() + 1, command.end());
  arguments.push_back("two");
  Child echo(command.front(), arguments, "stderr.txt");
  const unsigned long first = window_named("events", start_seconds);
  ASSERT_NE(first, 0u) << "no events window";
  const unsigned long second = window_named("second", start_seconds);
  ASSERT_NE(second, 0u) << "no second window";
  shell("xdotool windowclose " + std::to_string(second));
  // The echo goes on showing frames on both displays, 100 a second: each
  // frame would be refused by the server where the window is gone.
  bool closed = false;
  // Waits up to about 10 s, 100 tries of 100 ms. The file is opened anew each time, as the echo
  // adds to it while it runs.
  for (int tries = 0; tries < 100 && !closed; tries++) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::ifstream in("events.txt");
    for (std::string line; std::getline(in, line) && !closed;) closed = line == "second close";
  }
  EXPECT_TRUE(closed) << "no close request";
  // At the echo's pace this is about 100 more rounds of frames on both displays, time enough for
  // an error about the destroyed window to show up.
  std::this_thread::sleep_for(std::chrono::seconds(1));
  // The destroyed window may have had the focus, and Escape must reach the one that is left.
  focus(first);
  tap("Escape");
  EXPECT_EQ(echo.wait(20), 0);
  // The exact list also fails on a second close event for the same window.
  EXPECT_EQ(without(events_written(), {"move", "second move", "leave", "second leave", "focus",
                                       "second focus", "resize", "second resize"}),
            (std::vector<std::string>{"second close", "down 27 code 2000 mods 0"}));
  // Any output counts as a failure, even when the echo went on and ended with status 0.
  EXPECT_EQ(file_text("stderr.txt"), "");
}

// Switches to fullscreen with F and back with W, then types into the window. The releases of F and
// W are left out of the comparison, as they fall into a switch and need not reach either window.
void run_event_echo_through_fullscreen(const std::vector<std::string>& command,
                                       double start_seconds) {
  std::remove("events.txt");
  Child echo(command.front(), {command.begin() + 1, command.end()});
  ASSERT_NE(window_named("events", start_seconds), 0u) << "no events window";
  tap("f");
  // W may only be sent once the fullscreen window is there; likewise the text waits until that
  // window is gone.
  ASSERT_NE(window_named("fullscreen", start_seconds), 0u) << "no fullscreen window";
  tap("w");
  EXPECT_TRUE(gone("fullscreen", 10));
  type_text("b");
  tap("Escape");
  EXPECT_EQ(echo.wait(20), 0);

  // Each switch's drawing area comes as a RESIZE, read at once after it.
  const std::vector<std::string> written = events_written();
  std::vector<std::string> sizes;
  for (const std::string& line : written) {
    if (begins(line, "size ") || begins(line, "resize ")) sizes.push_back(line);
  }
  // Two switches give two lines each: the echo's own "size" and then the event's "resize". Any
  // further resize, such as one at the start, fails here, and the check guards the indexes below.
  ASSERT_EQ(sizes.size(), 4u) << testing::PrintToString(sizes);
  // The echo writes the size while it handles the key and reads the event after that, hence this
  // order: "size 640x480", then "resize 640x480".
  EXPECT_EQ(sizes[1], "re" + sizes[0]);
  EXPECT_EQ(sizes[3], "re" + sizes[2]);
  // The window has the keys back, and its display the focus.
  EXPECT_EQ(
      without(written, {"move", "leave", "resize", "size", "focus", "up 70", "up 87"}),
      (std::vector<std::string>{"down 70 code 9999 mods 0", "text f", "down 87 code 9999 mods 0",
                                "text w", "down 66 code 9999 mods 0", "text b",
                                "up 66 code 9999 mods 0", "down 27 code 2000 mods 0"}));
  // With keys, text, sizes and pointer lines removed, the focus lines are left. How often the
  // focus changed during the switches is left open; only the last state counts.
  const std::vector<std::string> focus =
      without(written, {"move", "leave", "resize", "size", "up", "down", "text"});
  ASSERT_FALSE(focus.empty());
  EXPECT_EQ(focus.back(), "focus 1");
}

// Checks a move made by the echo itself and, with moves_from_outside, one made by xdotool. Each
// must be reported by exactly one "moved to" line.
void run_position_echo(const std::vector<std::string>& command, double start_seconds,
                       bool moves_from_outside) {
  std::remove("events.txt");
  Child echo(command.front(), {command.begin() + 1, command.end()});
  const unsigned long window = window_named("events", start_seconds);
  ASSERT_NE(window, 0u) << "no events window";
  focus(window);
  tap("p");
  std::string placed;
  // Waits up to about 5 s for the echo's answer to P.
  for (int tries = 0; tries < 100 && placed.empty(); tries++) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ifstream in("events.txt");
    for (std::string line; std::getline(in, line);) {
      if (begins(line, "position ")) placed = line;
    }
  }
  int width = 0, height = 0;
  // The position is part of the format, so 2 is returned only for exactly 200,150. An empty string
  // gives EOF and fails too, and a carriage return after the height does no harm.
  ASSERT_EQ(std::sscanf(placed.c_str(), "position 200,150 size %dx%d", &width, &height), 2)
      << placed;
  // The echo's own answer is not enough: the place is also looked up from outside, for the drawing
  // area rather than the window with its frame.
  const Geometry area = client_area(window, width, height);
  EXPECT_EQ(area.x, 200);
  EXPECT_EQ(area.y, 150);
  if (moves_from_outside) {
    shell("xdotool windowmove " + std::to_string(window) + " 300 220");
    // Gives the move time to reach the echo before Escape ends it.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  tap("Escape");
  EXPECT_EQ(echo.wait(20), 0);
  std::vector<std::string> moves;
  for (const std::string& line : events_written()) {
    if (begins(line, "moved")) moves.push_back(line);
  }
  std::vector<std::string> expected = {"moved to 200,150"};
  if (moves_from_outside) expected.push_back("moved to 300,220");
  EXPECT_EQ(moves, expected);
}

// Returns the look of the pointer for each shape from 0 to 8, with the shape as index, for the
// caller to compare. The list is empty when no window came up.
std::vector<std::string> run_cursor_echo(const std::vector<std::string>& command,
                                         double start_seconds) {
  std::remove("events.txt");
  Child echo(command.front(), {command.begin() + 1, command.end()});
  const unsigned long window = window_named("events", start_seconds);
  // An ASSERT macro returns without a value and so cannot be used in a function that returns a
  // list; the test below does its job.
  EXPECT_NE(window, 0u) << "no events window";
  if (window == 0) return {};
  focus(window);
  const Geometry g = geometry(window);
  // The cursor on the screen is that of the window under the pointer, so the pointer has to rest
  // inside this one.
  shell("xdotool mousemove --window " + std::to_string(window) + " " + std::to_string(g.width / 2) +
        " " + std::to_string(g.height / 2));
  std::vector<std::string> looks;
  // The echo keeps its own counter, which starts at 0 and advances with each C. The two stay in
  // step only if every tap arrives, so each shape's line is awaited, up to about 3 s, before the
  // next tap.
  for (int shape = 0; shape <= 8; shape++) {
    tap("c");
    const std::string said = "cursor " + std::to_string(shape);
    bool set = false;
    for (int tries = 0; tries < 100 && !set; tries++) {
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      std::ifstream in("events.txt");
      for (std::string line; std::getline(in, line) && !set;) {
        if (!line.empty() && line.back() == '\r') line.pop_back();  // text on Windows
        set = line == said;
      }
    }
    EXPECT_TRUE(set) << said;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the server has it
    // Added even when the line never came, so that the index still names the shape.
    looks.push_back(cursor_look());
  }
  tap("Escape");
  EXPECT_EQ(echo.wait(20), 0);
  return looks;
}

// Tests both directions: a text copied by the echo is read by xclip, then one set by xclip is
// pasted by the echo.
void run_clipboard_echo(const std::vector<std::string>& command, double start_seconds) {
  std::remove("events.txt");
  Child echo(command.front(), {command.begin() + 1, command.end()});
  const unsigned long window = window_named("events", start_seconds);
  ASSERT_NE(window, 0u) << "no events window";
  focus(window);
  // The lines of the echo beginning so, waiting up to 3 s for count of them.
  const auto lines_of = [](const std::string& prefix, size_t count) {
    std::vector<std::string> found;
    for (int tries = 0; tries < 100 && found.size() < count; tries++) {
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      // Each try reads the file from its start, so lines kept from the last try would be counted
      // twice.
      found.clear();
      std::ifstream in("events.txt");
      for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();  // text on Windows
        if (begins(line, prefix)) found.push_back(line);
      }
    }
    // On a timeout this returns what is there, so the caller's comparison fails and shows it.
    return found;
  };
  tap("k");
  EXPECT_EQ(lines_of("copied", 1), std::vector<std::string>{"copied 0"});
  // The same bytes as copied_text in the echo; the two must change together. It has characters of
  // one, two, three and four bytes in UTF-8.
  const std::string copied = "TARN \xC3\xBCn\xC3\xAF \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80";
  // Read while the echo still runs: under X the owner of a selection hands out its text on
  // request, so nothing could be relied on after Escape.
  EXPECT_EQ(shell("xclip -o -selection clipboard").text, copied);
  // xclip keeps the selection in a process of its own until another takes it.
  ASSERT_EQ(shell("printf 'from xclip \\342\\202\\254 \\360\\237\\216\\250' | "
                  "xclip -i -selection clipboard >/dev/null 2>&1")
                .status,
            0);
  tap("v");
  // These are the bytes that printf got in octal: \342\202\254 is E2 82 AC, the euro sign.
  EXPECT_EQ(lines_of("clipboard", 1),
            std::vector<std::string>{"clipboard from xclip \xE2\x82\xAC \xF0\x9F\x8E\xA8"});
  tap("Escape");
  EXPECT_EQ(echo.wait(20), 0);
}

// Checks that points are mapped to the frame as it is shown: a click in a bar beside the frame is
// reported at -1,-1, one in the middle has a point inside the frame.
void run_scaling_echo(const std::vector<std::string>& command, double start_seconds) {
  std::remove("events.txt");
  Child echo(command.front(), {command.begin() + 1, command.end()});
  const unsigned long window = window_named("events", start_seconds);
  ASSERT_NE(window, 0u) << "no events window";
  focus(window);
  tap("s");
  std::string said;
  for (int tries = 0; tries < 100 && said.empty(); tries++) {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    std::ifstream in("events.txt");
    for (std::string line; std::getline(in, line);) {
      if (begins(line, "scaling ")) said = line;
    }
  }
  int width = 0, height = 0;
  ASSERT_EQ(std::sscanf(said.c_str(), "scaling 0 size %dx%d", &width, &height), 2) << said;
  // The 32 x 20 frame on a drawing area of another shape: bars above and below.
  ASSERT_GT(height * 32, width * 20);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // a frame shown in shape
  const Geometry area = client_area(window, width, height), g = geometry(window);
  // The drawing area and the window are both given in screen coordinates, while click() counts
  // from the window's corner. The difference is the width of the border and title, if the window
  // has them.
  const int left = area.x - g.x, top = area.y - g.y;
  // For an area of 320 x 240 the check above is 7680 > 6400. The frame then fills 320 x 200, with
  // bars of 20 rows, and row 1 lies in the upper one.
  click(window, left + width / 2, top + 1, 1);
  click(window, left + width / 2, top + height / 2, 1);
  tap("Escape");
  EXPECT_EQ(echo.wait(20), 0);
  // The bar's clicks keep their point, as events_written() takes out only points without a minus
  // sign; the middle ones lose theirs after its range check.
  EXPECT_EQ(without(events_written(),
                    {"move", "leave", "focus", "resize", "scaling", "down", "up", "text"}),
            (std::vector<std::string>{"press 1 at -1,-1 held 1", "release 1 at -1,-1 held 0",
                                      "press 1 held 1", "release 1 held 0"}));
}

// The caller gives the size that the fullscreen window must have. The screen's size is taken
// before and during fullscreen, and must not differ.
void run_desktop_fullscreen_echo(const std::vector<std::string>& command, double start_seconds,
                                 int screen_width, int screen_height) {
  std::remove("events.txt");
  Child echo(command.front(), {command.begin() + 1, command.end()});
  ASSERT_NE(window_named("events", start_seconds), 0u) << "no events window";
  const Size before = screen_size();
  tap("d");
  const unsigned long fullscreen = window_named("fullscreen", start_seconds);
  ASSERT_NE(fullscreen, 0u) << "no fullscreen window";
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const Geometry g = geometry(fullscreen);
  EXPECT_EQ(g.width, screen_width);
  EXPECT_EQ(g.height, screen_height);
  const Size during = screen_size();
  EXPECT_EQ(during.width, before.width);  // no mode was set
  EXPECT_EQ(during.height, before.height);
  tap("w");
  EXPECT_TRUE(gone("fullscreen", 10));
  tap("Escape");
  EXPECT_EQ(echo.wait(20), 0);
  std::vector<std::string> sizes;
  for (const std::string& line : events_written()) {
    if (begins(line, "size ")) sizes.push_back(line);
  }
  // One line for D and one for W. Only the first is compared, as the second is the size of the
  // ordinary window; the blank in the prefix does not matter for "resize", which begins otherwise.
  ASSERT_EQ(sizes.size(), 2u) << testing::PrintToString(sizes);
  EXPECT_EQ(sizes[0], "size " + std::to_string(screen_width) + "x" + std::to_string(screen_height));
}

// Drops the paths on the window and compares the texts the echo reported, in order. They are given
// apart from the paths, so a caller can state them in the form the echo sees.
void run_drop_echo(const std::vector<std::string>& command, double start_seconds,
                   const std::vector<std::string>& paths,
                   const std::vector<std::string>& expected) {
  std::remove("events.txt");
  Child echo(command.front(), {command.begin() + 1, command.end()});
  const unsigned long window = window_named("events", start_seconds);
  ASSERT_NE(window, 0u) << "no events window";
  EXPECT_TRUE(drop_files(window, paths));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  focus(window);
  tap("Escape");
  EXPECT_EQ(echo.wait(20), 0);
  std::vector<std::string> drops;
  for (const std::string& line : events_written()) {
    // "dropped " has 8 characters, so the rest of the line is left. A point in it has already been
    // taken out by events_written().
    if (begins(line, "dropped ")) drops.push_back(line.substr(8));
  }
  EXPECT_EQ(drops, expected);
}

// Reads the icon from the window's property, not from the echo's file, so it has to be fetched
// before Escape closes the window.
void run_icon_echo(const std::vector<std::string>& command, double start_seconds) {
  std::remove("events.txt");
  Child echo(command.front(), {command.begin() + 1, command.end()});
  const unsigned long window = window_named("events", start_seconds);
  ASSERT_NE(window, 0u) << "no events window";
  focus(window);
  tap("i");
  std::vector<uint32_t> icon;
  for (int tries = 0; tries < 100 && icon.empty(); tries++) {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    icon = cardinals_of(window, "_NET_WM_ICON");
  }
  tap("Escape");
  EXPECT_EQ(echo.wait(20), 0);
  // The property holds the width, the height and then the pixels row by row as ARGB. The echo's
  // 0xFF0000 is expected as 0xFFFF0000, fully opaque, and 4 x 2 pixels make ten values in all.
  EXPECT_EQ(icon, (std::vector<uint32_t>{4, 2, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF,
                                         0xFF000000, 0xFFFFFF00, 0xFF00FFFF, 0xFFFF00FF}));
}

void run_leave_echo(const std::vector<std::string>& command, double start_seconds) {
  std::remove("events.txt");
  Child echo(command.front(), {command.begin() + 1, command.end()});
  const unsigned long window = window_named("events", start_seconds);
  ASSERT_NE(window, 0u) << "no events window";
  focus(window);
  const Geometry g = geometry(window);
  // Moves into the window and then far out of it. The pauses keep the two moves apart, so that the
  // echo sees the pointer inside first. The target 1900,1060 must be on the screen and outside the
  // window.
  shell("xdotool mousemove --window " + std::to_string(window) + " " + std::to_string(g.width / 2) +
        " " + std::to_string(g.height / 2) + " sleep 0.3 mousemove 1900 1060 sleep 0.3");
  tap("Escape");
  EXPECT_EQ(echo.wait(20), 0);
  // Removing "down" takes out the Escape press, which would otherwise be the last line.
  const std::vector<std::string> pointer = without(events_written(), {"focus", "resize", "down"});
  ASSERT_GE(pointer.size(), 2u) << testing::PrintToString(pointer);
  EXPECT_EQ(pointer[pointer.size() - 2].rfind("move", 0), 0u) << testing::PrintToString(pointer);
  // The leave must be the very last pointer line, straight after a move; its point is still there
  // because of the minus signs.
  EXPECT_EQ(pointer.back(), "leave at -1,-1");
}

// The echo writes dpi.txt before it takes the title "events", so the file is complete once the
// window is found. No events are compared in this run.
void run_dpi_echo(const std::vector<std::string>& command, double start_seconds, unsigned dpi) {
  std::remove("dpi.txt");
  Child echo(command.front(), {command.begin() + 1, command.end()});
  const unsigned long window = window_named("events", start_seconds);
  ASSERT_NE(window, 0u) << "no events window";
  focus(window);
  tap("Escape");
  EXPECT_EQ(echo.wait(20), 0);
  std::ifstream in("dpi.txt");
  // Stays 0 when the file cannot be opened.
  unsigned read = 0;
  EXPECT_TRUE(in >> read) << "no dpi.txt";
  EXPECT_EQ(read, dpi);
}

// Tells AltGr from Left Alt on a German layout. The layout holds for the whole X server, not just
// for the child, and is still set when the run ends.
void run_altgr_echo(const std::vector<std::string>& command, double start_seconds) {
  std::remove("events.txt");
  // A layout whose Right Alt is AltGr (ISO_Level3_Shift): AltGr+e is €, AltGr+q is @.
  ASSERT_EQ(shell("setxkbmap de").status, 0);
  Child echo(command.front(), {command.begin() + 1, command.end()});
  const unsigned long window = window_named("events", start_seconds);
  ASSERT_NE(window, 0u) << "no events window";
  focus(window);
  // AltGr stays down over both keys, so E (69) and Q (81) each carry mods 4 and still give their
  // text, € and @.
  shell("xdotool keydown ISO_Level3_Shift key e key q keyup ISO_Level3_Shift");
  // With Left Alt the key is an Alt combination: no text.
  shell("xdotool keydown Alt_L key e keyup Alt_L");
  tap("Escape");
  EXPECT_EQ(echo.wait(20), 0);
  // Both Alts are Alt (mods 4) to the keys; only Left Alt makes a combination.
  EXPECT_EQ(
      without(events_written(), {"move", "leave", "focus", "resize"}),
      (std::vector<std::string>{
          "down 18 code 9999 mods 4", "down 69 code 9999 mods 4", "text €",
          "up 69 code 9999 mods 4", "down 81 code 9999 mods 4", "text @", "up 81 code 9999 mods 4",
          "up 18 code 9999 mods 0", "down 18 code 9999 mods 4", "down 69 code 9999 mods 4",
          "up 69 code 9999 mods 4", "up 18 code 9999 mods 0", "down 27 code 2000 mods 0"}));
}

}  // namespace tarn_test
