// Runs a piece of a test in a process of its own, forked before the library
// or the platform is touched, so that each run starts fresh and ends through
// the real process end (the platform's clean-up, then the leak checker).
#pragma once

#include <functional>
#include <string>

namespace tarn_test {

struct ChildEnd {
  bool exited = false;  // by exit(), not by a signal
  int status = -1;      // its exit status, or the signal that ended it
  std::string report;   // what it wrote to its report file
};

// Forks; the child makes the directory dir (under the working directory),
// works in it, runs body and exits with its result through exit(). The
// parent waits and reads dir/report.txt.
ChildEnd run_in_child(const std::string& dir, const std::function<int()>& body);

// Appends a line to report.txt in the working directory (the child's own).
void report_line(const std::string& line);

}  // namespace tarn_test
