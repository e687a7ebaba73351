// A window's title as the real window shows it.
#pragma once

#include <stddef.h>

#include <string>

namespace sdl {

// The most bytes of a title the real window is given: far below what one
// request to an X server may carry (256 KiB on a server without big
// requests, 16 MiB with them). The server refuses a longer request.
inline constexpr size_t max_title_bytes = 4096;

// The title as valid UTF-8, what SDL and the display take: each malformed
// sequence as U+FFFD (as utf8::code_points reads it), cut after the last whole
// character that fits in max_title_bytes. Null is the empty title.
std::string shown_title(const char* title);

}  // namespace sdl
