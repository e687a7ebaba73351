// DPI awareness: what the process declared of the screen's density, the
// dots per inch its windows see, and a change of density.
#pragma once

#include <stdint.h>

namespace model {

// The dots per inch GetDeviceCaps gives: 96 for a process that declared no
// awareness (the system scales its windows as bitmaps), the density when
// the process declared itself aware of it (for system awareness, the
// density as it was when it declared).
uint32_t seen_dpi();
// The name of the call that declared the process's awareness, null while
// none has.
const char* dpi_awareness_call();
// The screen's density becomes dpi (0 for 96): where it changed and the
// process is aware of each screen's own density, every top-level window
// hears WM_DPICHANGED at once, with its outer rectangle scaled about its
// top-left corner as the suggestion.
void change_dpi(uint32_t dpi);
void forget_dpi_awareness();

}  // namespace model
