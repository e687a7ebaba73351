// Handles: windows and DirectDraw interfaces are ids in pointer form, given
// out by a counter per kind and never reused in the process, not even after a
// reset. The kind is in the low bits, so that a handle is never taken for one
// of another kind, and a released handle is still known as issued without a
// record of it. The records behind the handles live in tables keyed by them.
#pragma once

#include <stdint.h>

#include <unordered_map>
#include <utility>

namespace model {

enum class Kind : uintptr_t {
  window = 1,
  object,
  primary_surface,
  offscreen_surface,
  clipper,
  memory,
  drop,
  bitmap,
  icon
};

// A handle of the kind that was never given out before.
uintptr_t new_handle(Kind kind);
// Whether the value was given out as a handle of the kind, released since or not.
bool issued(const void* handle, Kind kind);

// The live records of one table, each under its handle: looking one up takes
// constant time, and a released one goes with all its memory.
template <typename Handle, typename Record>
struct Table {
  std::unordered_map<Handle, Record> records;

  // Adds the record under a new handle of the kind, and returns that handle.
  Handle add(Kind kind, Record record) {
    const Handle handle = reinterpret_cast<Handle>(new_handle(kind));
    records.emplace(handle, std::move(record));
    return handle;
  }
  // The live record, or null for a released or unknown handle.
  Record* find(Handle handle) {
    const auto found = records.find(handle);
    return found == records.end() ? nullptr : &found->second;
  }
};

}  // namespace model
