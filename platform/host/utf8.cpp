/*
 * Converts text between UTF-8 and UTF-16 by way of code points, replacing malformed input instead
 * of failing. code_points does the checking for utf16_of, which then only splits large values;
 * from_utf16 joins surrogates itself and passes each result to append, which checks nothing.
 */
#include "utf8.h"

namespace utf8 {

std::vector<uint32_t> code_points(const char* text) {
  constexpr uint32_t replacement = 0xFFFD;
  // The least code point of each length, so that overlong forms are caught.
  constexpr uint32_t least[] = {0, 0x80, 0x800, 0x10000};
  std::vector<uint32_t> points;
  if (text == nullptr) return points;
  const auto* s = reinterpret_cast<const unsigned char*>(text);
  while (*s != 0) {
    const unsigned char lead = *s++;
    // How many continuation bytes follow the lead.
    const int more = lead < 0x80                   ? 0
                     : lead >= 0xC0 && lead < 0xE0 ? 1
                     : lead >= 0xE0 && lead < 0xF0 ? 2
                     : lead >= 0xF0 && lead < 0xF8 ? 3
                                                   : -1;
    // A stray continuation byte or a lead from 0xF8 up uses up one byte.
    if (more < 0) {
      points.push_back(replacement);
      continue;
    }
    // The mask keeps the lead's payload: 0x1F, 0x0F or 0x07 for one, two or three more bytes.
    uint32_t point = more == 0 ? lead : lead & (0x3Fu >> more);
    int i = 0;
    // The closing NUL is no continuation byte, so a cut sequence cannot run past the end.
    for (; i < more && (s[i] & 0xC0) == 0x80; i++) point = point << 6 | (s[i] & 0x3Fu);
    if (i < more) {  // cut short: the bytes read so far are one malformed sequence
      // The byte that broke the sequence is left to be read as the next lead.
      s += i;
      points.push_back(replacement);
      continue;
    }
    s += more;
    // C0 80 decodes to 0, below 0x80, so it is refused as overlong.
    const bool valid =
        point >= least[more] && point <= 0x10FFFF && (point < 0xD800 || point > 0xDFFF);
    points.push_back(valid ? point : replacement);
  }
  return points;
}

void append(std::string& text, uint32_t point) {
  const auto byte = [&text](uint32_t bits) { text += static_cast<char>(bits); };
  if (point < 0x80) {
    byte(point);
    return;
  }
  if (point < 0x800) {
    byte(0xC0 | point >> 6);
  } else if (point < 0x10000) {
    byte(0xE0 | point >> 12);
    byte(0x80 | (point >> 6 & 0x3F));
  } else {
    byte(0xF0 | point >> 18);
    byte(0x80 | (point >> 12 & 0x3F));
    byte(0x80 | (point >> 6 & 0x3F));
  }
  byte(0x80 | (point & 0x3F));
}

std::u16string utf16_of(const char* text) {
  std::u16string units;
  for (const uint32_t c : code_points(text)) {
    if (c < 0x10000) {
      units.push_back(static_cast<char16_t>(c));
    } else {
      // U+1F600 less 0x10000 is 0xF600, giving D83D and DE00.
      units.push_back(static_cast<char16_t>(0xD800 | ((c - 0x10000) >> 10)));
      units.push_back(static_cast<char16_t>(0xDC00 | ((c - 0x10000) & 0x3FF)));
    }
  }
  return units;
}

std::string from_utf16(const std::u16string& units) {
  std::string text;
  for (size_t i = 0; i < units.size(); i++) {
    uint32_t c = units[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
        units[i + 1] <= 0xDFFF) {
      // The increment skips the low half, already used here.
      c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    append(text, c);
  }
  return text;
}

}  // namespace utf8
