/*
 * Counts platform calls, in total and per operation, and decides which of them must fail. Each
 * call comes through enter, which updates the counters, records the operation if asked, then looks
 * for due faults. The test-control functions plant faults and read the counters. All of them share
 * one state behind one mutex, which has to be held whenever that state is touched.
 */
#include "model/calls.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <vector>

#include "model/lifetime.h"

namespace model {
namespace {

struct NamedFault {
  Op op;
  uint64_t calls_left;  // calls of op until the failing one, that one included
  intptr_t result;
};

struct CallFault {
  uint64_t call;  // the failing call's number, counted from the reset
  intptr_t result;
};

struct Calls {
  uint64_t total = 0;
  std::array<uint64_t, static_cast<size_t>(Op::count)> of{};
  std::vector<NamedFault> named;
  std::vector<CallFault> numbered;
  bool recording = false;
  std::vector<Op> recorded;
};

// Allocated once and never destroyed, so a thread still making calls during exit finds it intact.
// The caller holds calls_mutex.
Calls& calls() {
  static Calls* state = new Calls;
  return *state;
}

// The clock's calls come from any thread of a program, as the platform's
// do: the counters take them one at a time.
std::mutex& calls_mutex() {
  static auto* mutex = new std::mutex;
  return *mutex;
}

std::optional<Op> op_named(std::string_view name) {
  const auto found = std::find(std::begin(operation_names), std::end(operation_names), name);
  if (found == std::end(operation_names)) return std::nullopt;
  // The position in the name table is the enumerator's value, which holds only while both lists
  // keep the same order.
  return static_cast<Op>(found - std::begin(operation_names));
}

}  // namespace

std::optional<intptr_t> enter(Op op) {
  // Stays ahead of the lock: the mutex is not recursive, so locking it again from under it would
  // deadlock.
  start();
  const std::lock_guard<std::mutex> hold(calls_mutex());
  Calls& c = calls();
  c.total++;
  c.of[static_cast<size_t>(op)]++;
  if (c.recording) c.recorded.push_back(op);
  // Every due fault is used up; the first one found gives the result.
  std::optional<intptr_t> result;
  for (auto f = c.numbered.begin(); f != c.numbered.end();) {
    if (f->call != c.total) {
      ++f;
      continue;
    }
    if (!result) result = f->result;
    f = c.numbered.erase(f);
  }
  for (auto f = c.named.begin(); f != c.named.end();) {
    // The countdown moves only on calls of the fault's own operation, as the first test
    // short-circuits. Set with nth 2, a fault lets one such call pass and fails the next.
    if (f->op != op || --f->calls_left > 0) {
      ++f;
      continue;
    }
    if (!result) result = f->result;
    f = c.named.erase(f);
  }
  return result;
}

bool fail(std::string_view operation, uint64_t nth, intptr_t result) {
  const std::optional<Op> op = op_named(operation);
  if (!op) return false;
  const std::lock_guard<std::mutex> hold(calls_mutex());
  calls().named.push_back({*op, nth, result});
  return true;
}

void fail_call(uint64_t k, intptr_t result) {
  const std::lock_guard<std::mutex> hold(calls_mutex());
  // Stored as an absolute number: after 10 calls, k = 3 fails call 13, whatever its operation.
  calls().numbered.push_back({calls().total + k, result});
}

uint64_t call_count() {
  const std::lock_guard<std::mutex> hold(calls_mutex());
  return calls().total;
}

std::optional<uint64_t> calls_of(std::string_view operation) {
  const std::optional<Op> op = op_named(operation);
  if (!op) return std::nullopt;
  const std::lock_guard<std::mutex> hold(calls_mutex());
  return calls().of[static_cast<size_t>(*op)];
}

void forget_calls() {
  const std::lock_guard<std::mutex> hold(calls_mutex());
  // Pending faults go together with the total, so no old call number can match the restarted
  // count.
  calls() = Calls{};
}

void record_calls(bool on) {
  const std::lock_guard<std::mutex> hold(calls_mutex());
  // Switching leaves the list alone; recording resumed later appends to it.
  calls().recording = on;
}

const char* operation_name(size_t i) {
  return i < static_cast<size_t>(Op::count) ? operation_names[i] : nullptr;
}

const char* recorded_call(uint64_t n) {
  const std::lock_guard<std::mutex> hold(calls_mutex());
  const std::vector<Op>& recorded = calls().recorded;
  if (n < 1 || n > recorded.size()) return nullptr;
  // The name is a string literal, so the pointer outlives both the lock and a reset.
  return operation_names[static_cast<size_t>(recorded[n - 1])];
}

}  // namespace model
