// The clipboard: its text, and the global memory blocks that carry it.
#pragma once

#include <stddef.h>

#include <string>

#include "platform.h"

namespace model {

// Another program puts the text on the clipboard (UTF-8; null empties it).
void put_clipboard_text(const char* utf8);
// The clipboard's text as UTF-8, and whether it holds any.
std::string clipboard_text(bool* has_text);
// The live global memory blocks.
size_t block_count();
// The window is gone: it neither holds the clipboard open nor owns it.
void clipboard_window_gone(HWND window);
void forget_clipboard();

}  // namespace model
