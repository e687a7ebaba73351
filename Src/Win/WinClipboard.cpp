// The system's clipboard: CF_UNICODETEXT in a global memory block, from and
// to UTF-8.
#include "WinClipboard.h"

#include "Alloc.h"
#include "Say.h"
#include "Win.h"
#include "WinText.h"

namespace {

char* pasted = nullptr;  // the text the last read gave, the back end's own

// The next code point of valid UTF-8 at *s, moving *s past it; -1 for a
// malformed or overlong sequence, an encoded surrogate or a value beyond
// U+10FFFF.
int32_t next_code_point(const unsigned char** s) {
  const unsigned char* p = *s;
  const unsigned char lead = *p++;
  int32_t c = 0;
  int more = 0;
  if (lead < 0x80) {
    c = lead;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    c = lead & 0x1F, more = 1;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    c = lead & 0x0F, more = 2;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    c = lead & 0x07, more = 3;
  } else {
    return -1;
  }
  for (int i = 0; i < more; i++, p++) {
    if ((*p & 0xC0) != 0x80) return -1;
    c = c << 6 | (*p & 0x3F);
  }
  const int32_t least[] = {0, 0x80, 0x800, 0x10000};
  if (c < least[more] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return -1;
  *s = p;
  return c;
}

// The UTF-16 units of valid UTF-8 text into units (when not null), and
// their count; -1 for text that is no valid UTF-8.
int64_t utf16_of(const char* text, uint16_t* units) {
  int64_t count = 0;
  for (auto* s = reinterpret_cast<const unsigned char*>(text); *s != 0;) {
    const int32_t c = next_code_point(&s);
    if (c < 0) return -1;
    if (c < 0x10000) {
      if (units != nullptr) units[count] = static_cast<uint16_t>(c);
      count++;
    } else {
      if (units != nullptr) {
        units[count] = static_cast<uint16_t>(0xD800 | ((c - 0x10000) >> 10));
        units[count + 1] = static_cast<uint16_t>(0xDC00 | ((c - 0x10000) & 0x3FF));
      }
      count += 2;
    }
  }
  return count;
}

// A block of the text as NUL-terminated UTF-16; null when it is no valid
// UTF-8 or memory ran out.
HGLOBAL block_of(const char* text) {
  const int64_t count = utf16_of(text, nullptr);
  if (count < 0) return nullptr;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<SIZE_T>(count + 1) * 2);
  if (block == nullptr) return nullptr;
  auto* units = static_cast<uint16_t*>(GlobalLock(block));
  if (units == nullptr) {
    GlobalFree(block);
    return nullptr;
  }
  utf16_of(text, units);
  units[count] = 0;
  GlobalUnlock(block);
  return block;
}

}  // namespace

extern "C" {

int32_t* ddraw_set_clipboard(const char* text) {
  static int32_t result;
  result = -1;
  const HWND owner = ddraw_any_window();
  if (owner == nullptr) return &result;
  HGLOBAL block = block_of(text);
  if (block == nullptr) return &result;
  if (OpenClipboard(owner)) {
    // The block is the clipboard's once it is set.
    if (EmptyClipboard() && SetClipboardData(CF_UNICODETEXT, block) != nullptr) {
      block = nullptr;
      result = 0;
    }
    CloseClipboard();
  }
  if (block != nullptr) GlobalFree(block);
  return &result;
}

const char* ddraw_clipboard(void) {
  ddraw_restart_clipboard();
  if (!OpenClipboard(ddraw_any_window())) return nullptr;
  if (HANDLE block = GetClipboardData(CF_UNICODETEXT)) {
    // The block's size bounds the text, whether or not a NUL ends it.
    const size_t most = GlobalSize(block) / 2;
    if (const auto* units = static_cast<const uint16_t*>(GlobalLock(block))) {
      size_t count = 0;
      while (count < most && units[count] != 0) count++;
      pasted = ddraw_utf8_of(units, count, "the clipboard's text");
      GlobalUnlock(block);
    }
  }
  CloseClipboard();
  return pasted;
}

void ddraw_restart_clipboard(void) {
  if (pasted != nullptr) __wr_free(pasted, "the clipboard's text");
  pasted = nullptr;
}

}  // extern "C"
