/*
 * Checks which screen mode match_best_mode picks for a wanted size. Together the cases show an
 * order of preference: the exact size, then the same width, the same height, the smallest larger
 * area, and last the largest area there is. Each list numbers its modes by position, so the
 * expected handle is also the index of the chosen mode.
 */
#include "Util.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Alloc.h"
#include "Debug.h"
#include "log.h"

namespace {

struct Mode {
  // In the cases below, bits is a code and not a bit count: their names pair 4 with 32 bits, 3
  // with 24, 2 with 16 and 1 with 15.
  uint32_t width, height, bits;
};

// A list of modes as the fullscreen switch builds it (handle = position).
wlist* mode_list(const std::vector<Mode>& modes) {
  // Each handle is the list's size before its mode is appended, so the first gets 0; appending
  // first would number them from 1.
  wlist* l = __wlist_new();
  for (const Mode& m : modes) {
    auto* info = static_cast<__wr_modeinfo*>(__wr_alloc(sizeof(__wr_modeinfo), "a mode"));
    *info = {m.width, m.height, m.bits, __wlist_size(l)};
    __wlist_append(l, info);
  }
  return l;
}

}  // namespace

TEST(MatchBestMode, Choices) {
  // In "smallest larger area", 300x200 is 60000 and the modes have 307200, 120000 and 196608, so
  // index 1 wins despite its lower depth. In "areas past 32 bits", 70000x70000 is 4900000000, more
  // than a uint32_t can hold.
  struct Case {
    const char* name;
    uint32_t width, height;
    std::vector<Mode> modes;
    uint32_t chosen;
  } cases[] = {
      {"exact size at 32 bits beats 16 bits first",
       320,
       240,
       {{640, 480, 2}, {320, 240, 2}, {320, 240, 4}, {320, 240, 3}},
       2},
      {"15-bit exact size passed over for a larger area",
       320,
       240,
       {{320, 240, 1}, {640, 480, 2}},
       1},
      {"width at 32 bits", 320, 240, {{320, 200, 4}, {320, 400, 2}}, 0},
      {"width at 24 before 16 bits", 320, 240, {{320, 400, 2}, {320, 200, 3}}, 1},
      {"width at 16 beats height at 32", 320, 240, {{320, 480, 2}, {640, 240, 4}}, 0},
      {"height at 16 bits", 320, 240, {{640, 240, 2}, {800, 600, 4}}, 0},
      {"smallest larger area, depth ignored",
       300,
       200,
       {{640, 480, 4}, {400, 300, 2}, {512, 384, 4}},
       1},
      {"equal area is not larger", 320, 240, {{240, 320, 4}, {640, 480, 4}}, 1},
      {"area at the bound never qualifies", 320, 240, {{10000, 10000, 4}, {640, 480, 4}}, 1},
      {"equal areas: the first wins", 100, 100, {{400, 300, 4}, {300, 400, 4}}, 0},
      {"nothing larger: the largest area",
       2000,
       2000,
       {{640, 480, 4}, {1024, 768, 2}, {800, 600, 4}},
       1},
      {"a single mode", 320, 240, {{1, 1, 1}}, 0},
      {"areas past 32 bits", 70000, 70000, {{640, 480, 4}, {100000, 100000, 4}, {800, 600, 4}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    wlist* modes = mode_list(c.modes);
    EXPECT_EQ(match_best_mode(modes, c.width, c.height), c.chosen);
    __wlist_free(modes);
  }
}

TEST(MatchBestMode, ListsTheModesAtLevelTwo) {
  wlist* modes = mode_list({{640, 480, 2}, {320, 240, 4}});
  // Taken after the list is built, so that only the lines of match_best_mode are compared.
  const size_t mark = tarn_test::log_messages().size();
  EXPECT_EQ(match_best_mode(modes, 320, 240), 1u);
  EXPECT_EQ(tarn_test::log_since(mark), (std::vector<std::string>{
                                            "(match_best_mode) screen modes = 2",
                                            "(match_best_mode) mode 0 = 640x480 bits 2 handle 0",
                                            "(match_best_mode) mode 1 = 320x240 bits 4 handle 1",
                                        }));
  __wlist_free(modes);
}

TEST(MatchBestMode, EmptyOrNullListGivesZero) {
  wlist* empty = __wlist_new();
  EXPECT_EQ(match_best_mode(empty, 320, 240), 0u);
  EXPECT_EQ(match_best_mode(nullptr, 320, 240), 0u);
  // An empty list fails its assertion but still gets its count logged, while a null one logs
  // nothing after its assertion. Zero is also the handle of a first mode, so the result alone does
  // not tell these cases from a real choice.
  EXPECT_EQ(tarn_test::log_messages(), (std::vector<std::string>{
                                           " ASSERTION FAILED `__wlist_size (modes) > 0'",
                                           "(match_best_mode) screen modes = 0",
                                           " ASSERTION FAILED `modes != NULL'",
                                       }));
  __wlist_free_all(empty);
}
