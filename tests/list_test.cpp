/*
 * Tests a list of payload pointers that is built with append and prepend and read by index, then
 * the tracked allocation calls beneath it. There are two ways to release a list: __wlist_free
 * releases the payloads and then does the work of __wlist_free_all, which releases only the
 * members and the list record. Tests whose payloads are local variables must therefore use
 * __wlist_free_all. Much of the checking is done on log lines, so the debug level decides what a
 * test sees, and raising it after setup keeps the setup out.
 */
#include "List.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Alloc.h"
#include "Debug.h"
#include "alloc_fault.h"
#include "log.h"

using tarn_test::as_patterns;
using tarn_test::log_messages;
using tarn_test::ptr_text;
using Lines = std::vector<std::string>;

namespace {

// The level-4 lines of one tracked allocation or release made in List.cpp.
std::string alloc_line(const std::string& expression, const std::string& comment, size_t size) {
  // The expression is the argument's source text, as in `sizeof (wlist)', so its spacing matters.
  // {int} is left for as_patterns to match against the real source line.
  return "(__i__wr_alloc) size " + std::to_string(size) + ", expression `" + expression +
         "', file Src/List.cpp, line {int}, comment `" + comment + "'";
}
// Only the address is printed, so p is not read through.
std::string free_line(const void* p, const std::string& expression, const std::string& comment) {
  return "(__i__wr_free__) pointer " + ptr_text(p) + ", expression `" + expression +
         "', file Src/List.cpp, line {int}, comment `" + comment + "'";
}

}  // namespace

TEST(List, AppendsAreIndexedInOrder) {
  int a = 0, b = 0, c = 0;
  wlist* l = __wlist_new();
  EXPECT_EQ(__wlist_append(l, &a), 0u);
  EXPECT_EQ(__wlist_append(l, &b), 1u);
  EXPECT_EQ(__wlist_append(l, &c), 2u);
  EXPECT_EQ(__wlist_size(l), 3u);
  EXPECT_EQ(__wlist_get_p(l, 0), &a);
  EXPECT_EQ(__wlist_get_p(l, 1), &b);
  EXPECT_EQ(__wlist_get_p(l, 2), &c);
  // The members are linked backwards too, and the first one has no predecessor.
  EXPECT_EQ(__wlist_get(l, 2)->prev, __wlist_get(l, 1));
  EXPECT_EQ(__wlist_get(l, 0)->prev, nullptr);
  __wlist_free_all(l);
}

TEST(List, PrependPutsPayloadFirst) {
  int a = 0, b = 0, c = 0;
  wlist* l = __wlist_new();
  __wlist_append(l, &a);
  __wlist_append(l, &b);
  // The new member takes index 0 and the others move up: &a goes from 0 to 1 and &b from 1 to 2.
  // An index kept from before a prepend no longer names the same payload.
  EXPECT_EQ(__wlist_prepend(l, &c), 0u);
  EXPECT_EQ(__wlist_size(l), 3u);
  EXPECT_EQ(__wlist_get_p(l, 0), &c);
  EXPECT_EQ(__wlist_get_p(l, 1), &a);
  EXPECT_EQ(__wlist_get_p(l, 2), &b);
  __wlist_free_all(l);
}

TEST(List, LifecycleLinesAtLevelsThreeAndFour) {
  // Raised before the list is made, so its allocations are logged as well.
  __wr_set_debug_level(WR_LOG_ALLOC);
  int a = 0;
  wlist* l = __wlist_new();
  __wlist_append(l, &a);
  wlist_member* m = __wlist_get(l, 0);
  // The same payload may be stored twice; each entry gets a member of its own.
  __wlist_prepend(l, &a);
  // Fetched before the release, as the members can no longer be reached through the list
  // afterwards.
  wlist_member* first = __wlist_get(l, 0);
  __wlist_free_all(l);
  const std::string list = ptr_text(l);
  // Sizes are logged as they were before the insertion: 0 for the append and 1 for the prepend.
  // Release runs from the first member to the last, so the prepended one goes before m, and the
  // list record goes last.
  const Lines expected = {
      alloc_line("sizeof (wlist)", "a wlist", sizeof(wlist)),
      "(__i__wr_alloc) RESULT: " + list,
      "(__wlist_new) new list " + list,
      "(__wlist_append) appending " + ptr_text(&a) + " to list " + list + " of size 0",
      alloc_line("sizeof (wlist_member)", "a wlist_member", sizeof(wlist_member)),
      "(__i__wr_alloc) RESULT: " + ptr_text(m),
      "(__wlist_prepend) prepending " + ptr_text(&a) + " to list " + list + " of size 1",
      alloc_line("sizeof (wlist_member)", "a wlist_member", sizeof(wlist_member)),
      "(__i__wr_alloc) RESULT: " + ptr_text(first),
      "(__wlist_free_all) freeing list " + list + " of 2 members",
      free_line(first, "o", "a wlist_member"),
      free_line(m, "o", "a wlist_member"),
      free_line(l, "l", "a wlist"),
  };
  EXPECT_EQ(as_patterns(log_messages(), expected), expected);
}

TEST(List, FreeReleasesPayloadsThenMembersThenList) {
  wlist* l = __wlist_new();
  void* payloads[3];
  for (void*& p : payloads) {
    // Payloads come from the tracked allocator because __wlist_free releases them with the tracked
    // free.
    p = __wr_alloc(8, "a payload");
    __wlist_append(l, p);
  }
  wlist_member* members[3] = {__wlist_get(l, 0), __wlist_get(l, 1), __wlist_get(l, 2)};
  __wr_set_debug_level(WR_LOG_ALLOC);
  __wlist_free(l);
  Lines expected;
  // The payloads go in one full pass before any member is released, so the next line still reports
  // 3 members. The logged comment is matched letter for letter, `freeign' included.
  for (void* p : payloads) expected.push_back(free_line(p, "m->p", "freeign wlist_member.p"));
  expected.push_back("(__wlist_free_all) freeing list " + ptr_text(l) + " of 3 members");
  for (wlist_member* m : members) expected.push_back(free_line(m, "o", "a wlist_member"));
  expected.push_back(free_line(l, "l", "a wlist"));
  EXPECT_EQ(as_patterns(log_messages(), expected), expected);
}

TEST(List, EmptyListFreesOnlyItsRecord) {
  wlist* l = __wlist_new();
  __wr_set_debug_level(WR_LOG_ALLOC);
  __wlist_free_all(l);
  const Lines expected = {"(__wlist_free_all) freeing list " + ptr_text(l) + " of 0 members",
                          free_line(l, "l", "a wlist")};
  EXPECT_EQ(as_patterns(log_messages(), expected), expected);
}

TEST(List, IndexOutsideTheListIsAssertedAndGivesNull) {
  int a = 0;
  wlist* l = __wlist_new();
  // On an empty list even index 0 fails the check, since 0 < 0 is false.
  EXPECT_EQ(__wlist_get(l, 0), nullptr);
  __wlist_append(l, &a);
  EXPECT_EQ(__wlist_get_p(l, 1), nullptr);
  EXPECT_EQ(__wlist_get_p(l, 0xFFFFFFFFu), nullptr);
  // Three bad lookups give three lines, so __wlist_get_p asserts once and not again on the null
  // member.
  EXPECT_EQ(log_messages(), Lines(3, " ASSERTION FAILED `n < l->size'"));
  __wlist_free_all(l);
}

TEST(List, NullListIsAssertedAndLeftAlone) {
  __wr_set_debug_level(WR_LOG_DISPATCH);
  int a = 0;
  EXPECT_EQ(__wlist_size(nullptr), 0u);
  EXPECT_EQ(__wlist_get(nullptr, 0), nullptr);
  EXPECT_EQ(__wlist_get_p(nullptr, 0), nullptr);
  // Failure needs its own value because 0 is a valid index.
  EXPECT_EQ(__wlist_append(nullptr, &a), WLIST_NO_INDEX);
  EXPECT_EQ(__wlist_prepend(nullptr, &a), WLIST_NO_INDEX);
  __wlist_free(nullptr);
  __wlist_free_all(nullptr);
  const std::string asserted = " ASSERTION FAILED `l != NULL'";
  // The append and prepend lines are logged before the null check, with the size given as 0. Two
  // assertions stand before the append line for three reading calls, so one of those is quiet on
  // null.
  const Lines expected = {
      asserted,
      asserted,
      "(__wlist_append) appending " + ptr_text(&a) + " to list (nil) of size 0",
      asserted,
      "(__wlist_prepend) prepending " + ptr_text(&a) + " to list (nil) of size 0",
      asserted,
      asserted,
      asserted,
  };
  EXPECT_EQ(log_messages(), expected);
}

TEST(List, FailedAllocationsLeaveTheListAsItWas) {
  int a = 0, b = 0;
  // The armed failure is used up by one allocation: the next __wlist_new succeeds without
  // disarming it.
  tarn_test::fail_allocation(1);
  EXPECT_EQ(__wlist_new(), nullptr);

  wlist* l = __wlist_new();
  __wlist_append(l, &a);
  tarn_test::fail_allocation(1);
  EXPECT_EQ(__wlist_append(l, &b), WLIST_NO_INDEX);
  tarn_test::fail_allocation(1);
  EXPECT_EQ(__wlist_prepend(l, &b), WLIST_NO_INDEX);
  // A member that could not be allocated must leave both the count and the links untouched.
  EXPECT_EQ(__wlist_size(l), 1u);
  EXPECT_EQ(__wlist_get_p(l, 0), &a);
  EXPECT_EQ(__wlist_append(l, &b), 1u);  // the failed index was never handed out
  EXPECT_EQ(log_messages(), (Lines{" ASSERTION FAILED `l != NULL'", " ASSERTION FAILED `m != NULL'",
                                   " ASSERTION FAILED `m != NULL'"}));
  __wlist_free_all(l);
}

TEST(Alloc, CallSiteIsLoggedAsWritten) {
  // The logged expression is the argument as typed, so formatting must stay off to keep the space
  // in `sizeof (wlist)'. The expected positions are counted from the __wr_alloc call, with the two
  // releases 4 and 5 lines below it; adding or removing a line between them breaks the test. The
  // check on the block's last byte shows that the memory is zeroed to its end.
  __wr_set_debug_level(WR_LOG_ALLOC);
  // clang-format off
  const int line = __LINE__ + 1;
  void* block = __wr_alloc(sizeof (wlist), "a wlist");
  // clang-format on
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(static_cast<unsigned char*>(block)[sizeof(wlist) - 1], 0);
  __wr_free(block, "a block");
  __wr_free(nullptr, "nothing");
  const std::string site = "file tests/list_test.cpp, line " + std::to_string(line);
  // Releasing null is logged like any other release, with the pointer printed as (nil).
  EXPECT_EQ(
      log_messages(),
      (Lines{
          "(__i__wr_alloc) size " + std::to_string(sizeof(wlist)) +
              ", expression `sizeof (wlist)', " + site + ", comment `a wlist'",
          "(__i__wr_alloc) RESULT: " + ptr_text(block),
          "(__i__wr_free__) pointer " + ptr_text(block) +
              ", expression `block', file tests/list_test.cpp, line " + std::to_string(line + 4) +
              ", comment `a block'",
          "(__i__wr_free__) pointer (nil), expression `nullptr', file tests/list_test.cpp, line " +
              std::to_string(line + 5) + ", comment `nothing'",
      }));
}
