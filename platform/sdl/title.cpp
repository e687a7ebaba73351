#include "title.h"

#include <cstring>

#include "utf8.h"

namespace sdl {

std::string shown_title(const char* title) {
  if (title == nullptr) return {};
  // Each byte read gives at least one byte shown, so nothing past the limit
  // can be shown but the rest of a character that starts before it.
  const std::string head(title, strnlen(title, max_title_bytes + 3));
  std::string shown;
  for (const uint32_t point : utf8::code_points(head.c_str())) {
    const size_t before = shown.size();
    utf8::append(shown, point);
    if (shown.size() > max_title_bytes) {
      shown.resize(before);
      break;
    }
  }
  return shown;
}

}  // namespace sdl
