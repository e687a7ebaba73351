// What every verb handler of the back end reads first: its display argument,
// and whether a display or frame is one to act on (null: no; not live: its
// assertion line, and no).
#pragma once

#include "Debug.h"
#include "Live.h"
#include "Say.h"

namespace handler_args {

inline wrDisplay* display_arg(wlist* args) {
  return static_cast<wrDisplay*>(__wr_arg_pointer(args, 0));
}

inline bool usable(const wrDisplay* d) {
  return d != nullptr && WR_ASSERT(__wr_is_live_display(d));
}

inline bool usable(const wrFrame* f) { return f != nullptr && WR_ASSERT(__wr_is_live_frame(f)); }

}  // namespace handler_args
