// Every failure point of a real run of the sample, made to fail in turn, each
// run in a process of its own: each platform call (failing with a result the
// real call can return) and each tracked allocation. Per run: the exit status,
// the error lines in the log, what is left on the platform when WinMain
// returns, and that the platform's process end leaves nothing (the leak
// checker, in the sanitizer build, ends a leaking child with its own status).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "failures.h"
#include "log.h"
#include "platform.h"
#include "sample_run.h"

// The sample frees nothing when its start fails (its display record stays
// with it); only that record is the leak checker's to ignore.
extern "C" const char* __lsan_default_suppressions() { return "leak:wrNewDisplay\n"; }
// A sanitizer's report ends a child with a status of its own, never the
// sample's 1.
extern "C" const char* __asan_default_options() { return "exitcode=23"; }

namespace {

using tarn_test::PlatformState;
using tarn_test::SampleFault;
using tarn_test::SampleRun;

constexpr uint32_t escape_after = 4;  // presented frames

const PlatformState clean = {{0, 0, 0, 0, 0}, 0, {640, 480, 32}};

// Where a call or an allocation of the run belongs.
enum class Phase { display, fullscreen, running, teardown };

// What a failure is to leave.
struct Expected {
  int status = 0;
  PlatformState at_return = clean;
  // Lines the log holds in this order; none given: no back-end error is set.
  std::vector<std::string> lines;
};

std::vector<std::string> code_first(const std::string& text, int code = 200) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%X", code);
  return {std::string("(__wr_error) setting error to ") + hex,
          "(__wr_text) setting error text to `" + text + "'"};
}

std::vector<std::string> text_first(const std::string& text, int code = 200) {
  std::vector<std::string> lines = code_first(text, code);
  std::swap(lines[0], lines[1]);
  return lines;
}

const std::vector<std::string> no_memory = text_first("Out of memory, or a size too large", 300);

// The creation of the display failed: the sample learns it and ends with 1.
std::vector<std::string> display_failed(const std::vector<std::string>& error, int code) {
  return tarn_test::join({error,
                          {"LEAVING: wrNewDisplay ----------------------------------------------",
                           "wrError called, returning " + std::to_string(code)}});
}

// A failed switch shows only in the log: the handler clears the error.
std::vector<std::string> switch_failed(const std::vector<std::string>& error) {
  return tarn_test::join({error, code_first("(null)", 0)});
}

bool holds_in_order(const std::vector<std::string>& log, const std::vector<std::string>& lines) {
  auto at = log.begin();
  for (const std::string& line : lines) {
    at = std::find(at, log.end(), line);
    if (at == log.end()) return false;
    ++at;
  }
  return true;
}

bool sets_a_backend_error(const std::vector<std::string>& log) {
  return std::find(log.begin(), log.end(), "(__wr_error) setting error to 0xC8") != log.end();
}

const SampleRun& clean_run() {
  static const SampleRun run = tarn_test::run_sample("clean", SampleFault{}, escape_after);
  return run;
}

// The phases of the clean run's calls, by the calls that end or begin them
// (numbered from 1): the display's set-up ends with its GetPixelFormat, the
// switch's with its ShowCursor, and the teardown begins with the first
// clipper Release.
struct Phases {
  size_t display_end = 0, fullscreen_end = 0, teardown_begin = 0;

  explicit Phases(const std::vector<std::string>& calls) {
    const auto nth = [&](const char* op, int n) {
      size_t seen = 0;
      for (size_t i = 0; i < calls.size(); i++) {
        if (calls[i] == op && ++seen == static_cast<size_t>(n)) return i + 1;
      }
      return size_t{0};
    };
    display_end = nth("IDirectDrawSurface::GetPixelFormat", 1);
    fullscreen_end = nth("ShowCursor", 1);
    teardown_begin = nth("IDirectDrawClipper::Release", 1);
  }

  Phase of_call(size_t k) const {
    if (k <= display_end) return Phase::display;
    if (k <= fullscreen_end) return Phase::fullscreen;
    if (k < teardown_begin) return Phase::running;
    return Phase::teardown;
  }
  size_t first_call(Phase p) const {
    switch (p) {
      case Phase::display: return 1;
      case Phase::fullscreen: return display_end + 1;
      case Phase::running: return fullscreen_end + 1;
      default: return teardown_begin;
    }
  }
};

// The steps of a set-up whose failure stops it, with their error texts.
struct Step {
  const char* op;
  int nth;  // the nth call of op in the phase
  std::vector<std::string> error;
};

const std::vector<Step> display_steps = {
    {"RegisterClassExW", 1, text_first("Cannot register new class")},
    {"CreateWindowExA", 1, code_first("Cannot create window")},
    {"DirectDrawCreate", 1, text_first("Cannot create IDirectDraw object")},
    {"IDirectDraw::SetCooperativeLevel", 1, code_first("Cannot set cooperative level")},
    {"IDirectDraw::CreateSurface", 1, code_first("Cannot create surface")},
    {"IDirectDraw::CreateClipper", 1, code_first("Cannot create clipper")},
    {"IDirectDrawClipper::SetHWnd", 1, code_first("Cannot attach clipper to window")},
    {"IDirectDrawSurface::SetClipper", 1, code_first("Cannot attach clipper to surface")},
    {"IDirectDraw::CreateSurface", 2, code_first("Cannot create offscreen surface")},
    {"IDirectDrawSurface::GetPixelFormat", 1, code_first("Cannot query back surface pixel format")},
};

const std::vector<Step> fullscreen_steps = {
    {"CreateWindowExA", 1, code_first("Cannot create a fullscreen window")},
    {"DirectDrawCreate", 1, text_first("Cannot create IDirectDraw object")},
    {"IDirectDraw::SetCooperativeLevel", 1,
     code_first("Cannot set exclusive, fullscreen cooperative level")},
    {"IDirectDraw::EnumDisplayModes", 1, text_first("Cannot list available video modes (enum_f)")},
    {"IDirectDraw::SetDisplayMode", 1, code_first("Cannot set display mode")},
    {"IDirectDraw::CreateSurface", 1, code_first("Cannot create surface")},
    {"IDirectDraw::CreateClipper", 1, code_first("Cannot create clipper")},
    {"IDirectDrawClipper::SetHWnd", 1, code_first("Cannot attach clipper to window")},
    {"IDirectDrawSurface::SetClipper", 1, code_first("Cannot attach clipper to surface")},
    {"IDirectDraw::CreateSurface", 2,
     tarn_test::join({code_first("Cannot create offscreen surface"), {"error DDERR_OUTOFMEMORY"}})},
    {"IDirectDrawSurface::GetPixelFormat", 1, code_first("Cannot query back surface pixel format")},
};

// What the set-up made before its failing step: nothing of it is undone
// until the display is freed (the sample frees nothing when its display
// cannot be made).
PlatformState made_before(const std::vector<std::string>& calls, size_t from, size_t k,
                          bool fullscreen) {
  const auto made = [&](const char* op) {
    return static_cast<size_t>(std::count(calls.begin() + static_cast<std::ptrdiff_t>(from - 1),
                                          calls.begin() + static_cast<std::ptrdiff_t>(k - 1), op));
  };
  PlatformState s = clean;
  s.census = {made("CreateWindowExA"), made("DirectDrawCreate"), made("IDirectDraw::CreateSurface"),
              made("IDirectDraw::CreateClipper"),
              fullscreen && made("IDirectDraw::SetCooperativeLevel") > 0 ? 1 : 0};
  if (made("IDirectDraw::SetDisplayMode") > 0) s.mode = {320, 240, 32};
  return s;
}

Expected expect_call_failure(const std::vector<std::string>& calls, const Phases& phases,
                             size_t k) {
  const std::string& op = calls[k - 1];
  const Phase phase = phases.of_call(k);
  const size_t from = phases.first_call(phase);
  const int nth = static_cast<int>(std::count(calls.begin() + static_cast<std::ptrdiff_t>(from - 1),
                                              calls.begin() + static_cast<std::ptrdiff_t>(k), op));
  Expected e;
  if (phase == Phase::display || phase == Phase::fullscreen) {
    const bool fullscreen = phase == Phase::fullscreen;
    for (const Step& step : fullscreen ? fullscreen_steps : display_steps) {
      if (op != step.op || nth != step.nth) continue;
      // A failed switch stays until the display's free, which gives it back.
      if (!fullscreen) e.at_return = made_before(calls, from, k, fullscreen);
      e.status = fullscreen ? 0 : 1;
      e.lines = fullscreen ? switch_failed(step.error) : display_failed(step.error, 200);
      return e;
    }
    // Any other call's result is ignored; the cursor stays shown when
    // hiding it fails, and the teardown's ShowCursor(TRUE) counts one up.
    if (op == "ShowCursor") e.at_return.cursor = 1;
    return e;
  }
  if (phase == Phase::teardown) {
    const bool of_fullscreen = nth == 1;  // the popup's objects go first
    if (op == "IDirectDraw::Release") {   // the object stays with its level and mode
      e.at_return.census.objects = 1;
      e.at_return.census.exclusive = of_fullscreen ? 1 : 0;
      if (of_fullscreen) e.at_return.mode = {320, 240, 32};
    }
    if (op == "DestroyWindow") e.at_return.census.windows = 1;
    if (op == "ShowCursor") e.at_return.cursor = -1;
  }
  return e;  // presentation and the pump ignore every result
}

// Where each tracked allocation of the clean run is made.
enum class Site {
  before_platform,  // the display record and display-new's arguments
  registry,         // made again when the display's record is listed
  display,          // the window record and its member in the registry
  frame,
  say_fullscreen,  // display-set-fullscreen's arguments
  mode_list,       // the lists of enumerated and of accepted modes
  mode_copy,       // a copy of an enumerated mode, or its member
  accepted_mode,   // an accepted mode, or its member
  fullscreen_record,
  running,
  teardown,  // display-free's arguments
};

std::vector<Site> allocation_sites(const SampleRun& run, const Phases& phases) {
  std::vector<Site> sites;
  bool frame_made = false;
  for (const auto& [comment, calls] : run.allocations) {
    Site site;
    if (comment == "a new wrFrame" || comment == "a new pix buffer") {
      site = Site::frame;
      frame_made = true;
    } else if (!frame_made) {
      site = calls == 0             ? Site::before_platform
             : comment == "a wlist" ? Site::registry
                                    : Site::display;
    } else if (calls == phases.display_end) {
      site = Site::say_fullscreen;
    } else if (calls < phases.fullscreen_end) {
      const Site previous = sites.back();
      if (comment == "a wlist")
        site = Site::mode_list;
      else if (comment == "a DDSURFACEDESC")
        site = Site::mode_copy;
      else if (comment == "a __wr_display_mode")
        site = Site::accepted_mode;
      else if (comment == "a new ddraw_window")
        site = Site::fullscreen_record;
      else
        site = previous;  // a member of the list its payload went into
    } else {
      site = calls + 1 < phases.teardown_begin ? Site::running : Site::teardown;
    }
    sites.push_back(site);
  }
  return sites;
}

Expected expect_allocation_failure(Site site) {
  const PlatformState whole_display = {{1, 1, 2, 1, 0}, 0, {640, 480, 32}};
  Expected e;  // a failed switch is given back by the display's free
  switch (site) {
    case Site::before_platform:
      e.status = 1;
      e.lines = display_failed(no_memory, 300);
      break;
    case Site::registry: break;
    case Site::display:
      e.status = 1;
      e.at_return = whole_display;
      e.lines = display_failed(no_memory, 300);
      break;
    case Site::frame:
      e.status = 1;
      e.at_return = whole_display;
      e.lines = tarn_test::join({no_memory, {"wrError called, returning 300"}});
      break;
    case Site::say_fullscreen: e.lines = no_memory; break;
    case Site::mode_list: e.lines = switch_failed(code_first("Cannot set display mode")); break;
    case Site::mode_copy: break;  // the mode is left out, another one serves
    case Site::accepted_mode:
    case Site::fullscreen_record: e.lines = switch_failed(no_memory); break;
    case Site::running: break;
    case Site::teardown:  // display-free never ran: everything stays
      e.at_return = {{2, 2, 4, 2, 1}, -1, {320, 240, 32}};
      e.lines = no_memory;
      break;
  }
  return e;
}

void check(const SampleRun& run, const Expected& e) {
  SCOPED_TRACE("child's report:\n" + run.report);
  ASSERT_TRUE(run.exited) << "ended by signal " << run.status;
  EXPECT_EQ(run.status, e.status) << "(23: a sanitizer's report)";
  ASSERT_TRUE(run.has_states);
  EXPECT_EQ(describe(run.at_return), describe(e.at_return));
  EXPECT_EQ(run.at_end.census.windows + run.at_end.census.objects + run.at_end.census.surfaces +
                run.at_end.census.clippers,
            0u)
      << describe(run.at_end);
  EXPECT_EQ(run.at_end.census.exclusive, 0);
  EXPECT_EQ(run.at_end.mode.width, 640u);
  EXPECT_EQ(run.at_end.mode.bits, 32u);
  if (e.lines.empty()) {
    EXPECT_FALSE(sets_a_backend_error(run.log));
  } else {
    EXPECT_TRUE(holds_in_order(run.log, e.lines)) << testing::PrintToString(e.lines);
  }
}

TEST(FaultSchedule, TheCleanRunEndsWithNothingLeft) {
  const SampleRun& run = clean_run();
  check(run, Expected{});
  const Phases phases(run.calls);
  EXPECT_GT(phases.display_end, 0u);
  EXPECT_GT(phases.fullscreen_end, phases.display_end);
  EXPECT_GT(phases.teardown_begin, phases.fullscreen_end);
  EXPECT_TRUE(holds_in_order(
      run.log, {"(ddraw_full_display_init) match mode is 320x240x32", "(wrKbGet) key is 2000"}));
}

TEST(FaultSchedule, EveryPlatformCallFails) {
  const SampleRun& base = clean_run();
  ASSERT_GT(base.calls.size(), 100u);
  const Phases phases(base.calls);
  for (size_t k = 1; k <= base.calls.size(); k++) {
    const std::string& op = base.calls[k - 1];
    SCOPED_TRACE("call " + std::to_string(k) + ": " + op);
    const SampleRun run = tarn_test::run_sample(
        "call-" + std::to_string(k), {SampleFault::platform_call, k, tarn_test::failure_result(op)},
        escape_after);
    check(run, expect_call_failure(base.calls, phases, k));
  }
  std::printf("failure points tried: %zu platform calls\n", base.calls.size());
}

TEST(FaultSchedule, EveryTrackedAllocationFails) {
  const SampleRun& base = clean_run();
  ASSERT_GT(base.allocations.size(), 30u);
  const std::vector<Site> sites = allocation_sites(base, Phases(base.calls));
  for (size_t k = 1; k <= base.allocations.size(); k++) {
    SCOPED_TRACE("allocation " + std::to_string(k) + ": " + base.allocations[k - 1].first);
    const SampleRun run = tarn_test::run_sample("allocation-" + std::to_string(k),
                                                {SampleFault::allocation, k, 0}, escape_after);
    check(run, expect_allocation_failure(sites[k - 1]));
  }
  std::printf("failure points tried: %zu tracked allocations\n", base.allocations.size());
}

}  // namespace
