/*
 * Turns UTF-16 units, fetched one by one through a callback, into zero-terminated UTF-8 in a
 * single buffer sized beforehand for the worst case.
 */
#include "WinText.h"

#include "Alloc.h"
#include "Win.h"

char* ddraw_utf8_of_units(const void* units, size_t count,
                          uint32_t (*unit)(const void* units, size_t i), const char* comment) {
  // At most 3 bytes a unit: a pair of 2 units makes 4.
  if (count > (UINT32_MAX - 1) / 3) return nullptr;
  char* text = static_cast<char*>(__wr_alloc(static_cast<uint32_t>(count * 3 + 1), comment));
  if (text == nullptr) return nullptr;
  char* end = text;
  for (size_t i = 0; i < count;) {
    uint32_t c = unit(units, i++);
    if (c >= 0xD800 && c <= 0xDBFF && i < count && unit(units, i) >= 0xDC00 &&
        unit(units, i) <= 0xDFFF) {
      // Units 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600; the second i++ consumes
      // the low half.
      c = 0x10000 + ((c - 0xD800) << 10) + (unit(units, i++) - 0xDC00);
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    // The scan below needs a zero after the bytes written here.
    ddraw_put_utf8(c, end);
    while (*end != '\0') end++;
  }
  *end = '\0';
  return text;
}
