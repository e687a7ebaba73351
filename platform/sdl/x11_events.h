// The X connection's events, given to SDL a few at a time, and SDL's events
// kept by the host. Of each key release it reads, SDL's X11 driver asks
// whether a press of the same key follows by walking Xlib's whole event
// queue: a flood of n events read at once took n² steps. And SDL's own
// queue keeps 65,535 events: a flood lost what did not fit. So the host
// takes Xlib's queue in first and hands it back to SDL a batch at a time, in
// order, and takes each of SDL's events into a queue of its own as SDL
// makes it.
#pragma once

#include <SDL_events.h>
#include <SDL_video.h>

namespace sdl {

// From now on SDL's events, and the X connection's once a window names it,
// take this way. SDL makes them only on the thread that calls it.
void take_x11_events();

// The X connection is the window's (SDL's one for all its windows). Its
// descriptor, or -1 when the window is not of SDL's X11 driver.
int take_x11_events_of(SDL_Window* window);

// Whether they take this way.
bool taking_x11_events();

// The type of the event, in order among SDL's, that says another client
// destroyed the X window of the SDL window its user.windowID names: SDL
// reports nothing of it. 0 before they take this way.
Uint32 x11_window_gone_event();

// Every pending event, through SDL, handled in turn; with wait, first sleeps
// until there is one. False when wait would sleep for ever: no window has
// named the X connection yet.
bool pump_x11_events(bool wait, void (*handle)(const SDL_Event&));

}  // namespace sdl
