// An X request that the server refuses, apart from the program's Xlib
// headers, whose macros (None, Bool, Status) the platform's would meet.
#pragma once

namespace tarn_test {

// Maps a window that does not exist on a connection of its own, and waits
// for the server's answer: a BadWindow error, which Xlib hands to the
// process's error handler. True when the call came back.
bool make_a_refused_request();

// Registers an exit handler that sends a message to a window that does not
// exist, on a connection of its own, and then closes the connection: the
// refusal is read as the connection closes. Registered before the first
// display opens, it runs after the host's own end.
void refuse_a_send_at_the_end();

}  // namespace tarn_test
