/*
 * Checks the string-named entry point wrSay from its verb table to its results, errors and log
 * lines, and then the string helpers. A call looks its name up, lists the arguments and runs the
 * handler, whose answer is read back through wrSayString and wrSayPointer. A miss or a failed
 * argument list leaves the previous answer in place and sets only the error. Most tests compare
 * exact log lines, so they first set the debug level that lets those lines through; errors and
 * allocation faults are likewise set up just before the call they are meant for.
 */
#include "Say.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "Alloc.h"
#include "Debug.h"
#include "Error.h"
#include "Info.h"
#include "alloc_fault.h"
#include "log.h"
#include "tarn.h"

using tarn_test::as_patterns;
using tarn_test::log_messages;
using tarn_test::ptr_text;
using Lines = std::vector<std::string>;

// Walks wr_verbs up to its null end mark and compares each row with two parallel arrays, so a verb
// added, removed or moved in the table needs the same change in both.
TEST(Say, TableHoldsEveryVerbInOrder) {
  const char* names[] = {
      "tarn-info",
      "os-info",
      "arch-info",
      "display-info",
      "display-new",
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
      "time-ticks",
      "time-pace",
      "log-to",
      "log-level",
      "keyboard-key-down",
      "display-fullscreen",
      "display-dpi",
      "display-show-cursor",
      "display-new-window",
      "log-lost",
      "display-set-vsync",
      "display-set-position",
      "display-position",
      "display-set-cursor",
      "clipboard-set",
      "clipboard-get",
      "display-set-scaling",
      "display-set-icon",
  };
  // Argument counts by the same index as names: entry 4 is 4 for display-new, and entry 26 is 5
  // for display-new-window.
  const uint32_t args[] = {0, 0, 0, 0, 4, 1, 2, 1, 0, 1, 0, 0, 0, 1, 1, 3, 3, 2,
                           0, 1, 1, 1, 1, 2, 1, 2, 5, 0, 2, 3, 3, 2, 1, 0, 2, 2};
  size_t rows = 0;
  for (; wr_verbs[rows] != nullptr; rows++) {
    const wr_verb* v = wr_verbs[rows];
    SCOPED_TRACE(v->name);
    // Must stop the test before names[rows] is read: an extra verb in the table would index past
    // both arrays.
    ASSERT_LT(rows, std::size(names));
    EXPECT_STREQ(v->name, names[rows]);
    EXPECT_EQ(v->args, args[rows]);
    // Also fatal, because the loop below reads kinds up to args.
    ASSERT_LE(v->args, static_cast<uint32_t>(WR_VERB_MAX_ARGS));
    for (uint32_t i = 0; i < v->args; i++) EXPECT_NE(v->kinds[i], 0) << "argument " << i;
  }
  // Catches the opposite case, a table that ends early, which the loop alone would pass.
  EXPECT_EQ(rows, std::size(names));
}

// Each round first plants an error text and code 200, so that the zero and the null at the end
// show that the verb cleared them, not that they were never set.
TEST(Say, InformationVerbsAnswerAndClearTheError) {
  struct Case {
    const char* verb;
    const char* pattern;
  } cases[] = {
      {"tarn-info",
       R"(TARN 0\.2\.2 compiled [A-Z][a-z]{2} [ 123][0-9] [0-9]{4} [0-2][0-9]:[0-5][0-9]:[0-5][0-9])"},
      {"os-info", "OS NAME DETECTION NOT IMPLEMENTED"},
      {"arch-info", "ARCH NAME DETECTION NOT IMPLEMENTED"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.verb);
    __wr_text("Cannot create clipper");
    __wr_error(200);
    EXPECT_EQ(wrSay(c.verb), 0);
    EXPECT_TRUE(std::regex_match(wrSayString(), std::regex(c.pattern))) << wrSayString();
    EXPECT_EQ(wrSayPointer(), static_cast<const void*>(wrSayString()));
    EXPECT_EQ(wrError(), 0);
    EXPECT_EQ(wrErrorText(), nullptr);
  }
}

// The full trace of one successful call with no arguments: the list is allocated before the
// handler runs, the handler clears the error, and the list is freed last.
TEST(Say, FoundVerbListsItsArgumentsAndReleasesThem) {
  __wr_set_debug_level(WR_LOG_ALLOC);
  EXPECT_EQ(wrSay("os-info"), 0);
  const Lines lines = log_messages();
  ASSERT_GE(lines.size(), 5u);
  // The list's address differs from run to run, so it is taken from the text after the last space
  // of the fifth line and then required in the lines that allocate, use and free it.
  const std::string list = lines[4].substr(lines[4].rfind(' ') + 1);  // "new list P"
  const Lines expected = {
      "(wrSay) application says `os-info'",
      "(wrSay) `os-info' is a valid verb: handler ptr " +
          ptr_text(reinterpret_cast<const void*>(verb_os_info)) + ", args 0",
      "(__i__wr_alloc) size " + std::to_string(sizeof(wlist)) +
          ", expression `sizeof (wlist)', file Src/List.cpp, line {int}, comment `a wlist'",
      "(__i__wr_alloc) RESULT: " + list,
      "(__wlist_new) new list " + list,
      "(__wr_error) setting error to 0x0",
      "(__wr_text) setting error text to `(null)'",
      "(__wlist_free_all) freeing list " + list + " of 0 members",
      "(__i__wr_free__) pointer " + list +
          ", expression `l', file Src/List.cpp, line {int}, comment `a wlist'",
  };
  EXPECT_EQ(as_patterns(lines, expected), expected);
}

// The names tried include prefixes of real verbs, a trailing space, an extra letter, changed case
// and the empty string; each must miss.
TEST(Say, NamesMatchOnlyWholeAndWithTheSameCase) {
  __wr_set_debug_level(WR_LOG_DISPATCH);
  for (const char* verb : {"display", "DISPLAY-INFO", "display-get-hwnd", "", "tarn", "TARN-INFO",
                           "tarn-info ", "tarn-infos", "os-inf"}) {
    SCOPED_TRACE(verb);
    // Marks the log's length before the call, so that only this verb's four lines are compared and
    // not those of earlier rounds.
    const size_t mark = log_messages().size();
    EXPECT_EQ(wrSay(verb), WR_ERROR_NO_VERB);
    EXPECT_EQ(tarn_test::log_since(mark),
              (Lines{
                  std::string("(wrSay) application says `") + verb + "'",
                  std::string("(wrSay) `") + verb + "' is NOT a valid verb",
                  "(__wr_text) setting error text to `Non existant verb in wrSay call'",
                  "(__wr_error) setting error to 0x6A",
              }));
  }
  EXPECT_EQ(wrError(), WR_ERROR_NO_VERB);
  EXPECT_STREQ(wrErrorText(), "Non existant verb in wrSay call");
}

// The failed assertion is only logged: the call goes on, prints the name as (null) and ends with
// the same error as an unknown verb.
TEST(Say, NullVerbIsHandledLikeAnUnknownOne) {
  __wr_set_debug_level(WR_LOG_DISPATCH);
  EXPECT_EQ(wrSay(nullptr), WR_ERROR_NO_VERB);
  EXPECT_EQ(log_messages(),
            (Lines{
                " ASSERTION FAILED `verb != NULL'",
                "(wrSay) application says `(null)'",
                "(wrSay) `(null)' is NOT a valid verb",
                "(__wr_text) setting error text to `Non existant verb in wrSay call'",
                "(__wr_error) setting error to 0x6A",
            }));
}

// The first two checks need a process in which no verb has left a result yet.
TEST(Say, MissKeepsTheLastResult) {
  EXPECT_EQ(wrSayPointer(), nullptr);
  EXPECT_EQ(wrSayValue(), 0);  // no result to read through
  wrSay("tarn-info");
  const char* version = wrSayString();
  EXPECT_EQ(wrSay("no-such-verb"), WR_ERROR_NO_VERB);
  // Compares the pointers, not the text: the miss must leave the very same string in place.
  EXPECT_EQ(wrSayString(), version);
}

// Sets a result and error 200 beforehand. Had the handler run, it would have replaced the first
// and cleared the second.
TEST(Say, UnlistableArgumentsRunNoHandler) {
  wrSay("tarn-info");
  const char* version = wrSayString();
  __wr_text("Cannot create clipper");
  __wr_error(200);
  // Armed only after tarn-info has run; set earlier, the fault would hit that call's own list
  // instead.
  tarn_test::fail_allocation(1);  // the argument list
  EXPECT_EQ(wrSay("os-info"), WR_ERROR_NO_MEMORY);
  EXPECT_EQ(wrSayString(), version);
  EXPECT_EQ(wrError(), WR_ERROR_NO_MEMORY);  // not cleared: os-info did not run
  EXPECT_STREQ(wrErrorText(), wr_text_no_memory);
}

// The length counts the terminating zero, so "abc" gives 4 and "" gives 1, while null gives 0.
// Equality takes null as equal only to null.
TEST(Strings, LengthAndEquality) {
  EXPECT_EQ(__wr_strlen(""), 1u);
  EXPECT_EQ(__wr_strlen("abc"), 4u);
  EXPECT_EQ(__wr_strlen(nullptr), 0u);
  struct Case {
    const char *a, *b;
    int equal;
  } cases[] = {
      {"ab", "abc", 0}, {"ab", "ab", 1},   {"abc", "abd", 0}, {"", "", 1},
      {"", "a", 0},     {nullptr, "a", 0}, {"a", nullptr, 0}, {nullptr, nullptr, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a ? c.a : "(null)") + " vs " + (c.b ? c.b : "(null)"));
    EXPECT_EQ(__wr_strequal(c.a, c.b), c.equal);
  }
}

// The logged size is 4 for "abc", three letters and the terminator. The copy belongs to the
// caller, who gives it back through __wr_free.
TEST(Strings, CopyIsTracked) {
  __wr_set_debug_level(WR_LOG_ALLOC);
  char* copy = wr_strcopy("abc");
  ASSERT_NE(copy, nullptr);
  EXPECT_STREQ(copy, "abc");
  const Lines expected = {
      "(__i__wr_alloc) size 4, expression `__wr_strlen (c)', file Src/Say.cpp, line {int}, comment "
      "`mem for wr_strcopy'",
      "(__i__wr_alloc) RESULT: " + ptr_text(copy),
  };
  EXPECT_EQ(as_patterns(log_messages(), expected), expected);
  __wr_free(copy, "a copy");

  // Null comes back in two ways: for a null source, and for a failed allocation, which also logs
  // an assertion.
  EXPECT_EQ(wr_strcopy(nullptr), nullptr);
  __wr_set_debug_level(WR_LOG_INITIAL);
  tarn_test::fail_allocation(1);
  EXPECT_EQ(wr_strcopy("abc"), nullptr);
  EXPECT_EQ(log_messages().back(), " ASSERTION FAILED `p != NULL'");
}
