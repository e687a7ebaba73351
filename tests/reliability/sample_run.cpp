/*
 * Runs the sample's WinMain in a child process under one chosen fault, and turns what the child
 * reports into a SampleRun. The child writes lines of text led by a keyword; after it ends, the
 * parent splits them up again and adds the exit status and the debug log. Platform state crosses
 * as nine numbers, so serialise and parse must keep the same field order. A run without a fault
 * also lists the platform calls and allocations it made.
 */
#include "sample_run.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "alloc_fault.h"
#include "child.h"
#include "log.h"
#include "platform.h"

namespace tarn_test {

const std::vector<sim_mode> sample_modes = {
    {640, 480, 32}, {320, 240, 16}, {320, 240, 32}, {640, 480, 16}, {800, 600, 32}};

namespace {

constexpr uint64_t most_frames = 400;

std::string serialise(const PlatformState& s) {
  std::ostringstream out;
  out << s.census.windows << ' ' << s.census.objects << ' ' << s.census.surfaces << ' '
      << s.census.clippers << ' ' << s.census.exclusive << ' ' << s.cursor << ' ' << s.mode.width
      << ' ' << s.mode.height << ' ' << s.mode.bits;
  return out.str();
}

PlatformState parse(std::istream& in) {
  PlatformState s;
  in >> s.census.windows >> s.census.objects >> s.census.surfaces >> s.census.clippers >>
      s.census.exclusive >> s.cursor >> s.mode.width >> s.mode.height >> s.mode.bits;
  return s;
}

// Registered before the platform starts, so it runs after the platform's own
// process end.
void report_after_end() { report_line("end " + serialise(platform_state())); }

// Frame 400 still passes and frame 401 ends the child with status 4. _Exit skips the atexit
// handlers, so no "end" line follows and has_states stays false in the parent.
void stop_runaway(HWND, const uint32_t*, int, int, void*) {
  if (sim_frames() <= most_frames) return;
  report_line("runaway");
  std::_Exit(4);
}

// Two Escapes are scheduled: with escape_after 30 they come at 30 and 50.
int sample_child(const SampleFault& fault, uint32_t escape_after) {
  std::atexit(report_after_end);
  sim_reset();
  sim_set_modes(sample_modes.data(), sample_modes.size());
  sim_key(VK_ESCAPE, 0, escape_after);
  sim_key(VK_ESCAPE, 0, escape_after + 20);
  sim_set_present_hook(stop_runaway, nullptr);
  HINSTANCE instance = GetModuleHandleA(nullptr);
  // Taken just before WinMain so that allocations can be placed relative to the sample's start: 12
  // calls here and 15 at an allocation are reported as 3.
  const uint64_t calls_before = sim_call_count();
  switch (fault.kind) {
    case SampleFault::none:
      sim_record_calls(1);
      record_allocations(true);
      break;
    case SampleFault::platform_call: sim_fail_call(fault.k, fault.result); break;
    case SampleFault::allocation: fail_allocation(static_cast<int>(fault.k)); break;
  }
  // WinMain takes a non-const char pointer, so it gets a writable array, not a string literal.
  char command_line[] = "";
  const int status = WinMain(instance, nullptr, command_line, SW_SHOW);
  sim_set_present_hook(nullptr, nullptr);
  // State as WinMain leaves it, before process end has released anything; the "end" line shows
  // what remains afterwards.
  report_line("return " + serialise(platform_state()));
  if (fault.kind == SampleFault::none) {
    for (uint64_t n = 1; sim_recorded_call(n) != nullptr; n++) {
      report_line(std::string("call ") + sim_recorded_call(n));
    }
    for (const TrackedAllocation& a : recorded_allocations()) {
      report_line("allocation " + std::to_string(a.platform_calls - calls_before) + " " +
                  a.comment);
    }
  }
  return status;
}

}  // namespace

bool PlatformState::operator==(const PlatformState& o) const {
  return census.windows == o.census.windows && census.objects == o.census.objects &&
         census.surfaces == o.census.surfaces && census.clippers == o.census.clippers &&
         census.exclusive == o.census.exclusive && cursor == o.cursor &&
         mode.width == o.mode.width && mode.height == o.mode.height && mode.bits == o.mode.bits;
}

std::string describe(const PlatformState& s) {
  std::ostringstream out;
  out << s.census.windows << " windows, " << s.census.objects << " objects, " << s.census.surfaces
      << " surfaces, " << s.census.clippers << " clippers, "
      << (s.census.exclusive ? "exclusive" : "not exclusive") << ", cursor " << s.cursor
      << ", mode " << s.mode.width << "x" << s.mode.height << "x" << s.mode.bits;
  return out.str();
}

PlatformState platform_state() {
  return PlatformState{sim_take_census(), sim_cursor_count(), sim_current_mode()};
}

SampleRun run_sample(const std::string& dir, const SampleFault& fault, uint32_t escape_after) {
  const ChildEnd end = run_in_child(dir, [&] { return sample_child(fault, escape_after); });
  SampleRun run;
  run.exited = end.exited;
  run.status = end.status;
  run.report = end.report;
  run.log = log_messages(dir + "/debug.txt");
  std::istringstream lines(end.report);
  bool returned = false, ended = false;
  // Lines with other keywords, such as "runaway", are skipped; that case shows in the status.
  for (std::string line; std::getline(lines, line);) {
    std::istringstream in(line);
    std::string word;
    in >> word;
    if (word == "return") {
      run.at_return = parse(in);
      returned = true;
    } else if (word == "end") {
      run.at_end = parse(in);
      ended = true;
    } else if (word == "call") {
      in >> word;
      run.calls.push_back(word);
    } else if (word == "allocation") {
      uint64_t calls = 0;
      in >> calls;
      // The comment may hold spaces, so it is the whole rest of the line, less the separating
      // blank.
      std::string comment;
      std::getline(in >> std::ws, comment);
      run.allocations.emplace_back(comment, calls);
    }
  }
  // A child that stopped early lacks at least one of the two states, so at_return and at_end count
  // only when this is true.
  run.has_states = returned && ended;
  return run;
}

}  // namespace tarn_test
