// The cursor's display counter.
#pragma once

namespace model {

int cursor_count();
void forget_cursor();

}  // namespace model
