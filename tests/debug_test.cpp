#include "Debug.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "log.h"
#include "tarn.h"

using tarn_test::log_messages;
using tarn_test::log_since;
using tarn_test::raw_log;

namespace {

// The levels a message passes at now: one probe line per level, read back.
std::vector<int> passing_levels() {
  const size_t mark = log_messages().size();
  for (int level : {-1, 1, 2, 3, 4}) WR_LOG(level, "probe %d\n", level);
  std::vector<int> passed;
  for (const std::string& line : log_since(mark)) passed.push_back(std::stoi(line.substr(6)));
  return passed;
}

std::vector<int> levels_up_to(int level) {
  std::vector<int> passed;
  for (int l : {-1, 1, 2, 3, 4}) {
    if (l <= level) passed.push_back(l);
  }
  return passed;
}

}  // namespace

TEST(Log, FileOpensAtFirstPassingMessageWithBanner) {
  WR_LOG(WR_LOG_DISPATCH, "(wrSay) application says `%s'\n", "tarn-info");
  EXPECT_FALSE(std::filesystem::exists("debug.txt"));

  const int line = __LINE__ + 1;
  WR_LOG(WR_LOG_STATE, "hello %d\n", 7);
  const std::vector<std::string> lines = raw_log();
  ASSERT_EQ(lines.size(), 2u);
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
  EXPECT_EQ(passing_levels(), levels_up_to(WR_LOG_INITIAL));
  for (int level : {-2, -1, 0, 1, 2, 3, 4}) {
    SCOPED_TRACE(level);
    __wr_set_debug_level(level);
    EXPECT_EQ(passing_levels(), levels_up_to(level));
  }
}

TEST(Log, AssertionLineAndConditionValue) {
  __wr_set_debug_level(-1);
  const int* none = nullptr;
  EXPECT_EQ(WR_ASSERT(none != NULL), 0);
  EXPECT_EQ(WR_ASSERT(1 + 1 == 2), 1);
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
  __wr_set_debug_level(2);
  for (int k = 31; k >= 0; k--) {
    SCOPED_TRACE(k);
    __wr_pop_debug_level();
    EXPECT_EQ(passing_levels(), levels_up_to(pushed[static_cast<size_t>(k)]));
  }
  // Nothing is saved now: the 33rd pop leaves the level alone.
  __wr_set_debug_level(1);
  __wr_pop_debug_level();
  EXPECT_EQ(passing_levels(), levels_up_to(1));
}

TEST(Log, UnopenableFileLosesMessagesQuietlyAndIsRetried) {
  // As root no directory is unwritable, so a directory named debug.txt
  // stands in the way of the file instead.
  std::filesystem::create_directory("debug.txt");
  WR_LOG(WR_LOG_DISPLAY, "lost\n");
  EXPECT_EQ(wrError(), 0);
  EXPECT_EQ(wrErrorText(), nullptr);
  EXPECT_TRUE(std::filesystem::is_directory("debug.txt"));

  std::filesystem::remove("debug.txt");
  WR_LOG(WR_LOG_DISPLAY, "kept\n");
  EXPECT_EQ(log_messages(), std::vector<std::string>{"kept"});
}

TEST(Log, UnwritableDirectoryWhenNotRoot) {
  if (geteuid() == 0) GTEST_SKIP() << "root can write anywhere";
  ASSERT_EQ(chmod(".", 0555), 0);
  WR_LOG(WR_LOG_DISPLAY, "lost\n");
  EXPECT_EQ(wrError(), 0);
  EXPECT_FALSE(std::filesystem::exists("debug.txt"));
  chmod(".", 0755);
}

TEST(Log, ConversionsMatchTheCLibraryAndNullTextIsSpelledOut) {
  const void* p = reinterpret_cast<const void*>(static_cast<uintptr_t>(0x123456789abcULL));
  char expected[128];
  snprintf(expected, sizeof expected, "%d|%X|%x|%5d|%-3d|%u|%c|%lu|%p|%%|%s|%.2s", -7, 106u, 0xc8u,
           42, 1, 4000000000u, 'z', 12ul, p, "text", "abc");
  WR_LOG(WR_LOG_STATE, "%d|%X|%x|%5d|%-3d|%u|%c|%lu|%p|%%|%s|%.2s\n", -7, 106u, 0xc8u, 42, 1,
         4000000000u, 'z', 12ul, p, "text", "abc");
  WR_LOG(WR_LOG_STATE, "text `%s'\n", static_cast<const char*>(nullptr));
  WR_LOG(WR_LOG_STATE, "display " WR_ADDR_FORMAT "\n", wr_addr(p));
  EXPECT_EQ(log_messages(),
            (std::vector<std::string>{expected, "text `(null)'", "display 0x123456789abc"}));
}
