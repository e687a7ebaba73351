#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "log.h"

extern "C" int c_api_checks(void);

TEST(CApi, CallsWorkFromC) {
  EXPECT_EQ(c_api_checks(), 0);
  const std::vector<std::string> lines = tarn_test::raw_log();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_TRUE(std::regex_match(lines[lines.size() - 2],
                               std::regex(R"(\[file tests/c_api\.c line [0-9]+\]from C 5)")));
  EXPECT_EQ(tarn_test::log_messages().back(), "plain");
}
