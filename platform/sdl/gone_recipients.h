// Built on SDL alone, where SDL's video driver is X11: a send that the X
// server refuses because the window it names is gone is no fault.
#pragma once

namespace sdl {

// SDL wakes its own wait for events with a message sent, on a second X
// connection, to the window it waits on. When the program closes that window
// meanwhile, the server may take the window's destruction first and refuse
// the send (BadWindow). SDL reads the refusal only as it ends, closing that
// connection after putting back the error handler it found: Xlib's own, which
// would end the process with status 1 after the program's own end. From now
// on such a refusal is ignored and every other error goes to the handler in
// place before. Called before SDL starts, so that the handler SDL finds and
// puts back is this one; a system without Xlib changes nothing. Xlib is loaded
// at run time (SDL loads the same library), so the build needs none.
void ignore_sends_to_gone_windows();

}  // namespace sdl
