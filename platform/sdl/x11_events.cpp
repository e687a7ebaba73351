#include "x11_events.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <algorithm>
#include <deque>
#include <vector>

#include "x11_windows.h"

namespace sdl {
namespace {

bool taken = false;
Uint32 gone_type = 0;
Display* display = nullptr;
// Events given to SDL at once: its walk of the queue at each key release
// takes at most about as many steps.
constexpr size_t batch = 64;
bool pumping = false;
// The event put after each batch, and whether SDL has read it in this pump.
XEvent batch_end{};
bool past_batch_end = false;

// SDL's events in the order of what they came from.
std::deque<SDL_Event>& made() {
  static auto* events = new std::deque<SDL_Event>;
  return *events;
}
// Those SDL made of what it read from the connection after a batch's end:
// newer than all that is still to be given back.
std::deque<SDL_Event>& newer() {
  static auto* events = new std::deque<SDL_Event>;
  return *events;
}

// SDL's filter, which sees each event as it is made, and each X event as
// SDL takes it from Xlib's queue (SDL_SYSWMEVENT): kept here, not in SDL's
// queue, which has room for only so many. The end of a window of the host's
// that another client destroyed, which SDL makes nothing of, is kept in its
// place as an event of its own. A drop's beginning goes to SDL's queue.
int keep(void*, SDL_Event* e) {
  std::deque<SDL_Event>& to = past_batch_end ? newer() : made();
  if (e->type == SDL_SYSWMEVENT) {
    const XEvent& x = e->syswm.msg->msg.x11.event;
    if (x.type == ClientMessage && x.xclient.message_type == batch_end.xclient.message_type) {
      past_batch_end = true;
    } else if (x.type == DestroyNotify) {
      if (const Uint32 id = x11_window_destroyed(x.xdestroywindow.window)) {
        SDL_Event gone{};
        gone.user.type = gone_type;
        gone.user.windowID = id;
        to.push_back(gone);
      }
    }
  } else if (e->type == SDL_DROPBEGIN) {
    // SDL sends a drop's files only once their beginning went into its own
    // queue: it goes there (the host flushes it as the files come), not here.
    return 1;
  } else {
    to.push_back(*e);
  }
  return 0;
}

// Adds all Xlib has to the events, once it has read what the connection holds.
void take_queue(std::vector<XEvent>& events) {
  XEventsQueued(display, QueuedAfterFlush);
  while (XEventsQueued(display, QueuedAlready) > 0) {
    XEvent& e = events.emplace_back();
    XNextEvent(display, &e);
    // Claimed, an extension's data outlives the next XNextEvent.
    if (e.type == GenericEvent) XGetEventData(display, &e.xcookie);
  }
}

// Puts events [from, to) back at the head of Xlib's queue, in their order.
void give_back(std::vector<XEvent>& events, size_t from, size_t to) {
  for (size_t i = to; i-- > from;) {
    XPutBackEvent(display, &events[i]);  // with a copy of claimed data
    if (events[i].type == GenericEvent && events[i].xcookie.data != nullptr) {
      XFreeEventData(display, &events[i].xcookie);
    }
  }
}

// Handles the events, oldest first; how many.
int handle_all(std::deque<SDL_Event>& events, void (*handle)(const SDL_Event&)) {
  int handled = 0;
  for (; !events.empty(); handled++) {
    const SDL_Event e = events.front();
    events.pop_front();
    handle(e);
  }
  return handled;
}

// Everything pending, through SDL; how many of SDL's events were handled.
int pump_in_batches(void (*handle)(const SDL_Event&)) {
  std::vector<XEvent> events;
  take_queue(events);
  // A flood: all the server has sent comes before the answer to a round
  // trip. Taken in whole, none of it is left for SDL to read past a batch's
  // end, which it would take before what is still to be given back.
  if (events.size() > batch) {
    XSync(display, False);
    take_queue(events);
  }
  reading_destroyed_windows(std::any_of(events.begin(), events.end(), [](const XEvent& e) {
    return e.type == DestroyNotify && x11_window_of_the_host(e.xdestroywindow.window);
  }));
  int handled = handle_all(made(), handle);  // made by SDL's calls since the last pump
  size_t next = 0;
  do {
    size_t end = std::min(next + batch, events.size());
    // A release and the press after it stay together: SDL reads them as a repeat.
    if (end < events.size() && events[end - 1].type == KeyRelease) end++;
    XPutBackEvent(display, &batch_end);
    give_back(events, next, end);
    // SDL goes on to read the connection: what it reads after the batch's
    // end waits until the rest is given.
    past_batch_end = false;
    SDL_PumpEvents();
    past_batch_end = false;
    handled += handle_all(made(), handle);
    next = end;
  } while (next < events.size());
  reading_destroyed_windows(false);
  handled += handle_all(newer(), handle);
  return handled + handle_all(made(), handle);
}

}  // namespace

void take_x11_events() {
  gone_type = SDL_RegisterEvents(1);
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  SDL_SetEventFilter(keep, nullptr);
  taken = true;
}

int take_x11_events_of(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return -1;
  }
  if (display == nullptr) {
    display = info.info.x11.display;
    batch_end.xclient.type = ClientMessage;
    batch_end.xclient.display = display;
    batch_end.xclient.window = info.info.x11.window;
    batch_end.xclient.message_type = XInternAtom(display, "TARN_BATCH_END", False);
    batch_end.xclient.format = 32;
  }
  return ConnectionNumber(display);
}

bool taking_x11_events() { return taken; }

Uint32 x11_window_gone_event() { return gone_type; }

bool pump_x11_events(bool wait, void (*handle)(const SDL_Event&)) {
  // From inside an event handled here: the rest of the pump is still to come.
  if (pumping) return true;
  if (display == nullptr) {
    SDL_PumpEvents();
    return handle_all(made(), handle) > 0 || !wait;
  }
  pumping = true;
  int handled = pump_in_batches(handle);
  while (wait && handled == 0) {
    // Xlib may have taken in events while SDL asked for replies: only with
    // none left does the connection tell that more have come.
    if (XEventsQueued(display, QueuedAfterFlush) == 0) {
      pollfd input{ConnectionNumber(display), POLLIN, 0};
      poll(&input, 1, -1);
    }
    handled = pump_in_batches(handle);
  }
  pumping = false;
  return true;
}

}  // namespace sdl
