// The desktop around a display's window on sim: its place, set and read, and
// the event of its moves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend.h"
#include "event_text.h"
#include "log.h"

namespace {

using tarn_test::address_text;
using tarn_test::log_messages;
using tarn_test::log_since;
using Lines = std::vector<std::string>;

class Desktop : public tarn_test::Backend {
 protected:
  static Lines taken() {
    Lines lines;
    wrEvent e;
    while (wrNextEvent(&e) == 1) lines.push_back(tarn_test::event_text(e));
    return lines;
  }
  // The client area's corner as sim sees it.
  static std::string corner(HWND h) {
    const sim_window w = window_info(h);
    return std::to_string(w.client.left) + "," + std::to_string(w.client.top);
  }
  static std::string read_back(const wrDisplay* d) {
    int x = -7, y = -7;
    const int result = wrWindowPos(d, &x, &y);
    return std::to_string(result) + " " + std::to_string(x) + "," + std::to_string(y);
  }
};

TEST_F(Desktop, TheDrawingAreaGoesWhereItIsPutAndEachMoveIsAnEvent) {
  wrDisplay* d = open_display();
  const HWND h = window_of(d);
  taken();
  const sim_window before = window_info(h);
  const size_t mark = log_messages().size();
  EXPECT_EQ(wrSetWindowPos(d, 100, 50), 0);
  EXPECT_EQ(log_since(mark), (Lines{"ddraw display-set-position called: display " +
                                    address_text(d) + " at 100,50"}));
  EXPECT_EQ(corner(h), "100,50");
  // The frame moved with it, the size kept.
  const sim_window after = window_info(h);
  EXPECT_EQ(after.rect.right - after.rect.left, before.rect.right - before.rect.left);
  EXPECT_EQ(after.client.left - after.rect.left, before.client.left - before.rect.left);
  EXPECT_EQ(read_back(d), "0 100,50");
  // Off the screen's corner and to the platform's last 16-bit points.
  EXPECT_EQ(wrSetWindowPos(d, -40, -30), 0);
  EXPECT_EQ(wrSetWindowPos(d, -40, -30), 0);  // where it is: no move
  EXPECT_EQ(wrSetWindowPos(d, 32767, -32768), 0);
  EXPECT_EQ(read_back(d), "0 32767,-32768");
  // Moved from outside (by the user): the client area's corner, its frame added.
  const sim_window now = window_info(h);
  sim_move(h, 10, 20, now.rect.right - now.rect.left, now.rect.bottom - now.rect.top, SIM_NOW);
  const std::string moved = std::to_string(10 + now.client.left - now.rect.left) + "," +
                            std::to_string(20 + now.client.top - now.rect.top);
  EXPECT_EQ(taken(), (Lines{"moved to 100,50", "moved to -40,-30", "moved to 32767,-32768",
                            "moved to " + moved}));
  EXPECT_EQ(read_back(d), "0 " + moved);
}

TEST_F(Desktop, EachDisplayHasItsOwnPlaceAndEvents) {
  wrDisplay* first = open_display();
  wrDisplay* second = open_display(200, 100, "second");
  taken();
  EXPECT_EQ(wrSetWindowPos(second, 400, 10), 0);
  EXPECT_EQ(corner(window_of(second)), "400,10");
  wrEvent e;
  ASSERT_EQ(wrNextEvent(&e), 1);
  EXPECT_EQ(e.display, second);
  EXPECT_EQ(tarn_test::event_text(e), "moved to 400,10");
  EXPECT_EQ(wrNextEvent(&e), 0);
  EXPECT_NE(read_back(first), "0 400,10");
}

TEST_F(Desktop, PointsBeyondSixteenBitsAndDeadDisplaysAreRefusedWithNoEffect) {
  wrDisplay* d = open_display();
  EXPECT_EQ(wrSetWindowPos(d, 10, 10), 0);
  taken();
  for (const auto& [x, y] : {std::pair{32768, 0}, std::pair{0, -32769}, std::pair{INT32_MIN, 0},
                             std::pair{0, INT32_MAX}}) {
    SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
    EXPECT_EQ(wrSetWindowPos(d, x, y), -1);
  }
  EXPECT_EQ(corner(window_of(d)), "10,10");
  EXPECT_EQ(taken(), Lines{});
  // Either point may be left out.
  int y = 0;
  EXPECT_EQ(wrWindowPos(d, nullptr, &y), 0);
  EXPECT_EQ(y, 10);
  EXPECT_EQ(wrWindowPos(d, nullptr, nullptr), 0);

  wrDisplay* gone = open_display();
  wrFreeDisplay(gone);
  const size_t mark = log_messages().size();
  EXPECT_EQ(wrSetWindowPos(gone, 1, 1), -1);
  EXPECT_EQ(read_back(gone), "-1 -7,-7");  // untouched
  EXPECT_EQ(wrSetWindowPos(nullptr, 1, 1), -1);
  EXPECT_EQ(log_since(mark), (Lines{" ASSERTION FAILED `__wr_is_live_display(d)'",
                                    " ASSERTION FAILED `__wr_is_live_display(d)'",
                                    " ASSERTION FAILED `d != NULL'"}));
  // The verbs said with bad pointers do nothing.
  EXPECT_EQ(wrSay("display-position", d, nullptr, nullptr), 0);
  EXPECT_EQ(wrSayValue(), -1);
}

TEST_F(Desktop, FullscreenThePlaceIsTheWindowsItComesBackTo) {
  const sim_mode modes[] = {{320, 240, 32}};
  sim_set_modes(modes, 1);
  wrDisplay* d = open_display();
  EXPECT_EQ(wrSetWindowPos(d, 60, 70), 0);
  EXPECT_EQ(wrSetFullscreen(d, 1), 0);
  taken();
  EXPECT_EQ(read_back(d), "0 60,70");
  // Put elsewhere meanwhile: the window it comes back to moves; the
  // fullscreen window stays where it is.
  EXPECT_EQ(wrSetWindowPos(d, 80, 90), 0);
  EXPECT_EQ(wrSetFullscreen(d, 0), 0);
  EXPECT_EQ(corner(window_of(d)), "80,90");
  Lines moves;
  for (const std::string& line : taken()) {
    if (line.rfind("moved", 0) == 0) moves.push_back(line);
  }
  EXPECT_EQ(moves, Lines{"moved to 80,90"});
}

}  // namespace
