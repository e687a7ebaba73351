#include "title.h"

#include <cstring>

#include "keys.h"

namespace sdl {
namespace {

// The UTF-8 form of a valid code point.
std::string utf8_of(uint32_t point) {
  if (point < 0x80) return std::string(1, static_cast<char>(point));
  std::string bytes;
  if (point < 0x800) {
    bytes += static_cast<char>(0xC0 | point >> 6);
  } else if (point < 0x10000) {
    bytes += static_cast<char>(0xE0 | point >> 12);
    bytes += static_cast<char>(0x80 | (point >> 6 & 0x3F));
  } else {
    bytes += static_cast<char>(0xF0 | point >> 18);
    bytes += static_cast<char>(0x80 | (point >> 12 & 0x3F));
    bytes += static_cast<char>(0x80 | (point >> 6 & 0x3F));
  }
  bytes += static_cast<char>(0x80 | (point & 0x3F));
  return bytes;
}

}  // namespace

std::string shown_title(const char* title) {
  if (title == nullptr) return {};
  // Each byte read gives at least one byte shown, so nothing past the limit
  // can be shown but the rest of a character that starts before it.
  const std::string head(title, strnlen(title, max_title_bytes + 3));
  std::string shown;
  for (const uint32_t point : code_points(head.c_str())) {
    const std::string bytes = utf8_of(point);
    if (shown.size() + bytes.size() > max_title_bytes) break;
    shown += bytes;
  }
  return shown;
}

}  // namespace sdl
