#include "Lock.h"

#include <atomic>
#include <mutex>

namespace {

// A thread is known by the address of its own copy of this: unique among
// the threads that live, and fixed from before the program's first call.
thread_local const char thread_mark = 0;

// Made at the first call, whenever that comes: a program's static
// constructors may call the library before this file's would have run.
std::mutex& library_mutex() {
  static std::mutex mutex;
  return mutex;
}

// The thread that holds the mutex, or null: each thread compares it only
// with itself, which it alone writes there.
std::atomic<const void*> holder{nullptr};
uint32_t holder_takings = 0;  // read and written by the holder alone

// Under the lock.
uint32_t displays = 0;
const void* displays_thread = nullptr;

bool held_here() { return holder.load(std::memory_order_relaxed) == &thread_mark; }

}  // namespace

extern "C" {

void __wr_lock(void) {
  if (!held_here()) {
    library_mutex().lock();
    holder.store(&thread_mark, std::memory_order_relaxed);
  }
  holder_takings++;
}

void __wr_unlock(void) {
  if (--holder_takings > 0) return;
  holder.store(nullptr, std::memory_order_relaxed);
  library_mutex().unlock();
}

uint32_t __wr_unlock_all(void) {
  if (!held_here()) return 0;
  const uint32_t takings = holder_takings;
  holder_takings = 1;
  __wr_unlock();
  return takings;
}

void __wr_relock(uint32_t takings) {
  if (takings == 0) return;
  __wr_lock();
  holder_takings = takings;
}

int __wr_on_displays_thread(void) { return displays == 0 || displays_thread == &thread_mark; }

void __wr_display_made(void) {
  if (displays++ == 0) displays_thread = &thread_mark;
}

void __wr_display_freed(void) {
  if (--displays == 0) displays_thread = nullptr;
}

}  // extern "C"
