// The public calls given what real callers get wrong: null displays and
// frames, displays and frames that are freed, freed twice or made up,
// frames of no pixels or of more than 2^32 bytes, wrSay with a null or
// unknown verb, a title of 10,000 bytes or none, keys asked for with no
// display, a display whose creation failed, results read as what they are
// not. Each row: the call's result, the
// error state after it (an error of 200 stands before each call, so a call
// that must not touch the error state shows it), the log lines it writes, and
// how many platform calls it makes. A too-short argument list for wrSay cannot
// be detected from C's variable arguments, so it has no row.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Debug.h"
#include "Error.h"
#include "backend.h"
#include "log.h"

namespace {

// What a row may use; what is left is freed after the row.
struct Made {
  wrDisplay* display = nullptr;
  wrDisplay* failed_display = nullptr;  // its window could not be made
  wrDisplay* by_the_call = nullptr;
  wrFrame* frame = nullptr;
  wrDisplay* freed_display = nullptr;  // freed: never to be read again
  wrFrame* freed_frame = nullptr;
};

// Pointers the library never handed out.
wrDisplay* const made_up_display = reinterpret_cast<wrDisplay*>(uintptr_t{0x1000});
wrFrame* const made_up_frame = reinterpret_cast<wrFrame*>(uintptr_t{0x2000});

struct BadCall {
  const char* name;
  std::function<intptr_t(Made&)> call;
  intptr_t result;
  int error;                       // after the call
  const char* text;                // after the call
  std::vector<std::string> lines;  // patterns, see tarn_test::as_patterns
  int64_t platform_calls;          // -1: any number
};

// A row is shown, and its test named, by its name alone.
void PrintTo(const BadCall& c, std::ostream* os) { *os << c.name; }

const std::string long_title(10000, 't');

// This file's own copy: the table below is built before other files' globals.
const std::vector<std::string> error_cleared = {"(__wr_error) setting error to 0x0",
                                                "(__wr_text) setting error text to `(null)'"};
const std::vector<std::string> no_memory = {
    "(__wr_text) setting error text to `Out of memory, or a size too large'",
    "(__wr_error) setting error to 0x12C"};
const std::vector<std::string> no_verb = {
    "(__wr_text) setting error text to `Non existant verb in wrSay call'",
    "(__wr_error) setting error to 0x6A"};
const char* const standing = "Cannot create clipper";  // the error before each call

std::vector<std::string> frame_refused(uint32_t w, uint32_t h, bool zero) {
  std::vector<std::string> lines;
  if (zero) lines.push_back(" ASSERTION FAILED `(width != 0) && (height != 0)'");
  // The sizes as the log's %d shows them.
  lines.push_back("(new_wr_pixbuffer) request of " + std::to_string(static_cast<int32_t>(w)) +
                  " by " + std::to_string(static_cast<int32_t>(h)) + " pixels, this is " +
                  std::to_string(static_cast<int32_t>(w * h * 4)) + " bytes");
  if (zero) lines.push_back(" ASSERTION FAILED `(w != 0) && (h != 0)'");
  return tarn_test::join({lines, no_memory});
}

std::vector<std::string> display_made(const std::string& title, bool title_null) {
  std::vector<std::string> lines;
  if (title_null) lines.push_back(" ASSERTION FAILED `title != NULL'");
  return tarn_test::join(
      {lines,
       {"ENTERING: wrNewDisplay +++++++++++++++++++++++++++++++++++++++++++++",
        "(wrNewDisplay) new display of 320x240 title `" + title + "'",
        "ddraw display-new called: display {ptr}, 320x240 title `" + title + "'"},
       error_cleared,
       {"LEAVING: wrNewDisplay ----------------------------------------------"}});
}

const std::string not_live_display = " ASSERTION FAILED `__wr_is_live_display(d)'";
const std::string not_live_frame = " ASSERTION FAILED `__wr_is_live_frame(f)'";
const std::string not_live_frame_given = " ASSERTION FAILED `__wr_is_live_frame(frame)'";

// wrFreeDisplay of a display that is not live: its lines, nothing else.
const std::vector<std::string> free_refused = {
    not_live_display, "ENTERING: wrFreeDisplay +++++++++++++++++++++++++++++++++++++++++++++",
    "LEAVING: wrFreeDisplay ----------------------------------------------"};

const std::vector<BadCall> bad_calls = {
    {"ShowFrameWithNullDisplay",
     [](Made& m) { return intptr_t{wrShowFrame(nullptr, m.frame)}; },
     0,
     200,
     standing,
     {" ASSERTION FAILED `d != NULL'"},
     0},
    {"ShowFrameWithNullFrame",
     [](Made& m) { return intptr_t{wrShowFrame(m.display, nullptr)}; },
     0,
     200,
     standing,
     {" ASSERTION FAILED `f != NULL'"},
     0},
    {"ShowFrameWithBothNull",
     [](Made&) { return intptr_t{wrShowFrame(nullptr, nullptr)}; },
     0,
     200,
     standing,
     {" ASSERTION FAILED `d != NULL'", " ASSERTION FAILED `f != NULL'"},
     0},
    {"ShowFrameOnAFailedDisplay",
     [](Made& m) { return intptr_t{wrShowFrame(m.failed_display, m.frame)}; },
     0,
     200,
     standing,
     {},
     0},
    {"FreeDisplayNull",
     [](Made&) { return intptr_t{wrFreeDisplay(nullptr)}; },
     0,
     200,
     standing,
     {" ASSERTION FAILED `d != NULL'",
      "ENTERING: wrFreeDisplay +++++++++++++++++++++++++++++++++++++++++++++",
      "LEAVING: wrFreeDisplay ----------------------------------------------"},
     0},
    {"FreeAFailedDisplay",
     [](Made& m) { return intptr_t{wrFreeDisplay(std::exchange(m.failed_display, nullptr))}; },
     0,
     200,
     standing,
     {"ENTERING: wrFreeDisplay +++++++++++++++++++++++++++++++++++++++++++++",
      "ddraw display-free called: display {ptr}",
      "LEAVING: wrFreeDisplay ----------------------------------------------"},
     0},
    {"FullscreenOfAFailedDisplay",
     [](Made& m) { return intptr_t{wrSay("display-set-fullscreen", m.failed_display)}; }, 0, 0,
     nullptr,
     tarn_test::join({{"ddraw display-set-fullscreen called: display {ptr}",
                       "(__wr_error) setting error to 0xC8",
                       "(__wr_text) setting error text to `Cannot create a fullscreen window'"},
                      error_cleared}),
     0},
    // Frames clear the error state, also after a null.
    {"FreeFrameNull", [](Made&) { return intptr_t{wrFreeFrame(nullptr)}; }, 0, 0, nullptr,
     tarn_test::join({{" ASSERTION FAILED `frame != NULL'"}, error_cleared}), 0},
    {"FrameAccessorsOfNull",
     [](Made&) {
       return intptr_t{wrFramePixels(nullptr) == nullptr && wrFrameWidth(nullptr) == 0 &&
                       wrFrameHeight(nullptr) == 0};
     },
     1,
     200,
     standing,
     {},
     0},
    {"FrameOfZeroWidth", [](Made&) { return reinterpret_cast<intptr_t>(wrNewFrame(0, 20)); }, 0,
     300, "Out of memory, or a size too large", frame_refused(0, 20, true), 0},
    {"FrameOfZeroHeight", [](Made&) { return reinterpret_cast<intptr_t>(wrNewFrame(32, 0)); }, 0,
     300, "Out of memory, or a size too large", frame_refused(32, 0, true), 0},
    {"FrameOfExactly4GiB",
     [](Made&) { return reinterpret_cast<intptr_t>(wrNewFrame(65536, 16384)); }, 0, 300,
     "Out of memory, or a size too large", frame_refused(65536, 16384, false), 0},
    {"FrameOfMoreThan4GiB",
     [](Made&) { return reinterpret_cast<intptr_t>(wrNewFrame(65536, 16385)); }, 0, 300,
     "Out of memory, or a size too large", frame_refused(65536, 16385, false), 0},
    {"FrameOfTheLargestSides",
     [](Made&) { return reinterpret_cast<intptr_t>(wrNewFrame(UINT32_MAX, UINT32_MAX)); }, 0, 300,
     "Out of memory, or a size too large", frame_refused(UINT32_MAX, UINT32_MAX, false), 0},
    {"SayNullVerb", [](Made&) { return intptr_t{wrSay(nullptr)}; }, 106, 106,
     "Non existant verb in wrSay call",
     tarn_test::join({{" ASSERTION FAILED `verb != NULL'"}, no_verb}), 0},
    {"SayUnknownVerb", [](Made&) { return intptr_t{wrSay("display-destroy")}; }, 106, 106,
     "Non existant verb in wrSay call", no_verb, 0},
    {"SayEmptyVerb", [](Made&) { return intptr_t{wrSay("")}; }, 106, 106,
     "Non existant verb in wrSay call", no_verb, 0},
    {"SayVerbInOtherCase", [](Made&) { return intptr_t{wrSay("KEYBOARD-FLUSH")}; }, 106, 106,
     "Non existant verb in wrSay call", no_verb, 0},
    // The title is the caller's, neither copied nor cut by the library.
    {"DisplayWithATitleOf10000Bytes",
     [](Made& m) {
       m.by_the_call = wrNewDisplay(320, 240, long_title.c_str());
       return intptr_t{m.by_the_call->title == long_title.c_str()};
     },
     1, 0, nullptr, display_made(long_title, false), -1},
    {"DisplayWithNullTitle",
     [](Made& m) {
       m.by_the_call = wrNewDisplay(320, 240, nullptr);
       return intptr_t{m.by_the_call->title == nullptr};
     },
     1, 0, nullptr, display_made("(null)", true), -1},
    {"KeyHitWithNoDisplay", [](Made&) { return intptr_t{wrKbHit()}; }, 0, 200, standing, {}, -1},
    {"KeyQuitWithNoDisplay", [](Made&) { return intptr_t{wrKbQuit()}; }, 0, 200, standing, {}, -1},
    {"KeyFlushWithNoDisplay",
     [](Made&) { return intptr_t{wrKbFlush()}; },
     0,
     200,
     standing,
     {"ddraw keyboard-flush called"},
     -1},
    {"KeyGetWithNoDisplay",
     [](Made&) { return intptr_t{wrKbGet()}; },
     9999,
     200,
     standing,
     {"ddraw keyboard-wait-key called", "silly thing: no displays and app requesting keys...",
      "(wrKbGet) key is 9999", "ddraw keyboard-flush called"},
     -1},
    // Displays and frames that are not live are refused unread, with no effect.
    {"ShowFrameOnAFreedDisplay",
     [](Made& m) { return intptr_t{wrShowFrame(m.freed_display, m.frame)}; },
     0,
     200,
     standing,
     {not_live_display},
     0},
    {"ShowFrameOnAMadeUpDisplay",
     [](Made& m) { return intptr_t{wrShowFrame(made_up_display, m.frame)}; },
     0,
     200,
     standing,
     {not_live_display},
     0},
    {"ShowFrameOnAFrameGivenAsADisplay",
     [](Made& m) { return intptr_t{wrShowFrame(reinterpret_cast<wrDisplay*>(m.frame), m.frame)}; },
     0,
     200,
     standing,
     {not_live_display},
     0},
    {"ShowAFreedFrame",
     [](Made& m) { return intptr_t{wrShowFrame(m.display, m.freed_frame)}; },
     0,
     200,
     standing,
     {not_live_frame},
     0},
    {"ShowAMadeUpFrame",
     [](Made& m) { return intptr_t{wrShowFrame(m.display, made_up_frame)}; },
     0,
     200,
     standing,
     {not_live_frame},
     0},
    {"FreeAFreedDisplay", [](Made& m) { return intptr_t{wrFreeDisplay(m.freed_display)}; }, 0, 200,
     standing, free_refused, 0},
    {"FreeADisplayTwice",
     [](Made& m) {
       wrDisplay* d = std::exchange(m.display, nullptr);
       __wr_set_debug_level(WR_LOG_ASSERT);  // only what goes wrong
       wrFreeDisplay(d);
       wrFreeDisplay(d);
       __wr_set_debug_level(WR_LOG_INITIAL);
       return intptr_t{0};
     },
     0,
     200,
     standing,
     {not_live_display},
     -1},
    {"FreeAMadeUpDisplay", [](Made&) { return intptr_t{wrFreeDisplay(made_up_display)}; }, 0, 200,
     standing, free_refused, 0},
    {"SayDisplayFreeOfAFreedDisplay",
     [](Made& m) { return intptr_t{wrSay("display-free", m.freed_display)}; },
     0,
     200,
     standing,
     {"ddraw display-free called: display {ptr}", not_live_display},
     0},
    {"SayShowFrameOfAFreedFrame",
     [](Made& m) { return intptr_t{wrSay("display-show-frame", m.display, m.freed_frame)}; },
     0,
     200,
     standing,
     {"ddraw display-show-frame called: display {ptr} frame {ptr}", not_live_frame},
     0},
    {"SayFullscreenOfAFreedDisplay",
     [](Made& m) { return intptr_t{wrSay("display-set-fullscreen", m.freed_display)}; },
     0,
     200,
     standing,
     {"ddraw display-set-fullscreen called: display {ptr}", not_live_display},
     0},
    {"SayGetHWNDOfAMadeUpDisplay",
     [](Made&) {
       wrSay("display-get-HWND", made_up_display);
       return reinterpret_cast<intptr_t>(wrSayPointer());
     },
     0,
     200,
     standing,
     {"ddraw display-get-HWND called: display {ptr}", not_live_display},
     0},
    {"SayDisplayNewOfAMadeUpDisplay",
     [](Made&) { return intptr_t{wrSay("display-new", made_up_display, 320, 240, "t")}; },
     0,
     200,
     standing,
     {"ddraw display-new called: display {ptr}, 320x240 title `t'", not_live_display},
     0},
    {"FreeAFreedFrame", [](Made& m) { return intptr_t{wrFreeFrame(m.freed_frame)}; }, 0, 0, nullptr,
     tarn_test::join({{not_live_frame_given}, error_cleared}), 0},
    {"FrameAccessorsOfAFreedFrame",
     [](Made& m) {
       return intptr_t{wrFramePixels(m.freed_frame) == nullptr &&
                       wrFrameWidth(m.freed_frame) == 0 && wrFrameHeight(m.freed_frame) == 0};
     },
     1,
     200,
     standing,
     {not_live_frame_given, not_live_frame_given, not_live_frame_given},
     0},
    // Results are read only as what they are.
    {"SayValueAfterAHandle",
     [](Made& m) {
       wrSay("display-get-HWND", m.display);
       return intptr_t{wrSayValue()};
     },
     0, 0, nullptr,
     tarn_test::join({{"ddraw display-get-HWND called: display {ptr}"}, error_cleared}), 0},
    {"SayStringAfterAKeyCode",
     [](Made&) {
       wrSay("keyboard-last-key");
       return reinterpret_cast<intptr_t>(wrSayString());
     },
     0,
     200,
     standing,
     {"ddraw keyboard-last-key called"},
     -1},
    {"SayValueAfterAText",
     [](Made&) {
       wrSay("display-info");
       return intptr_t{wrSayValue()};
     },
     0, 0, nullptr, tarn_test::join({{"ddraw display-info called"}, error_cleared}), 0},
};

// Rows about keys run with no display; the others with one made and one
// whose window could not be made.
bool needs_displays(const BadCall& c) { return std::string(c.name).rfind("Key", 0) != 0; }

class BadInput : public tarn_test::Backend, public testing::WithParamInterface<BadCall> {};

TEST_P(BadInput, HasAClearSafeOutcome) {
  const BadCall& c = GetParam();
  Made made;
  made.frame = wrNewFrame(32, 20);
  if (needs_displays(c)) {
    made.display = open_display();
    sim_fail("CreateWindowExA", 1, 0);
    made.failed_display = wrNewDisplay(320, 240, "failed");
    ASSERT_EQ(wrError(), 200);
    made.freed_display = wrNewDisplay(320, 240, "freed");
    wrFreeDisplay(made.freed_display);
    made.freed_frame = wrNewFrame(4, 4);
    wrFreeFrame(made.freed_frame);
  }
  __wr_error(200);
  __wr_text(standing);
  const size_t mark = tarn_test::log_messages().size();
  const uint64_t calls = sim_call_count();

  EXPECT_EQ(c.call(made), c.result);
  const std::vector<std::string> written = tarn_test::log_since(mark);
  EXPECT_EQ(tarn_test::as_patterns(written, c.lines), c.lines);
  if (c.platform_calls >= 0) {
    EXPECT_EQ(sim_call_count() - calls, static_cast<uint64_t>(c.platform_calls));
  }
  // Read after the log is taken: these two write lines of their own.
  EXPECT_EQ(wrError(), c.error);
  EXPECT_STREQ(wrErrorText(), c.text);
  for (wrDisplay* d : {made.display, made.failed_display, made.by_the_call}) {
    if (d != nullptr) wrFreeDisplay(d);
  }
  wrFreeFrame(made.frame);
}

INSTANTIATE_TEST_SUITE_P(Calls, BadInput, testing::ValuesIn(bad_calls),
                         testing::PrintToStringParamName());

}  // namespace
