// An X request that the server refuses, apart from the program's Xlib
// headers, whose macros (None, Bool, Status) the platform's would meet.
#pragma once

namespace tarn_test {

// Maps a window that does not exist on a connection of its own, and waits
// for the server's answer: a BadWindow error, which Xlib hands to the
// process's error handler. True when the call came back.
bool make_a_refused_request();

}  // namespace tarn_test
