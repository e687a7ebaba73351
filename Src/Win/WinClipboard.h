// The back end's part of the system's clipboard: its text to and from UTF-8
// (WinClipboard.cpp).
#pragma once

#include <stdint.h>

extern "C" {

// Puts the UTF-8 text on the clipboard as CF_UNICODETEXT, owned by a live
// display's window (the platform wants a window as its owner): 0, or -1
// when no display has a window, the text is no valid UTF-8, memory ran out
// or the platform refused.
int32_t* ddraw_set_clipboard(const char* text);
// The clipboard's text as UTF-8, in memory of the back end's that lives until
// the next call (each half of a UTF-16 pair without its other as U+FFFD);
// null when it holds no text or cannot be read.
const char* ddraw_clipboard(void);
// Lets go of the text the last call gave.
void ddraw_restart_clipboard(void);

}  // extern "C"
