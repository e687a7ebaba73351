// The X windows of the host's windows, as the X server has them. Another
// client may destroy one (xdotool windowclose does), which SDL does not
// report; the server refuses every request made of it from then on.
#pragma once

#include <SDL_video.h>

namespace sdl {

// The window's X window is one of the host's from now on (nothing for a
// window of another driver).
void own_x11_window(SDL_Window* window);

// Destroys the window (SDL_DestroyWindow): its X window is the host's no
// more. Where another client destroyed it, the server's refusals of what SDL
// asks of it as it lets it go come back before this returns, quietly.
void destroy_window(SDL_Window* window);

// SDL read that the X window is destroyed (DestroyNotify, the last event
// of a window). SDL's id of the host's window it was, when another client
// destroyed it; 0 when the host did, or for none of the host's.
Uint32 x11_window_destroyed(unsigned long x11_window);

// Whether the resource is an X window of the host's.
bool x11_window_of_the_host(unsigned long resource);

// SDL is about to read, or has read, the last events of windows of the
// host's that another client destroyed. Reading their unmapping it asks
// things of them (of a fullscreen one much), some naming windows it took
// from replies the server refused.
void reading_destroyed_windows(bool reading);

// Whether a request the server refused for want of the resource (BadWindow,
// BadDrawable) is no fault: it named an X window of the host's (another
// client destroyed it; its DestroyNotify is read, or on its way), or SDL is
// reading a destroyed window's last events.
bool x11_refusal_expected(unsigned long resource);

}  // namespace sdl
