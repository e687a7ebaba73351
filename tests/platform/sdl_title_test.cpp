// The sdl host's titles as the real window is given them: valid UTF-8, cut
// to whole characters within the limit.
#include <gtest/gtest.h>

#include <string>

#include "title.h"

namespace {

using sdl::max_title_bytes;
using sdl::shown_title;

const std::string replacement = "\xEF\xBF\xBD";  // U+FFFD

TEST(ShownTitle, IsValidUtf8WithEachMalformedSequenceReplaced) {
  const struct {
    const char* title;
    std::string shown;
  } cases[] = {
      {"", ""},
      {"32x20 effect", "32x20 effect"},
      {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
      {"a\xFF\xFE\xFD"
       "b",
       "a" + replacement + replacement + replacement + "b"},
      {"\x80", replacement},                   // a continuation byte alone
      {"\xE2\x82", replacement},               // cut short at the end
      {"\xC0\xAF", replacement},               // overlong
      {"\xED\xA0\x80", replacement},           // a surrogate
      {"\xF4\x90\x80\x80", replacement},       // beyond U+10FFFF
      {"line\nbreak\x1B", "line\nbreak\x1B"},  // control characters are valid UTF-8
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    EXPECT_EQ(shown_title(c.title), c.shown);
  }
  EXPECT_EQ(shown_title(nullptr), "");
}

TEST(ShownTitle, IsCutAfterTheLastWholeCharacterWithinTheLimit) {
  const std::string full(max_title_bytes, 'a');
  const std::string short_by_one(max_title_bytes - 1, 'a');
  const struct {
    const char* name;
    std::string title;
    std::string shown;
  } cases[] = {
      {"exactly the limit", full, full},
      {"one byte over", full + "b", full},
      {"17 MB", std::string(17'000'000, 'x'), std::string(max_title_bytes, 'x')},
      {"a character across the limit", short_by_one + "\xC3\xA9", short_by_one},
      {"a character ending at the limit", short_by_one.substr(1) + "\xC3\xA9",
       short_by_one.substr(1) + "\xC3\xA9"},
      {"a replacement across the limit", short_by_one + "\xFF", short_by_one},
      {"a four-byte character ending at the limit", full.substr(4) + "\xF0\x9F\x98\x80",
       full.substr(4) + "\xF0\x9F\x98\x80"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(shown_title(c.title.c_str()), c.shown);
  }
}

}  // namespace
