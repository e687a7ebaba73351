// The desktop around a display's window on sim: its place, set and read, and
// the event of its moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "backend.h"
#include "event_text.h"
#include "log.h"
#include "sample.h"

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

TEST_F(Desktop, EachDisplayShowsItsOwnCursorWhileThePointerIsOverIt) {
  wrDisplay* first = open_display();
  wrDisplay* second = open_display(200, 100, "second");
  EXPECT_EQ(wrSetWindowPos(second, 400, 300), 0);  // beside the first
  const HWND a = window_of(first), b = window_of(second);
  sim_mouse_move(a, 10, 10, SIM_NOW);
  // Taken in first: the pointer is over the first now, which shows it at once.
  EXPECT_EQ(wrSetCursor(first, WR_CURSOR_IBEAM), 0);
  EXPECT_EQ(sim_cursor_shape(), 32513);
  const struct {
    int shape, number;
  } shapes[] = {
      {WR_CURSOR_ARROW, 32512},     {WR_CURSOR_IBEAM, 32513},    {WR_CURSOR_WAIT, 32514},
      {WR_CURSOR_CROSSHAIR, 32515}, {WR_CURSOR_HAND, 32649},     {WR_CURSOR_SIZE_WE, 32644},
      {WR_CURSOR_SIZE_NS, 32645},   {WR_CURSOR_SIZE_ALL, 32646}, {WR_CURSOR_NO, 32648}};
  for (const auto& c : shapes) {
    SCOPED_TRACE(c.shape);
    EXPECT_EQ(wrSetCursor(first, c.shape), 0);
    EXPECT_EQ(sim_cursor_shape(), c.number);
  }
  EXPECT_EQ(wrSetCursor(first, WR_CURSOR_CROSSHAIR), 0);
  // The second, not under the pointer, takes its shape when the pointer comes.
  EXPECT_EQ(wrSetCursor(second, WR_CURSOR_HAND), 0);
  EXPECT_EQ(sim_cursor_shape(), 32515);
  sim_mouse_move(b, 5, 5, SIM_NOW);
  taken();
  EXPECT_EQ(sim_cursor_shape(), 32649);
  sim_mouse_move(a, 20, 20, SIM_NOW);
  taken();
  EXPECT_EQ(sim_cursor_shape(), 32515);
  // Hidden and shown again, the shape is the display's.
  EXPECT_EQ(wrShowCursor(first, 0), 0);
  EXPECT_EQ(sim_cursor_shown(), 0);
  sim_mouse_move(a, 21, 20, SIM_NOW);
  taken();
  EXPECT_EQ(sim_cursor_shown(), 0);
  EXPECT_EQ(wrSetCursor(first, WR_CURSOR_WAIT), 0);  // hidden still
  EXPECT_EQ(sim_cursor_shown(), 0);
  EXPECT_EQ(wrShowCursor(first, 1), 0);
  EXPECT_EQ(sim_cursor_shown(), 1);
  EXPECT_EQ(sim_cursor_shape(), 32514);
  // Shapes of none, and dead displays, change nothing.
  const size_t mark = log_messages().size();
  for (const int shape : {9, -1, INT32_MAX, INT32_MIN}) {
    SCOPED_TRACE(shape);
    EXPECT_EQ(wrSetCursor(first, shape), -1);
    EXPECT_EQ(sim_cursor_shape(), 32514);
  }
  EXPECT_EQ(log_since(mark), Lines{});  // said once a frame: logs nothing
  wrFreeDisplay(second);
  EXPECT_EQ(wrSetCursor(second, WR_CURSOR_ARROW), -1);
  EXPECT_EQ(sim_cursor_shape(), 32514);
  // The pointer gone to the desktop: its arrow.
  sim_mouse_leave(a, SIM_NOW);
  taken();
  EXPECT_EQ(sim_cursor_shape(), 32512);
}

TEST_F(Desktop, TextGoesToTheClipboardAndComesBackAsUtf8) {
  sim_set_clipboard("before any display");
  EXPECT_STREQ(wrClipboard(), "before any display");  // reading needs no window
  EXPECT_EQ(wrSetClipboard("no owner"), -1);          // putting does
  open_display();
  const char* text = "TARN \xC3\xBCn\xC3\xAF \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80";
  const size_t mark = log_messages().size();
  EXPECT_EQ(wrSetClipboard(text), 0);
  EXPECT_EQ(log_since(mark), Lines{"ddraw clipboard-set called: 22 bytes"});
  char copied[64];
  EXPECT_EQ(sim_clipboard(copied, sizeof copied), 22);
  EXPECT_STREQ(copied, text);
  EXPECT_STREQ(wrClipboard(), text);
  // What another program puts there; nothing.
  sim_set_clipboard("from another program");
  EXPECT_STREQ(wrClipboard(), "from another program");
  sim_set_clipboard(nullptr);
  EXPECT_EQ(wrClipboard(), nullptr);
  EXPECT_EQ(wrSetClipboard(""), 0);
  EXPECT_STREQ(wrClipboard(), "");
}

TEST_F(Desktop, TextThatIsNoUtf8AndAFailedClipboardChangeNothing) {
  open_display();
  ASSERT_EQ(wrSetClipboard("kept"), 0);
  const struct {
    const char* name;
    const char* text;
  } cases[] = {{"cut short", "a\xC3"},          {"overlong", "\xC0\x80"},
               {"a surrogate", "\xED\xA0\x80"}, {"beyond U+10FFFF", "\xF4\x90\x80\x80"},
               {"no lead byte", "\x80"},        {"never a byte of UTF-8", "\xFF"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(wrSetClipboard(c.text), -1);
  }
  const size_t blocks = sim_memory_blocks();
  for (const char* operation : {"GlobalAlloc", "GlobalLock", "OpenClipboard", "EmptyClipboard"}) {
    SCOPED_TRACE(operation);
    sim_fail(operation, 1, 0);
    EXPECT_EQ(wrSetClipboard("lost"), -1);
    EXPECT_EQ(sim_memory_blocks(), blocks);  // no block left behind
  }
  char now[16];
  EXPECT_EQ(sim_clipboard(now, sizeof now), 4);
  EXPECT_STREQ(now, "kept");
  // Emptied, the clipboard refuses the text: it is left empty.
  sim_fail("SetClipboardData", 1, 0);
  EXPECT_EQ(wrSetClipboard("lost"), -1);
  EXPECT_EQ(sim_memory_blocks(), 0u);  // the block given before went with the emptying
  EXPECT_EQ(sim_clipboard(now, sizeof now), -1);
  ASSERT_EQ(wrSetClipboard("kept"), 0);
  const size_t mark = log_messages().size();
  EXPECT_EQ(wrSetClipboard(nullptr), -1);
  EXPECT_EQ(log_since(mark), Lines{" ASSERTION FAILED `utf8 != NULL'"});
  // A clipboard that cannot be opened or read gives no text.
  sim_fail("OpenClipboard", 1, 0);
  EXPECT_EQ(wrClipboard(), nullptr);
  sim_fail("GlobalLock", 1, 0);
  EXPECT_EQ(wrClipboard(), nullptr);
  EXPECT_STREQ(wrClipboard(), "kept");  // it stayed there
}

// A frame whose pixel (x, y) is its own colour: x << 8 | y, never black.
wrFrame* numbered_frame(uint32_t width, uint32_t height) {
  wrFrame* f = wrNewFrame(width, height);
  uint32_t* p = wrFramePixels(f);
  for (uint32_t y = 0; y < height; y++) {
    for (uint32_t x = 0; x < width; x++) p[y * width + x] = 0x10000 | x << 8 | y;
  }
  return f;
}

// Where the frame's pixels lie on what the window shows: the bounds of the
// pixels that are not black, and whether each shows the frame's pixel that
// its place maps back to.
struct Shown {
  int left = INT32_MAX, top = INT32_MAX, right = -1, bottom = -1;
  std::string text() const {
    return std::to_string(left) + "," + std::to_string(top) + " " +
           std::to_string(right - left + 1) + "x" + std::to_string(bottom - top + 1);
  }
};

Shown picture_on(const std::vector<uint32_t>& rgb, int w, int h) {
  Shown s;
  for (int y = 0; y < h; y++) {
    for (int x = 0; x < w; x++) {
      if (rgb[static_cast<size_t>(y) * w + x] == 0) continue;
      s.left = std::min(s.left, x);
      s.top = std::min(s.top, y);
      s.right = std::max(s.right, x);
      s.bottom = std::max(s.bottom, y);
    }
  }
  return s;
}

TEST_F(Desktop, FramesFitInShapeOrAtAWholeScaleAndThePointerMapsThroughIt) {
  wrDisplay* d = wrNewWindow(320, 240, "scaled", 0);
  ASSERT_EQ(wrError(), 0);
  const HWND h = window_of(d);
  const struct {
    const char* name;
    int how;
    uint32_t frame_width, frame_height;
    const char* placed;
  } cases[] = {
      {"stretched", WR_SCALE_STRETCH, 30, 20, "0,0 320x240"},
      {"in shape: bars above and below", WR_SCALE_ASPECT, 30, 20, "0,13 320x213"},
      {"in shape: bars beside", WR_SCALE_ASPECT, 20, 30, "80,0 160x240"},
      {"ten times, bars around", WR_SCALE_INTEGER, 30, 20, "10,20 300x200"},
      {"its own size", WR_SCALE_INTEGER, 320, 240, "0,0 320x240"},
      {"larger than the area: in shape", WR_SCALE_INTEGER, 640, 240, "0,60 320x120"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(wrSetScaling(d, c.how), 0);
    wrFrame* f = numbered_frame(c.frame_width, c.frame_height);
    wrShowFrame(d, f);
    int w = 0, hh = 0;
    const std::vector<uint32_t> rgb = shown(h, &w, &hh);
    const Shown s = picture_on(rgb, w, hh);
    EXPECT_EQ(s.text(), c.placed);
    // Each pixel of the window and the pointer there agree: the frame pixel
    // drawn under it, or the bars' -1, -1.
    int wrong = 0;
    for (int y = 0; y < hh; y += 7) {
      for (int x = 0; x < w; x += 5) {
        sim_mouse_move(h, x, y, SIM_NOW);
        int fx = 0, fy = 0;
        taken();
        wrMouse(d, &fx, &fy);
        const uint32_t pixel = rgb[static_cast<size_t>(y) * w + x];
        const uint32_t expected =
            fx < 0 ? 0 : 0x10000 | static_cast<uint32_t>(fx) << 8 | static_cast<uint32_t>(fy);
        if ((pixel & 0xFFFF) != (expected & 0xFFFF) || (pixel == 0) != (fx < 0)) wrong++;
      }
    }
    EXPECT_EQ(wrong, 0);
    wrFreeFrame(f);
  }
}

TEST_F(Desktop, ADisplayOfAnOuterSizeAndFullscreenFitTheirFramesTheSameWay) {
  const sim_mode modes[] = {{320, 240, 32}};
  sim_set_modes(modes, 1);
  wrDisplay* d = open_display();  // 320 x 240 outside, a smaller drawing area
  wrFrame* f = numbered_frame(32, 20);
  EXPECT_EQ(wrSetScaling(d, WR_SCALE_ASPECT), 0);
  wrShowFrame(d, f);
  int w = 0, h = 0;
  std::vector<uint32_t> rgb = shown(window_of(d), &w, &h);
  // The frame's shape on the drawing area as shown, not on the outer size.
  const tarn_placed in_window = tarn_letterbox(w, h, 32, 20);
  EXPECT_EQ(picture_on(rgb, w, h).text(),
            std::to_string(in_window.x) + "," + std::to_string(in_window.y) + " " +
                std::to_string(in_window.width) + "x" + std::to_string(in_window.height));
  EXPECT_EQ(wrSetFullscreen(d, 1), 0);
  wrShowFrame(d, f);
  const HWND popup =
      static_cast<HWND>(wrSay("display-get-HWND", d) == 0 ? wrSayPointer() : nullptr);
  rgb = shown(popup, &w, &h);
  EXPECT_EQ(picture_on(rgb, w, h).text(), "0,20 320x200");
  sim_mouse_move(popup, 5, 10, SIM_NOW);
  sim_mouse_move(popup, 5, 25, SIM_NOW);
  taken();
  int x = 0, y = 0;
  wrMouse(d, &x, &y);
  EXPECT_EQ(std::to_string(x) + "," + std::to_string(y), "0,0");
  EXPECT_EQ(wrSetFullscreen(d, 0), 0);
  wrFreeFrame(f);
}

TEST_F(Desktop, AScalingOfNoneOrOfADeadDisplayChangesNothing) {
  wrDisplay* d = wrNewWindow(320, 240, "scaled", 0);
  EXPECT_EQ(wrSetScaling(d, WR_SCALE_INTEGER), 0);
  for (const int how : {3, -1, INT32_MIN}) EXPECT_EQ(wrSetScaling(d, how), -1);
  wrFrame* f = numbered_frame(30, 20);
  wrShowFrame(d, f);
  int w = 0, h = 0;
  const std::vector<uint32_t> rgb = shown(window_of(d), &w, &h);
  EXPECT_EQ(picture_on(rgb, w, h).text(), "10,20 300x200");  // still whole multiples
  wrFreeFrame(f);
  wrFreeDisplay(d);
  const size_t mark = log_messages().size();
  EXPECT_EQ(wrSetScaling(d, WR_SCALE_ASPECT), -1);
  EXPECT_EQ(log_since(mark), Lines{" ASSERTION FAILED `__wr_is_live_display(d)'"});
}

TEST_F(Desktop, FullscreenAtTheDesktopSetsNoModeAndKeepsTheFrameInShape) {
  const sim_mode modes[] = {{320, 240, 32}, {640, 480, 32}};
  sim_set_modes(modes, 2);
  sim_set_screen(1280, 800, 32);
  wrDisplay* d = open_display();
  wrFrame* f = numbered_frame(32, 20);
  EXPECT_EQ(wrSetScaling(d, WR_SCALE_INTEGER), 0);
  EXPECT_EQ(wrSetCursor(d, WR_CURSOR_CROSSHAIR), 0);
  taken();
  EXPECT_EQ(wrSetFullscreen(d, WR_FULLSCREEN_DESKTOP), 0);
  const sim_mode screen = sim_current_mode();
  EXPECT_EQ(std::to_string(screen.width) + "x" + std::to_string(screen.height), "1280x800");
  EXPECT_EQ(sim_cursor_count(), 0);  // the pointer stays
  wrShowFrame(d, f);
  const HWND popup =
      static_cast<HWND>(wrSay("display-get-HWND", d) == 0 ? wrSayPointer() : nullptr);
  ASSERT_NE(popup, window_of(d));
  int w = 0, h = 0;
  const std::vector<uint32_t> rgb = shown(popup, &w, &h);
  EXPECT_EQ(std::to_string(w) + "x" + std::to_string(h), "1280x800");
  // 32 x 20 forty times: 1280 x 800 exactly.
  EXPECT_EQ(picture_on(rgb, w, h).text(), "0,0 1280x800");
  sim_mouse_move(popup, 40, 120, SIM_NOW);
  Lines events = taken();
  EXPECT_EQ(std::count(events.begin(), events.end(), "resize 1280x800"), 1);
  EXPECT_EQ(events.back(), "move at 1,3 held 0");
  EXPECT_EQ(sim_cursor_shape(), 32515);  // the display's own
  // To a mode of the switch's, and back to the desktop's: each gives the other back.
  EXPECT_EQ(wrSetFullscreen(d, 1), 0);
  EXPECT_EQ(sim_current_mode().width, 320u);
  EXPECT_EQ(sim_cursor_count(), -1);
  EXPECT_EQ(wrSetFullscreen(d, WR_FULLSCREEN_DESKTOP), 0);
  EXPECT_EQ(sim_current_mode().width, 1280u);
  EXPECT_EQ(sim_cursor_count(), 0);
  EXPECT_EQ(wrSetFullscreen(d, 0), 0);
  EXPECT_EQ(sim_cursor_count(), 0);
  uint32_t width = 0, height = 0;
  EXPECT_EQ(wrDisplaySize(d, &width, &height), 0);
  EXPECT_NE(width, 1280u);
  wrFreeFrame(f);
}

TEST_F(Desktop, TheIconIsTheFramesPixelsAsTheyWereAndNullGivesTheDefaultBack) {
  wrDisplay* d = open_display();
  const HWND h = window_of(d);
  wrFrame* f = numbered_frame(16, 12);
  const size_t before = sim_gdi_objects();
  const size_t mark = log_messages().size();
  EXPECT_EQ(wrSetIcon(d, f), 0);
  EXPECT_EQ(log_since(mark),
            Lines{"ddraw display-set-icon called: display " + address_text(d) + " frame given"});
  wrFramePixels(f)[0] = 0x123456;  // a copy was taken
  std::vector<uint32_t> icon(16 * 12);
  int w = 0, hh = 0;
  EXPECT_EQ(sim_window_icon(h, icon.data(), icon.size(), &w, &hh), 16u * 12u);
  EXPECT_EQ(std::to_string(w) + "x" + std::to_string(hh), "16x12");
  int wrong = 0;
  for (uint32_t y = 0; y < 12; y++) {
    for (uint32_t x = 0; x < 16; x++) wrong += icon[y * 16 + x] != (0xFF010000u | x << 8 | y);
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(sim_gdi_objects(), before + 1);  // the icon; its bitmaps deleted
  // A new one takes the old one's place, which goes.
  EXPECT_EQ(wrSetIcon(d, f), 0);
  EXPECT_EQ(sim_window_icon(h, icon.data(), icon.size(), &w, &hh), 16u * 12u);
  EXPECT_EQ(icon[0], 0xFF123456u);
  EXPECT_EQ(sim_gdi_objects(), before + 1);
  EXPECT_EQ(wrSetIcon(d, nullptr), 0);
  EXPECT_EQ(sim_window_icon(h, icon.data(), icon.size(), &w, &hh), 0u);
  EXPECT_EQ(sim_gdi_objects(), before);
  // Too large, a frame or display that is not live, and a failed step change nothing.
  wrFrame* large = wrNewFrame(257, 1);
  EXPECT_EQ(wrSetIcon(d, f), 0);
  EXPECT_EQ(wrSetIcon(d, large), -1);
  for (const char* operation : {"CreateBitmap", "CreateIconIndirect"}) {
    SCOPED_TRACE(operation);
    sim_fail(operation, 1, 0);
    EXPECT_EQ(wrSetIcon(d, f), -1);
    EXPECT_EQ(sim_gdi_objects(), before + 1);
  }
  EXPECT_EQ(sim_window_icon(h, icon.data(), icon.size(), &w, &hh), 16u * 12u);
  wrFreeFrame(large);
  size_t bad = log_messages().size();
  EXPECT_EQ(wrSetIcon(d, large), -1);
  EXPECT_EQ(log_since(bad), Lines{" ASSERTION FAILED `__wr_is_live_frame(icon)'"});
  wrFreeDisplay(d);
  EXPECT_EQ(sim_gdi_objects(), before);  // the window's end took its icon
  bad = log_messages().size();
  EXPECT_EQ(wrSetIcon(d, f), -1);
  EXPECT_EQ(log_since(bad), Lines{" ASSERTION FAILED `__wr_is_live_display(d)'"});
  wrFreeFrame(f);
}

TEST_F(Desktop, FilesDroppedOnADisplayAreAnEventEachWithItsPath) {
  wrDisplay* first = open_display();
  wrDisplay* second = open_display(200, 100, "second");
  taken();
  const std::string long_path = "/" + std::string(5000, 'x') + "/\xE2\x82\xAC";
  const char* paths[] = {"/tmp/picture.png", "/home/\xC3\xA9t\xC3\xA9/\xF0\x9F\x98\x80 folder",
                         long_path.c_str()};
  sim_drop(window_of(first), paths, 3, SIM_NOW);
  sim_drop(window_of(second), paths, 1, SIM_NOW);
  wrEvent e;
  std::vector<std::pair<wrDisplay*, std::string>> got;
  const char* kept = nullptr;
  while (wrNextEvent(&e) == 1) {
    got.emplace_back(e.display, tarn_test::event_text(e));
    if (kept != nullptr) {
      EXPECT_NE(kept, e.path);  // the last event's went with this call
    }
    kept = e.path;
  }
  EXPECT_EQ(got, (std::vector<std::pair<wrDisplay*, std::string>>{
                     {first, "dropped /tmp/picture.png"},
                     {first, "dropped /home/\xC3\xA9t\xC3\xA9/\xF0\x9F\x98\x80 folder"},
                     {first, "dropped " + long_path},
                     {second, "dropped /tmp/picture.png"}}));
  EXPECT_EQ(sim_drops(), 0u);  // each drop let go
  // Other events carry no path.
  sim_mouse_move(window_of(first), 1, 1, SIM_NOW);
  ASSERT_EQ(wrNextEvent(&e), 1);
  EXPECT_EQ(e.path, nullptr);
  // The drops of a display freed before they are read go with it.
  sim_drop(window_of(first), paths, 1, SIM_NOW);
  sim_drop(window_of(second), paths, 3, SIM_NOW);
  ASSERT_EQ(wrNextEvent(&e), 1);  // both taken in, the first's read
  EXPECT_EQ(tarn_test::event_text(e), "dropped /tmp/picture.png");
  wrFreeDisplay(second);
  for (const std::string& line : taken()) EXPECT_EQ(line.rfind("dropped", 0), std::string::npos);
}

TEST_F(Desktop, ADropOnTheFullscreenWindowIsItsDisplays) {
  const sim_mode modes[] = {{320, 240, 32}};
  sim_set_modes(modes, 1);
  wrDisplay* d = open_display();
  EXPECT_EQ(wrSetFullscreen(d, WR_FULLSCREEN_DESKTOP), 0);
  taken();
  const HWND popup =
      static_cast<HWND>(wrSay("display-get-HWND", d) == 0 ? wrSayPointer() : nullptr);
  const char* paths[] = {"/srv/dropped"};
  sim_drop(popup, paths, 1, SIM_NOW);
  wrEvent e;
  ASSERT_EQ(wrNextEvent(&e), 1);
  EXPECT_EQ(e.display, d);
  EXPECT_EQ(tarn_test::event_text(e), "dropped /srv/dropped");
}

}  // namespace
