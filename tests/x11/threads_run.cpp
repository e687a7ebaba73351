#include "threads_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

#include "log.h"
#include "x11.h"

namespace tarn_test {

void run_two_threads(const std::vector<std::string>& command, double start_seconds) {
  std::remove("threads.txt");
  Child program(command.front(), {command.begin() + 1, command.end()});
  const unsigned long window = window_named("two threads", start_seconds);
  ASSERT_NE(window, 0u) << "no window";
  // Each move and key ends a wait of the first thread while the second
  // thread runs. A right click makes it the active window under Wine.
  const Geometry g = geometry(window);
  click(window, g.width / 2, g.height / 2, 3);
  focus(window);
  // Moves of the real pointer, to and fro over the window, a little apart:
  // Wine takes in no synthetic ones, and makes one of the moves that come
  // between two looks at its queue.
  std::string moves = "xdotool mousemove --window " + std::to_string(window) + " " +
                      std::to_string(g.width / 2) + " " + std::to_string(g.height / 2);
  for (int i = 0; i < 400; i++) {
    moves += " mousemove_relative -- 1 0 sleep 0.002 mousemove_relative -- -1 0 sleep 0.002";
  }
  shell(moves);
  const std::string letters = "abcdefghijklmnopqrstuvwxyz";
  type_text(letters + letters + letters + letters, 5);
  tap("Escape");
  ASSERT_EQ(program.wait(20), 0);

  std::ifstream in("threads.txt");
  unsigned waits = 0, zero = 0, rounds = 0, errors = 0, other_text = 0;
  std::string word[5];
  in >> word[0] >> waits >> word[1] >> zero >> word[2] >> rounds >> word[3] >> errors >> word[4] >>
      other_text;
  std::printf("%s\n", file_text("threads.txt").c_str());
  ASSERT_EQ(std::vector<std::string>(word, word + 5),
            (std::vector<std::string>{"waits", "zero", "worker", "errors", "text"}));
  EXPECT_GT(waits, 3 * 4 * letters.size());  // a key's press, text and release
  EXPECT_EQ(zero, 0u) << "of " << waits << " waits with the display open";
  EXPECT_GT(rounds, 0u);
  EXPECT_EQ(errors, 0u) << "of " << rounds << " rounds";
  EXPECT_EQ(other_text, 0u) << "of " << rounds << " rounds";
  // The log is at -1: each refused present wrote one assertion line.
  const std::vector<std::string> lines = log_messages();
  EXPECT_EQ(lines.size(), rounds);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), " ASSERTION FAILED `__wr_on_displays_thread()'"),
            static_cast<ptrdiff_t>(lines.size()));
}

}  // namespace tarn_test
