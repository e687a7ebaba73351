// UTF-8, as the hosts read typed text and titles and hand titles on.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

namespace utf8 {

// The code points of UTF-8 text, each malformed or overlong sequence, or
// encoded surrogate, as one U+FFFD; none for null.
std::vector<uint32_t> code_points(const char* text);
// The UTF-8 bytes of a valid code point appended to text.
void append(std::string& text, uint32_t point);

}  // namespace utf8
