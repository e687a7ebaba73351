// The platform's wide text (UTF-16 units, whatever the width of the element
// that holds each) as the library's UTF-8 (WinText.cpp).
#pragma once

#include <stddef.h>
#include <stdint.h>

// UTF-8 of count UTF-16 units, unit(units, i) the i-th, in tracked memory
// that the comment names; a half of a pair without its other as U+FFFD.
// Null when memory ran out, or the text would pass 4 GiB.
char* ddraw_utf8_of_units(const void* units, size_t count,
                          uint32_t (*unit)(const void* units, size_t i), const char* comment);

template <typename Unit>
char* ddraw_utf8_of(const Unit* units, size_t count, const char* comment) {
  return ddraw_utf8_of_units(
      units, count,
      [](const void* all, size_t i) {
        return static_cast<uint32_t>(static_cast<const Unit*>(all)[i]) & 0xFFFF;
      },
      comment);
}
