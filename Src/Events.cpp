#include "Events.h"

#include <cstring>
#include <utility>

#include "Alloc.h"
#include "Debug.h"
#include "Live.h"
#include "Lock.h"

namespace {

// A ring of the newest WR_EVENT_QUEUE_SIZE events.
struct Queue {
  wrEvent events[WR_EVENT_QUEUE_SIZE];
  uint32_t first = 0;  // the oldest
  uint32_t count = 0;
  uint64_t dropped = 0;
};

Queue queue;
const char* given_path = nullptr;  // the path the last pop gave, valid until the next

wrEvent& at(uint32_t i) { return queue.events[(queue.first + i) % WR_EVENT_QUEUE_SIZE]; }

void free_path(const char* path) {
  if (path != nullptr) __wr_free(const_cast<char*>(path), "a dropped file's path");
}

}  // namespace

extern "C" {

void __wr_event_push(const wrEvent* event) {
  // The whole ring is written once, at the first event, so that a program's
  // memory stays as it is while the queue fills (most of all in a program
  // that never reads it).
  static bool touched = false;
  if (!touched) {
    memset(queue.events, 0, sizeof queue.events);
    touched = true;
  }
  if (queue.count == WR_EVENT_QUEUE_SIZE) {
    free_path(at(0).path);
    queue.first = (queue.first + 1) % WR_EVENT_QUEUE_SIZE;
    queue.count--;
    queue.dropped++;
  }
  at(queue.count) = *event;
  queue.count++;
}

int __wr_event_pop(wrEvent* event) {
  free_path(std::exchange(given_path, nullptr));
  if (queue.count == 0) return 0;
  *event = at(0);
  given_path = event->path;
  queue.first = (queue.first + 1) % WR_EVENT_QUEUE_SIZE;
  queue.count--;
  return 1;
}

void __wr_events_forget(const wrDisplay* d) {
  uint32_t kept = 0;
  for (uint32_t i = 0; i < queue.count; i++) {
    if (at(i).display != d) {
      at(kept++) = at(i);
    } else {
      free_path(at(i).path);
    }
  }
  queue.count = kept;
}

void __wr_events_restart(void) {
  for (uint32_t i = 0; i < queue.count; i++) free_path(at(i).path);
  free_path(std::exchange(given_path, nullptr));
  queue.first = 0;
  queue.count = 0;
  queue.dropped = 0;
}

int wrNextEvent(wrEvent* event) {
  const wr_locked lock;
  if (!WR_ON_DISPLAYS_THREAD()) return 0;
  if (!WR_ASSERT(event != NULL)) return 0;
  const wr_quiet_log quiet;  // polled once a frame
  return wrSay("event-next", event) == 0 ? wrSayValue() : 0;
}

int wrWaitEvent(wrEvent* event) {
  const wr_locked lock;
  if (!WR_ON_DISPLAYS_THREAD()) return 0;
  if (!WR_ASSERT(event != NULL)) return 0;
  const wr_quiet_log quiet;  // called once an event
  return wrSay("event-wait", event) == 0 ? wrSayValue() : 0;
}

uint64_t wrEventsDropped(void) {
  const wr_locked lock;
  return queue.dropped;
}

uint32_t wrMouse(const wrDisplay* d, int* x, int* y) {
  const wr_locked lock;
  const wr_quiet_log quiet;  // polled once a frame
  int at_x = -1, at_y = -1;
  // Refused as a display that is not live is, with its own line.
  const int said =
      WR_ON_DISPLAYS_THREAD() && WR_GIVEN_DISPLAY(d) ? wrSay("display-mouse", d, &at_x, &at_y) : -1;
  if (x != nullptr) *x = at_x;
  if (y != nullptr) *y = at_y;
  return said == 0 ? static_cast<uint32_t>(wrSayValue()) : 0;
}

}  // extern "C"
