/*
 * Makes handles from a counter for each kind, and tells from a value alone whether it was given
 * out.
 */
#include "model/handles.h"

#include <array>

namespace model {
namespace {

constexpr unsigned kind_bits = 4;
constexpr uintptr_t kind_mask = (uintptr_t{1} << kind_bits) - 1;
static_assert(static_cast<uintptr_t>(Kind::icon) <= kind_mask, "every kind fits its bits");

// Handles given out per kind; never reset. 60 bits outlast any process.
std::array<uintptr_t, kind_mask + 1> given;

}  // namespace

uintptr_t new_handle(Kind kind) {
  const auto k = static_cast<uintptr_t>(kind);
  // The count sits above the kind bits: the third window handle is 3 << 4 | 1, which is 0x31.
  return ++given[k] << kind_bits | k;
}

bool issued(const void* handle, Kind kind) {
  const auto value = reinterpret_cast<uintptr_t>(handle);
  const auto k = static_cast<uintptr_t>(kind);
  const uintptr_t n = value >> kind_bits;
  return (value & kind_mask) == k && n >= 1 && n <= given[k];
}

}  // namespace model
