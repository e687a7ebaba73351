// UTF-8 as every host reads and writes it (platform/host/utf8.h).
#include "utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(CodePoints, AreDecodedFromUtf8AndEachMalformedSequenceIsOneReplacement) {
  const struct {
    const char* text;
    std::vector<uint32_t> points;
  } cases[] = {
      {"", {}},
      {"aZ", {'a', 'Z'}},
      {"\xC3\xA9", {0xE9}},              // e with an acute accent
      {"\xE2\x82\xAC!", {0x20AC, '!'}},  // the euro sign
      {"\xF0\x9F\x98\x80", {0x1F600}},   // an emoji, beyond 16 bits
      {"\x80x", {0xFFFD, 'x'}},          // a continuation byte alone
      {"\xE2\x82x", {0xFFFD, 'x'}},      // cut short
      {"\xC0\xAF", {0xFFFD}},            // overlong
      {"\xED\xA0\x80", {0xFFFD}},        // a surrogate
      {"\xF4\x90\x80\x80", {0xFFFD}},    // beyond U+10FFFF
      {"\xFF", {0xFFFD}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(utf8::code_points(c.text), c.points);
  }
  EXPECT_EQ(utf8::code_points(nullptr), std::vector<uint32_t>{});
}

TEST(Append, WritesEachLengthToItsLimitsAndReadsBackAsTheSamePoint) {
  const struct {
    uint32_t point;
    std::string bytes;
  } cases[] = {
      {0x00, std::string(1, '\0')},
      {0x7F, "\x7F"},
      {0x80, "\xC2\x80"},
      {0x7FF, "\xDF\xBF"},
      {0x800, "\xE0\xA0\x80"},
      {0xFFFD, "\xEF\xBF\xBD"},
      {0xFFFF, "\xEF\xBF\xBF"},
      {0x10000, "\xF0\x90\x80\x80"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.point);
    std::string text = "a";
    utf8::append(text, c.point);
    EXPECT_EQ(text, "a" + c.bytes);
    if (c.point != 0) {
      EXPECT_EQ(utf8::code_points(text.c_str()), (std::vector<uint32_t>{'a', c.point}));
    }
  }
}

}  // namespace
