/*
 * Checks the library's debug log end to end: messages go out through WR_LOG, WR_ASSERT or
 * __wr_debug, land in debug.txt in the working directory, and are read back as lines. Tests that
 * share a log note the message count first and then look just at what came after it. Format tests
 * build tables whose expected text comes from the C library's own vsnprintf, so both sides see the
 * same format and arguments. The log level, its stack and debug.txt are shared state, and tests
 * that compare the whole log need to start with no earlier messages and the initial level.
 */
#include "Debug.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <filesystem>
#include <regex>
#include <string>
#include <type_traits>
#include <vector>

#include "log.h"
#include "tarn.h"

using tarn_test::log_messages;
using tarn_test::log_since;
using tarn_test::raw_log;

namespace {

// The levels a message passes at now: one probe line per level, read back.
std::vector<int> passing_levels() {
  // Reading from this mark on keeps earlier messages out of the result, so the probe can run many
  // times in one test.
  const size_t mark = log_messages().size();
  for (int level : {-1, 1, 2, 3, 4}) WR_LOG(level, "probe %d\n", level);
  std::vector<int> passed;
  // "probe " is six characters, so the rest of the line is the level: "probe -1" gives -1. Any
  // foreign line logged in between would make stoi throw or give a wrong level.
  for (const std::string& line : log_since(mark)) passed.push_back(std::stoi(line.substr(6)));
  return passed;
}

// The expected counterpart of passing_levels, over the same five probe levels, so the two lists
// must change together. Level 2 gives -1, 1, 2; level 0 gives just -1, as no probe is sent at 0;
// level -2 gives an empty list.
std::vector<int> levels_up_to(int level) {
  std::vector<int> passed;
  for (int l : {-1, 1, 2, 3, 4}) {
    if (l <= level) passed.push_back(l);
  }
  return passed;
}

// A row of a format table: one format and its arguments, written by snprintf
// and through the log.
struct Row {
  const char* name;
  std::string expected;  // what snprintf writes
  // A plain function pointer takes only a lambda without captures, so the arguments in a row must
  // be constants or objects at namespace scope. They are evaluated again when this runs, after
  // `expected` was computed.
  void (*log)();         // the same format and arguments through the log
};

std::string formatted(const char* format, ...) WR_PRINTF_LIKE(1, 2);

// Formats in two passes, one to measure and one to write. A format with %n therefore stores its
// count twice, with the same value.
std::string formatted(const char* format, ...) {
  va_list args;
  va_list measured;
  va_start(args, format);
  va_copy(measured, args);
  // The measuring pass uses up its argument list, hence the copy. A negative result, which reports
  // an error, becomes an empty string instead of a huge size.
  std::string text(static_cast<size_t>(std::max(0, vsnprintf(nullptr, 0, format, measured))), '\0');
  va_end(measured);
  // The extra byte is for the terminating NUL, which falls on the string's own terminator. The
  // length stays the measured one, so a NUL written by %c remains inside the text.
  vsnprintf(text.data(), text.size() + 1, format, args);
  va_end(args);
  return text;
}

// The format is given once, as a literal, so that the compiler checks the
// arguments against it in both calls.
#define FORMAT_ROW(name, format, ...)                                        \
  Row {                                                                      \
    name, formatted(format __VA_OPT__(, ) __VA_ARGS__),                      \
        [] { WR_LOG(WR_LOG_STATE, format "\n" __VA_OPT__(, ) __VA_ARGS__); } \
  }

// A null of the text's type.
template <typename Char>
const Char* null_like(const Char*) {
  // The parameter only serves to deduce the character type: "(null)" yields a null const char*,
  // L"(null)" a null const wchar_t*, so the compiler's format check still sees the right type.
  return nullptr;
}

// A null text, to be written as snprintf writes the text "(null)" (narrow or wide).
#define NULL_TEXT_ROW(name, format, null_text)                          \
  Row {                                                                 \
    name, formatted(format, null_text),                                 \
        [] { WR_LOG(WR_LOG_STATE, format "\n", null_like(null_text)); } \
  }

// Comparing with a list of exactly one line also catches a row that logs nothing or is split over
// several lines.
void expect_logged_as_snprintf_writes(const std::vector<Row>& rows) {
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const size_t mark = log_messages().size();
    row.log();
    EXPECT_EQ(log_since(mark), std::vector<std::string>{row.expected});
  }
}

// Logs a format that the compiler would reject as a literal, with one int.
void log_unchecked(const char* format, int argument) {
  // Puts together by hand what the log call needs: the prefix stands before the format, so the
  // line number goes before the argument. The temporary string lives until the end of the full
  // expression, which covers the call.
  __wr_debug(WR_LOG_STATE, (std::string(WR_LOG_PREFIX) + format + "\n").c_str(), __LINE__,
             argument);
}

// A format that compilers call a slip, which the C library still defines.
struct UncheckedRow {
  // Must use up exactly one int, since that is all that log_unchecked and formatted are given for
  // it.
  const char* format;
  int argument;
};

void expect_logged_as_snprintf_writes(const std::vector<UncheckedRow>& rows) {
  for (const UncheckedRow& row : rows) {
    SCOPED_TRACE(row.format);
    const size_t mark = log_messages().size();
    log_unchecked(row.format, row.argument);
    EXPECT_EQ(log_since(mark), std::vector<std::string>{formatted(row.format, row.argument)});
  }
}

using schar = signed char;
using uchar = unsigned char;
using ushort = unsigned short;
using signed_size = std::make_signed_t<size_t>;
using unsigned_ptrdiff = std::make_unsigned_t<ptrdiff_t>;

// At namespace scope so that the captureless lambdas of the rows can name it; its address is the
// same in both evaluations.
int pointed_at;

// What the %n conversions of a row point at.
struct Counts {
  // One member per length modifier, each of the exact type that modifier's %n stores through; a
  // narrower member would let snprintf write over its neighbour.
  signed char hh;
  short h;
  int plain;
  long l;
  long long ll;
  intmax_t j;
  signed_size z;
  ptrdiff_t t;
} counts;

}  // namespace

// Needs a directory without debug.txt and a level that holds back WR_LOG_DISPATCH: the first
// message must leave no file behind, the second must create it.
TEST(Log, FileOpensAtFirstPassingMessageWithBanner) {
  WR_LOG(WR_LOG_DISPATCH, "(wrSay) application says `%s'\n", "tarn-info");
  EXPECT_FALSE(std::filesystem::exists("debug.txt"));

  // Names the line of the WR_LOG call directly below, so nothing may be put between the two.
  const int line = __LINE__ + 1;
  WR_LOG(WR_LOG_STATE, "hello %d\n", 7);
  const std::vector<std::string> lines = raw_log();
  ASSERT_EQ(lines.size(), 2u);
  // The date part allows for a day padded with a space, as __DATE__ writes the days 1 to 9.
  EXPECT_TRUE(std::regex_match(
      lines[0],
      std::regex(
          R"(TARN 0\.2\.2 Src/Debug\.cpp compiled [A-Z][a-z]{2} [ 123][0-9] [0-9]{4} [0-2][0-9]:[0-5][0-9]:[0-5][0-9])")))
      << lines[0];
  EXPECT_EQ(lines[1], "[file tests/debug_test.cpp line " + std::to_string(line) + "]hello 7");

  wrError();  // a library line names its own source file
  EXPECT_TRUE(std::regex_match(
      raw_log().back(),
      std::regex(R"(\[file Src/Error\.cpp line [0-9]+\]wrError called, returning 0)")))
      << raw_log().back();
}

TEST(Log, LevelFiltersMessages) {
  // Checked before the loop sets any level, as this is the only look at the level the log starts
  // with.
  EXPECT_EQ(passing_levels(), levels_up_to(WR_LOG_INITIAL));
  for (int level : {-2, -1, 0, 1, 2, 3, 4}) {
    SCOPED_TRACE(level);
    __wr_set_debug_level(level);
    EXPECT_EQ(passing_levels(), levels_up_to(level));
  }
}

// At level -1 the assertion's line still passes. The macro yields the condition's value as 0 or 1,
// and the comparison with the whole log shows that the true condition wrote nothing.
TEST(Log, AssertionLineAndConditionValue) {
  __wr_set_debug_level(-1);
  const int* none = nullptr;
  EXPECT_EQ(WR_ASSERT(none != NULL), 0);
  EXPECT_EQ(WR_ASSERT(1 + 1 == 2), 1);
  // The condition appears as spelled in the source, with NULL unexpanded, so rewording the
  // assertion above changes this text.
  EXPECT_EQ(log_messages(), std::vector<std::string>{" ASSERTION FAILED `none != NULL'"});
}

TEST(Log, StackKeeps32LevelsAndIgnoresTheRest) {
  // Push 33 levels that alternate 4 and 1: the 33rd (4) is not saved.
  std::vector<int> pushed;
  for (int k = 0; k < 33; k++) {
    pushed.push_back(k % 2 == 0 ? 4 : 1);
    __wr_set_debug_level(pushed.back());
    __wr_push_debug_level();
  }
  // Level 2 is none of the pushed ones, so a first pop that did nothing would show.
  __wr_set_debug_level(2);
  // Saved levels come back last in, first out: index 31 is 1, index 30 is 4, and so on down to
  // index 0, which is 4. The alternation makes a pop that fails to change the level visible at
  // each step.
  for (int k = 31; k >= 0; k--) {
    SCOPED_TRACE(k);
    __wr_pop_debug_level();
    EXPECT_EQ(passing_levels(), levels_up_to(pushed[static_cast<size_t>(k)]));
  }
  // Nothing is saved now: the 33rd pop leaves the level alone.
  __wr_set_debug_level(1);
  // The last level restored was 4, so setting 1 first tells a pop that does nothing from one that
  // restores the bottom entry again.
  __wr_pop_debug_level();
  EXPECT_EQ(passing_levels(), levels_up_to(1));
}

TEST(Log, UnopenableFileLosesMessagesQuietlyAndIsRetried) {
  // As root no directory is unwritable, so a directory named debug.txt
  // stands in the way of the file instead.
  std::filesystem::create_directory("debug.txt");
  WR_LOG(WR_LOG_DISPLAY, "lost\n");
  // A log that cannot be opened must not turn into a library error. This call logs a line of its
  // own too, which is lost in the same way.
  EXPECT_EQ(wrError(), 0);
  EXPECT_EQ(wrErrorText(), nullptr);
  EXPECT_TRUE(std::filesystem::is_directory("debug.txt"));

  std::filesystem::remove("debug.txt");
  WR_LOG(WR_LOG_DISPLAY, "kept\n");
  // Only the later message is there: those lost while the directory stood in the way are not kept
  // and written afterwards.
  EXPECT_EQ(log_messages(), std::vector<std::string>{"kept"});
}

// A directory's mode does not keep files out of it on Windows.
#ifndef _WIN32
TEST(Log, UnwritableDirectoryWhenNotRoot) {
  if (geteuid() == 0) GTEST_SKIP() << "root can write anywhere";
  // Takes the write permission from the working directory. The checks that follow are EXPECTs,
  // which do not leave the test on failure, so the mode is put back at the end.
  ASSERT_EQ(chmod(".", 0555), 0);
  WR_LOG(WR_LOG_DISPLAY, "lost\n");
  EXPECT_EQ(wrError(), 0);
  EXPECT_FALSE(std::filesystem::exists("debug.txt"));
  chmod(".", 0755);
}
#endif

TEST(Log, LevelMinusTwoWritesNothingEvenInTheQuietCalls) {
  wrLogLevel(WR_LOG_NOTHING);
  EXPECT_EQ(passing_levels(), std::vector<int>{});
  EXPECT_EQ(WR_ASSERT(1 == 2), 0);
  wrMouse(nullptr, nullptr, nullptr);  // asserts inside a call that quiets the log
  // The raw log is empty, so not even the banner was written: at this level nothing opens the
  // file.
  EXPECT_EQ(raw_log(), std::vector<std::string>{});
  wrLogLevel(WR_LOG_ALLOC);
  EXPECT_EQ(passing_levels(), levels_up_to(WR_LOG_ALLOC));
}

TEST(Log, ConversionsMatchTheCLibraryAndNullTextIsSpelledOut) {
  // The value is wider than 32 bits, so a pointer read as an int would lose digits. The fixed text
  // expected below needs 64-bit pointers.
  const void* p = reinterpret_cast<const void*>(static_cast<uintptr_t>(0x123456789abcULL));
  char expected[128];
  snprintf(expected, sizeof expected, "%d|%X|%x|%5d|%-3d|%u|%c|%lu|%p|%%|%s|%.2s", -7, 106u, 0xc8u,
           42, 1, 4000000000u, 'z', 12ul, p, "text", "abc");
  WR_LOG(WR_LOG_STATE, "%d|%X|%x|%5d|%-3d|%u|%c|%lu|%p|%%|%s|%.2s\n", -7, 106u, 0xc8u, 42, 1,
         4000000000u, 'z', 12ul, p, "text", "abc");
  // Written out by hand in the expected list, because passing a null to snprintf's %s is
  // undefined.
  WR_LOG(WR_LOG_STATE, "text `%s'\n", static_cast<const char*>(nullptr));
  WR_LOG(WR_LOG_STATE, "display " WR_ADDR_FORMAT "\n", wr_addr(p));
  EXPECT_EQ(log_messages(),
            (std::vector<std::string>{expected, "text `(null)'", "display 0x123456789abc"}));
}

TEST(Log, ControlCharactersOfATextAreEscapedSoThatALineIsOneMessage) {
  struct Case {
    const char* text;
    const char* written;
  };
  // Each pair is the text passed to %s and the characters expected in the file, both as C++
  // literals: a doubled backslash here is a single one in the text.
  const Case cases[] = {
      {"plain `32x20 effect' and C:\\games", "plain `32x20 effect' and C:\\games"},
      {"two\nlines", "two\\nlines"},
      {"\r\t\x1b[31mred\x7f\x01", "\\r\\t\\x1b[31mred\\x7f\\x01"},
      {"caf\xc3\xa9 \xe2\x82\xac \xff", "caf\xc3\xa9 \xe2\x82\xac \xff"},  // bytes above 0x7F stay
      // A backslash that would read as an escape makes the text escaped,
      // and an escaped text escapes its backslashes.
      {"a\\nb", "a\\\\nb"},
      {"a\nb", "a\\nb"},
      {"C:\\new\\x41 \\r \\t \\\\share", "C:\\\\new\\\\x41 \\\\r \\\\t \\\\\\\\share"},
      {"C:\\games\tand\\more", "C:\\\\games\\tand\\\\more"},
      {"\\", "\\"},  // before no letter
      {"ends with \\", "ends with \\"},
      {"\\y \\N \\X \\0 \\' \\\xc3\xa9", "\\y \\N \\X \\0 \\' \\\xc3\xa9"},
  };
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    WR_LOG(WR_LOG_STATE, "title `%s'\n", c.text);
    expected.push_back(std::string("title `") + c.written + "'");
  }
  WR_LOG(WR_LOG_STATE, "[%.6s] [%12s]\n", "a\nbcdef",
         "a\x1b");  // width and precision of the escaped text
  // Width and precision count the escaped characters. The newline becomes two, so a precision of 6
  // keeps a, \, n, b, c, d; the escape byte becomes four, so the second text has five characters
  // and gets seven spaces up to 12.
  expected.push_back("[a\\nbcd] [       a\\x1b]");
  EXPECT_EQ(log_messages(), expected);
}

// What a reader of the log does: each escape back to its byte, any other
// backslash as it is.
std::string unescaped(const std::string& written) {
  std::string text;
  for (size_t i = 0; i < written.size(); i++) {
    // A backslash at the end of the text sees a NUL here and falls to the default case, which
    // keeps it.
    const char next = i + 1 < written.size() ? written[i + 1] : '\0';
    if (written[i] != '\\') {
      text += written[i];
      continue;
    }
    switch (next) {
      case '\\': text += '\\'; break;
      case 'n': text += '\n'; break;
      case 'r': text += '\r'; break;
      case 't': text += '\t'; break;
      case 'x':
        // Takes exactly two hex digits, so a digit that follows belongs to the text: \x1b1 is the
        // escape byte and then 1. Without a hex digit after the x stoi throws, which is_plain's
        // rule on backslashes rules out for correctly written texts.
        text += static_cast<char>(std::stoi(written.substr(i + 2, 2), nullptr, 16));
        i += 2;
        break;
      // The continue belongs to the loop and skips the extra step below, so the character after
      // the backslash is read on its own: \y gives a backslash and then y.
      default: text += '\\'; continue;  // stands for itself
    }
    i += 1;
  }
  return text;
}

// The cast keeps bytes above 0x7F out: where char is signed they are negative and would count as
// less than 0x20.
bool is_control(char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7f'; }

// Written as it is: no control character, no backslash before \, n, r, t or x.
bool is_plain(const std::string& text) {
  for (size_t i = 0; i < text.size(); i++) {
    if (is_control(text[i])) return false;
    // Such a backslash would read back as an escape: a backslash followed by n, left as it is,
    // could not be told from an escaped newline. One at the very end has nothing after it and is
    // plain.
    if (text[i] == '\\' && i + 1 < text.size() && strchr("\\nrtx", text[i + 1]) != nullptr) {
      return false;
    }
  }
  return true;
}

TEST(Log, EveryTextIsWrittenOnOneLineAndReadsBackAsItWas) {
  // Every text of one to four of these bytes: hex digits, letters of the
  // escapes, a backslash, control characters.
  const char alphabet[] = {'a', '1', 'n', 't', 'x', '\\', '\n', '\x1b'};
  std::vector<std::string> texts;
  std::vector<std::string> shorter = {""};
  // Each pass appends every letter to every text of the pass before: 8, 64, 512 and 4096 texts,
  // 4680 in all.
  for (int length = 1; length <= 4; length++) {
    std::vector<std::string> longer;
    for (const std::string& text : shorter) {
      for (char c : alphabet) longer.push_back(text + c);
    }
    texts.insert(texts.end(), longer.begin(), longer.end());
    shorter = longer;
  }
  const size_t mark = log_messages().size();
  for (const std::string& text : texts) WR_LOG(WR_LOG_STATE, "`%s'\n", text.c_str());

  const std::vector<std::string> lines = log_since(mark);
  // A newline that got through unescaped would split a message and raise the count. The loop
  // indexes both lists together, so it must not run when they differ.
  ASSERT_EQ(lines.size(), texts.size());
  for (size_t i = 0; i < texts.size(); i++) {
    SCOPED_TRACE(testing::PrintToString(texts[i]));
    // Drops the opening ` and the closing ' of the message.
    const std::string written = lines[i].substr(1, lines[i].size() - 2);
    EXPECT_EQ(std::count_if(written.begin(), written.end(), is_control), 0);
    EXPECT_EQ(unescaped(written), texts[i]);
    // Holds in both directions: a plain text must be left untouched, and any other must come out
    // changed.
    EXPECT_EQ(written == texts[i], is_plain(texts[i]));
  }
}

// The expected texts come from the C library in use, so no output is fixed here. Stars take ints
// ahead of the value: "[%*.*s]" with 8, 3 and "abcdef" gives three letters after five spaces, and
// a miscounted star would shift the arguments that follow.
TEST(LogFormat, FlagsWidthsAndPrecisions) {
  expect_logged_as_snprintf_writes({
      FORMAT_ROW("left-justified", "[%-6d]", -42),
      FORMAT_ROW("plus sign", "[%+d] [%+d]", 5, -5),
      FORMAT_ROW("space for the sign", "[% d] [% d]", 5, -5),
      FORMAT_ROW("alternate forms", "[%#o] [%#x] [%#X] [%#o]", 8u, 255u, 255u, 0u),
      FORMAT_ROW("zero padding", "[%06d] [%06x]", -42, 0xabu),
      FORMAT_ROW("width narrower than the value", "[%2d]", 123456),
      FORMAT_ROW("zero precision writes no zero", "[%.0d] [%.0x]", 0, 0u),
      FORMAT_ROW("a point alone is precision 0", "[%.d] [%.f]", 0, 2.5),
      FORMAT_ROW("precision with leading zeros", "[%.005d]", 12),
      FORMAT_ROW("text precision and width", "[%.3s] [%-8.2s] [%8s]", "abcdef", "xyz", "ab"),
      FORMAT_ROW("star width", "[%*d]", 6, 42),
      FORMAT_ROW("negative star width is left-justified", "[%*d]", -6, 42),
      FORMAT_ROW("star precision", "[%.*f]", 2, 3.14159),
      FORMAT_ROW("negative star precision is none", "[%.*f] [%.*d] [%0*.*f]", -1, 3.14159, -1, 42,
                 10, -1, 3.5),
      FORMAT_ROW("both stars", "[%*.*s]", 8, 3, "abcdef"),
      FORMAT_ROW("star after flags", "[%-+*d]", 6, 7),
  });

  // Repeated and overridden flags; the last is longer than any one
  // conversion's text.
  expect_logged_as_snprintf_writes(std::vector<UncheckedRow>{
      {"[%--6d]", 42},
      {"[%0-6d]", 42},
      {"[%+ d]", 42},
      {"[%00006d]", 42},
      {"[%08.3d]", 42},
      {"[%-+ 0-+ 0-+ 0-+ 0-+ 0-+ 0-+ 0-+ 0-+ 0 8d]", 42},
  });
}

// Reading an argument at the wrong size spoils it or those after it, so the rows use the limits of
// each type and mix sizes in one line; there the values run from 1 to "nine", which makes a
// shifted argument easy to spot. The unchecked rows pass ints too large for hh and h, which must
// be narrowed: 300 under %hhd gives 44, 70000 under %hd gives 4464.
TEST(LogFormat, LengthModifiersWithIntegerConversions) {
  expect_logged_as_snprintf_writes({
      FORMAT_ROW("none", "%d %i %u %x %X %o", INT_MIN, INT_MAX, UINT_MAX, UINT_MAX, 0xabcu, 8u),
      FORMAT_ROW("hh", "%hhd %hhi %hhu %hhx %hho", schar{-5}, schar{100}, uchar{200}, uchar{0xab},
                 uchar{0377}),
      FORMAT_ROW("h", "%hd %hi %hu %hX %ho", short{-30000}, short{1234}, ushort{60000},
                 ushort{0xabcd}, ushort{0177777}),
      FORMAT_ROW("l", "%ld %li %lu %lx %lo", LONG_MIN, LONG_MAX, ULONG_MAX, ULONG_MAX, 8ul),
      FORMAT_ROW("ll", "%lld %lli %llu %llX %llo", LLONG_MIN, LLONG_MAX, ULLONG_MAX, ULLONG_MAX,
                 8ull),
      FORMAT_ROW("j", "%jd %ji %ju %jx %jo", INTMAX_MIN, INTMAX_MAX, UINTMAX_MAX, UINTMAX_MAX,
                 uintmax_t{8}),
      FORMAT_ROW("z", "%zd %zi %zu %zx %zo", signed_size{-1}, PTRDIFF_MAX, SIZE_MAX, SIZE_MAX,
                 size_t{8}),
      FORMAT_ROW("t", "%td %ti %tu %tx %to", PTRDIFF_MIN, PTRDIFF_MAX, unsigned_ptrdiff{SIZE_MAX},
                 unsigned_ptrdiff{255}, unsigned_ptrdiff{8}),
      FORMAT_ROW("a short before a text", "%hd then %s", short{-5}, "text"),
      FORMAT_ROW("every size in one line", "%hhd|%hd|%d|%ld|%lld|%jd|%zd|%td|%s", schar{1},
                 short{2}, 3, 4l, 5ll, intmax_t{6}, signed_size{7}, ptrdiff_t{8}, "nine"),
      FORMAT_ROW("integers between floating arguments", "%d %f %Lf %d %e %s", 1, 2.5, 3.25L, 4,
                 5e10, "six"),
  });
  // Ints that hh and h narrow: clang takes such constants for slips.
  expect_logged_as_snprintf_writes(std::vector<UncheckedRow>{
      {"%hhd", 300},
      {"%hhi", -129},
      {"%hhu", 511},
      {"%hhx", 0x1ff},
      {"%hho", 0777},
      {"%hd", 70000},
      {"%hi", -32769},
      {"%hu", 65537},
      {"%hX", 0x12345},
      {"%ho", 0x1ffff},
  });
}

// A long double must be fetched as its own type, not as a double, or its value is lost. 1e300
// under %f has 301 digits before the point and 308 characters in all, so one short conversion can
// produce a long text.
TEST(LogFormat, FloatingConversions) {
  expect_logged_as_snprintf_writes({
      FORMAT_ROW("f F", "%f %F %f %F %f", 3.14159, 2.5, HUGE_VAL, -HUGE_VAL, 1e300),
      FORMAT_ROW("not a number", "%f %F %e %g", NAN, NAN, NAN, NAN),
      FORMAT_ROW("e E", "%e %E %.2e %+E", 12345.678, 1e-300, 0.0, -1.5),
      FORMAT_ROW("g G", "%g %G %g %#g %g", 0.0001, 1e-5, 123456789.0, 1.0, 100000.0),
      FORMAT_ROW("a A", "%a %A %.2a %a", 1.0, -0.1, 3.0, DBL_TRUE_MIN),
      FORMAT_ROW("l changes nothing", "%lf %le %lg %la", 1.5, 1.5, 1.5, 1.5),
      FORMAT_ROW("L long double", "%Lf %LF %Le %LE %Lg %LG %La %LA", 1.1L, 2.2L, 3.3L, 4.4L, 5.5L,
                 6.6L, 7.7L, LDBL_MAX),
      FORMAT_ROW("widths and precisions", "[%10.3f] [%-10.2e] [%010.1f] [%+.0f] [%#.0f]", 3.14159,
                 2.5, -3.5, 2.5, 3.0),
      FORMAT_ROW("long double under stars", "[%*.*Lf]", 14, 12, 3.14159265358979323846L),
  });
}

// The NUL row expects a real zero byte between the brackets, so the line has to be read back by
// length. A null text is cut and padded like the word it stands for: "[%.3s]" gives "[(nu]".
TEST(LogFormat, CharactersTextsPointersAndPercent) {
  expect_logged_as_snprintf_writes({
      FORMAT_ROW("character", "[%c] [%3c] [%-3c]", 'a', 'b', 'c'),
      FORMAT_ROW("NUL character", "[%c]", '\0'),
      FORMAT_ROW("wide character", "[%lc] [%3lc]", wint_t{L'x'}, wint_t{L'y'}),
      FORMAT_ROW("text", "[%s] [%8s] [%-8s] [%.2s] [%s]", "abc", "abc", "abc", "abc", ""),
      FORMAT_ROW("wide text", "[%ls] [%6ls] [%.1ls]", L"wide", L"wide", L"wide"),
      FORMAT_ROW("pointer", "[%p] [%20p] [%-20p]", static_cast<void*>(&pointed_at),
                 static_cast<void*>(&pointed_at), static_cast<void*>(&pointed_at)),
      FORMAT_ROW("null pointer", "[%p]", static_cast<void*>(nullptr)),
      FORMAT_ROW("percent", "%d%% [%%] %%d %s", 100, "next"),
      NULL_TEXT_ROW("null text", "[%s]", "(null)"),
      NULL_TEXT_ROW("null text under a width", "[%10s]", "(null)"),
      NULL_TEXT_ROW("null text left-justified", "[%-8s]", "(null)"),
      NULL_TEXT_ROW("null text cut by a precision", "[%.3s]", "(null)"),
      NULL_TEXT_ROW("null wide text", "[%ls]", L"(null)"),
      NULL_TEXT_ROW("null wide text under width and precision", "[%8.2ls]", L"(null)"),
  });
}

// The log must take the pointer of a %n without storing through it. The %s behind it proves that
// the pointer was taken: otherwise "next" would not be the argument it gets.
TEST(LogFormat, CountWritesNothingAndTakesItsPointer) {
  const std::vector<Row> rows = {
      FORMAT_ROW("hh", "ab%hhn|%s", &counts.hh, "next"),
      FORMAT_ROW("h", "ab%hn|%s", &counts.h, "next"),
      FORMAT_ROW("none", "ab%n|%s", &counts.plain, "next"),
      FORMAT_ROW("l", "ab%ln|%s", &counts.l, "next"),
      FORMAT_ROW("ll", "ab%lln|%s", &counts.ll, "next"),
      FORMAT_ROW("j", "ab%jn|%s", &counts.j, "next"),
      FORMAT_ROW("z", "ab%zn|%s", &counts.z, "next"),
      FORMAT_ROW("t", "ab%tn|%s", &counts.t, "next"),
  };
  // Building the rows has already run snprintf on each format, and "ab" before the %n makes the
  // count 2. This shows that the C library does store, so the check at the end means something.
  ASSERT_EQ(counts.ll, 2);  // snprintf stored its count
  // Has to come after the rows are built and before they are logged; -1 is a value that no count
  // can have, so any store by the log shows.
  counts = {-1, -1, -1, -1, -1, -1, -1, -1};
  expect_logged_as_snprintf_writes(rows);
  EXPECT_EQ(std::vector<long long>({counts.hh, counts.h, counts.plain, counts.l, counts.ll,
                                    counts.j, counts.z, counts.t}),
            std::vector<long long>(8, -1));
}

TEST(LogFormat, TextThatIsNotAConversionTakesNoArgument) {
  struct Case {
    const char* name;
    // The int belongs to the one valid %d. If the invalid piece took an argument, that %d would no
    // longer print 7.
    const char* format;  // followed by one int, 7
    const char* expected;
  };
  // Expected texts are spelled out because such formats are undefined for snprintf. The invalid
  // piece is copied as it stands, flags, stars and length included; a width of 99999999999 counts
  // as invalid since it does not fit an int.
  const Case cases[] = {
      {"unknown letter", "%y %d", "%y 7"},
      {"unknown letter after flags, stars and a length", "%-*.*ly %d", "%-*.*ly 7"},
      {"length that the letter does not take", "%hs %Lc %llf %hp %lp %d", "%hs %Lc %llf %hp %lp 7"},
      {"L with an integer letter", "%Ld %d", "%Ld 7"},
      {"width past an int", "%99999999999d %d", "%99999999999d 7"},
      {"precision past an int", "%.99999999999d %d", "%.99999999999d 7"},
      {"percent at the end", "%d 100%", "7 100%"},
      {"conversion cut short at the end", "%d %-5.2l", "7 %-5.2l"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t mark = log_messages().size();
    log_unchecked(c.format, 7);
    EXPECT_EQ(log_since(mark), std::vector<std::string>{c.expected});
  }
}
