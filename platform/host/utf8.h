// UTF-8, as the hosts read typed text and titles and hand titles on, and
// as the model turns it to and from the platform's UTF-16.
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
// UTF-16 units of UTF-8 text (malformed sequences as code_points gives
// them), each code point beyond 16 bits a surrogate pair.
std::u16string utf16_of(const char* text);
// UTF-8 of UTF-16 units; a surrogate without its other half as U+FFFD.
std::string from_utf16(const std::u16string& units);

}  // namespace utf8
