#include "Live.h"

#include <cstddef>

#include "Alloc.h"

namespace {

struct Entry {
  uintptr_t record;  // 0 for a free slot
  wr_live_kind kind;
};

// A program with a few dozen displays and frames lives in this table and
// allocates nothing for it, so its allocation log is the same as without the
// checks; more go to a bigger table from the tracked allocator.
constexpr uint32_t first_capacity = 64;
// The largest table whose byte count the tracked allocator can take.
constexpr uint32_t most_capacity = uint32_t{1} << 27;
Entry first_table[first_capacity];

Entry* table = first_table;
uint32_t capacity = first_capacity;  // a power of two
uint32_t count = 0;

uint32_t slot_of(uintptr_t record) {
  // Records are at least 16-byte aligned: the low bits say little.
  const uint64_t mixed = (static_cast<uint64_t>(record) >> 4) * 0x9E3779B97F4A7C15ull;
  return static_cast<uint32_t>(mixed >> 32) & (capacity - 1);
}

uint32_t next(uint32_t slot) { return (slot + 1) & (capacity - 1); }

// The slot of the record, or of the free slot where it would go.
uint32_t find(uintptr_t record) {
  uint32_t slot = slot_of(record);
  while (table[slot].record != 0 && table[slot].record != record) slot = next(slot);
  return slot;
}

void put(const Entry& entry) { table[find(entry.record)] = entry; }

// Moves every record into a table of the new capacity; false when memory ran out.
bool resize(uint32_t new_capacity) {
  Entry* fresh = first_table;
  if (new_capacity > most_capacity) return false;
  if (new_capacity > first_capacity) {
    const uint32_t bytes = new_capacity * static_cast<uint32_t>(sizeof(Entry));
    fresh = static_cast<Entry*>(__wr_alloc(bytes, "a table of live records"));
    if (fresh == nullptr) return false;
  }
  Entry* const old = table;
  const uint32_t old_capacity = capacity;
  table = fresh;
  capacity = new_capacity;
  if (fresh == first_table) {
    for (Entry& e : first_table) e = Entry{};
  }
  for (uint32_t i = 0; i < old_capacity; i++) {
    if (old[i].record != 0) put(old[i]);
  }
  if (old != first_table) __wr_free(old, "a table of live records");
  return true;
}

}  // namespace

extern "C" {

int __wr_live_add(const void* record, wr_live_kind kind) {
  const auto key = reinterpret_cast<uintptr_t>(record);
  if (key == 0) return 1;
  // At most three quarters full, so that a probe ends soon.
  if ((count + 1) * 4 > capacity * 3 && !resize(capacity * 2)) return 1;
  const uint32_t slot = find(key);
  if (table[slot].record == 0) count++;
  table[slot] = Entry{key, kind};
  return 0;
}

void __wr_live_remove(const void* record) {
  const auto key = reinterpret_cast<uintptr_t>(record);
  if (key == 0) return;
  uint32_t hole = find(key);
  if (table[hole].record == 0) return;
  table[hole] = Entry{};
  count--;
  // Linear probing: move back every record of the run after the hole that
  // would no longer be found past it.
  for (uint32_t slot = next(hole); table[slot].record != 0; slot = next(slot)) {
    const uint32_t home = slot_of(table[slot].record);
    const bool still_found = ((slot - home) & (capacity - 1)) < ((slot - hole) & (capacity - 1));
    if (still_found) continue;
    table[hole] = table[slot];
    table[slot] = Entry{};
    hole = slot;
  }
  // A table much bigger than needed is given back, half at a time.
  if (capacity > first_capacity && count * 8 < capacity) resize(capacity / 2);
}

int __wr_live_is(const void* record, wr_live_kind kind) {
  const auto key = reinterpret_cast<uintptr_t>(record);
  if (key == 0) return 0;
  const Entry& e = table[find(key)];
  return e.record == key && e.kind == kind;
}

int __wr_is_live_display(const void* d) { return __wr_live_is(d, WR_LIVE_DISPLAY); }

int __wr_is_live_frame(const void* f) { return __wr_live_is(f, WR_LIVE_FRAME); }

}  // extern "C"
