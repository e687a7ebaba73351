// The clipboard and the global memory blocks that carry its text.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fixture.h"

namespace {

using namespace platform_test;

using Clipboard = Platform;

// A block of the UTF-16 units as they are, NUL-terminated when asked.
HGLOBAL block_of(const std::u16string& units, bool terminated = true) {
  const size_t bytes = (units.size() + (terminated ? 1 : 0)) * 2;
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (block == nullptr) return nullptr;
  void* p = GlobalLock(block);
  std::memset(p, 0, bytes);
  std::memcpy(p, units.data(), units.size() * 2);
  GlobalUnlock(block);
  return block;
}

std::string text_now() {
  char text[256];
  const long length = sim_clipboard(text, sizeof text);
  return length < 0 ? "(none)" : std::string(text);
}

// Puts the units on the clipboard as window w would: TRUE when it took them.
BOOL copy(HWND w, const std::u16string& units, bool terminated = true) {
  const HGLOBAL block = block_of(units, terminated);
  if (!OpenClipboard(w)) return FALSE;
  const BOOL taken = EmptyClipboard() && SetClipboardData(CF_UNICODETEXT, block) == block;
  CloseClipboard();
  if (!taken) GlobalFree(block);
  return taken;
}

TEST_F(Clipboard, TextPutOnItIsTheClipboardsAndReadBackAsItWas) {
  const HWND a = open_shown("a");
  const HGLOBAL block = block_of(u"h\u00e9 \U0001F600");
  ASSERT_EQ(OpenClipboard(a), TRUE);
  EXPECT_EQ(EmptyClipboard(), TRUE);
  EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, block), block);
  EXPECT_EQ(CloseClipboard(), TRUE);
  EXPECT_EQ(text_now(), "h\xC3\xA9 \xF0\x9F\x98\x80");
  // The block is the clipboard's now: not the program's to free.
  EXPECT_EQ(GlobalFree(block), block);
  EXPECT_EQ(sim_memory_blocks(), 0u);
  ASSERT_EQ(OpenClipboard(nullptr), TRUE);  // no window is needed to read
  const HANDLE got = GetClipboardData(CF_UNICODETEXT);
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(GlobalSize(got), 12u);  // five units and the NUL
  const auto* units = static_cast<const char16_t*>(GlobalLock(got));
  EXPECT_EQ(std::u16string(units), u"h\u00e9 \U0001F600");
  EXPECT_EQ(GlobalUnlock(got), FALSE);      // unlocked now
  EXPECT_EQ(GlobalFree(got), got);          // the clipboard's own
  EXPECT_EQ(GetClipboardData(1), nullptr);  // no other format
  EXPECT_EQ(CloseClipboard(), TRUE);
  EXPECT_EQ(sim_memory_blocks(), 1u);  // the block it gave, until the next
}

TEST_F(Clipboard, OnlyTheWindowThatOpenedAndEmptiedItSetsItsText) {
  const HWND a = open_shown("a");
  const HWND b = open_shown("b");
  EXPECT_EQ(copy(a, u"first"), TRUE);
  const HGLOBAL block = block_of(u"refused");
  // Not open.
  EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, block), nullptr);
  EXPECT_EQ(EmptyClipboard(), FALSE);
  EXPECT_EQ(CloseClipboard(), FALSE);
  EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), nullptr);
  // Open by a window that did not empty it: the owner is another.
  ASSERT_EQ(OpenClipboard(b), TRUE);
  EXPECT_EQ(OpenClipboard(a), FALSE);  // one at a time
  EXPECT_EQ(OpenClipboard(b), TRUE);   // the same again
  EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, block), nullptr);
  EXPECT_EQ(CloseClipboard(), TRUE);
  // Emptied with no window: no owner, no text can be set.
  ASSERT_EQ(OpenClipboard(nullptr), TRUE);
  EXPECT_EQ(EmptyClipboard(), TRUE);
  EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, block), nullptr);
  EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, nullptr), nullptr);
  EXPECT_EQ(CloseClipboard(), TRUE);
  EXPECT_EQ(text_now(), "(none)");
  // Text only, and only in a live block.
  ASSERT_EQ(OpenClipboard(a), TRUE);
  ASSERT_EQ(EmptyClipboard(), TRUE);
  EXPECT_EQ(SetClipboardData(1, block), nullptr);
  EXPECT_EQ(GlobalFree(block), nullptr);
  EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, block), nullptr);
  EXPECT_EQ(CloseClipboard(), TRUE);
  // A window destroyed while it has it open lets it go.
  ASSERT_EQ(OpenClipboard(b), TRUE);
  DestroyWindow(b);
  EXPECT_EQ(OpenClipboard(a), TRUE);
  EXPECT_EQ(CloseClipboard(), TRUE);
  EXPECT_EQ(OpenClipboard(b), FALSE);  // not a window now
  EXPECT_EQ(sim_memory_blocks(), 0u);
}

TEST_F(Clipboard, TextFromAnotherProgramAndBrokenTextComeAsUtf8) {
  const HWND a = open_shown("a");
  sim_set_clipboard("from elsewhere \xE2\x82\xAC");
  ASSERT_EQ(OpenClipboard(a), TRUE);
  const HANDLE got = GetClipboardData(CF_UNICODETEXT);
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(std::u16string(static_cast<const char16_t*>(GlobalLock(got))),
            u"from elsewhere \u20AC");
  GlobalUnlock(got);
  EXPECT_EQ(CloseClipboard(), TRUE);
  const struct {
    const char* name;
    std::u16string units;
    bool terminated;
    const char* text;
  } cases[] = {
      {"a first half alone",
       u"a\xD83D"
       u"b",
       true,
       "a\xEF\xBF\xBD"
       "b"},
      {"a second half alone", u"\xDE00", true, "\xEF\xBF\xBD"},
      {"a first half last", u"z\xD83D", true, "z\xEF\xBF\xBD"},
      {"no NUL: to the block's end", u"open", false, "open"},
      {"up to the first NUL", std::u16string(u"cut\0here", 8), true, "cut"},
      {"empty", u"", true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(copy(a, c.units, c.terminated), TRUE);
    EXPECT_EQ(text_now(), c.text);
  }
  sim_set_clipboard(nullptr);
  EXPECT_EQ(text_now(), "(none)");
  ASSERT_EQ(OpenClipboard(a), TRUE);
  EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), nullptr);
  EXPECT_EQ(CloseClipboard(), TRUE);
  // Read back cut to fit, its whole length said.
  sim_set_clipboard("0123456789");
  char small[4] = "xyz";
  EXPECT_EQ(sim_clipboard(small, sizeof small), 10);
  EXPECT_STREQ(small, "012");
}

TEST_F(Clipboard, GlobalBlocksAreMovableOfASizeThereIsMemoryFor) {
  EXPECT_EQ(GlobalAlloc(0, 8), nullptr);  // fixed blocks are not modelled
  EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, 0), nullptr);
  EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, SIZE_MAX), nullptr);
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 3);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(GlobalSize(block), 3u);
  EXPECT_EQ(GlobalUnlock(block), FALSE);  // not locked
  void* first = GlobalLock(block);
  EXPECT_NE(first, nullptr);
  EXPECT_EQ(GlobalLock(block), first);
  EXPECT_EQ(GlobalUnlock(block), TRUE);  // still locked once
  EXPECT_EQ(GlobalUnlock(block), FALSE);
  EXPECT_EQ(GlobalFree(block), nullptr);
  EXPECT_EQ(GlobalFree(block), block);  // gone
  EXPECT_EQ(GlobalLock(block), nullptr);
  EXPECT_EQ(GlobalSize(block), 0u);
  EXPECT_EQ(GlobalLock(nullptr), nullptr);
  EXPECT_EQ(sim_memory_blocks(), 0u);
}

}  // namespace
