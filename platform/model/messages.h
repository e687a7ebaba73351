// The thread's one message queue, and delivery to window procedures.
#pragma once

#include "platform.h"

namespace model {

// Calls the window's procedure now and returns its result; 0, with no call,
// for a window that is not live.
LRESULT send(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
// Queues the message for PeekMessageA and PeekMessageW; dropped for a window that is not live.
void post(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
// Queues it before every message waiting: a posted message comes before
// input already queued (the model keeps both in one queue).
void post_first(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
void drop_messages(HWND window);
void forget_messages();
// The host reports printable text typed without Alt itself: TranslateMessage
// makes no printable WM_CHAR.
void take_text_from_host(bool reports_text);

}  // namespace model
