/*
 * Forks a process for a test body and brings back how it ended; text travels through a file, since
 * after the fork the two processes no longer share memory.
 */
#include "child.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace tarn_test {

ChildEnd run_in_child(const std::string& dir, const std::function<int()>& body) {
  std::fflush(nullptr);  // nothing buffered is written twice
  const pid_t pid = fork();
  if (pid == 0) {
    if (mkdir(dir.c_str(), 0700) != 0 || chdir(dir.c_str()) != 0) _exit(125);
    std::exit(body());
  }
  ChildEnd end;
  int status = 0;
  // If the fork or the wait fails, the caller gets the defaults: not exited, status -1 and an
  // empty report.
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return end;
  end.exited = WIFEXITED(status);
  end.status = end.exited ? WEXITSTATUS(status) : WTERMSIG(status);
  std::ifstream in(dir + "/report.txt");
  std::ostringstream text;
  text << in.rdbuf();
  end.report = text.str();
  return end;
}

void report_line(const std::string& line) {
  std::ofstream out("report.txt", std::ios::app);
  out << line << '\n';
}

}  // namespace tarn_test
