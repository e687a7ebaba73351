// The cursor: its display counter and its shape. It shows while the counter
// is 0 or more and a shape is set (SetCursor with null hides it).
#pragma once

#include "platform.h"

namespace model {

int cursor_count();
HCURSOR cursor_shape();
// The system cursor's number of a cursor the model gave (32512 the arrow, ...); 0 for null.
int cursor_number(HCURSOR cursor);
// The pointer is over no window of ours: the desktop's arrow.
void desktop_cursor();
void forget_cursor();

}  // namespace model
