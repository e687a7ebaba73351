// Where the log goes (wrLogTo), and how a program learns that it is failing
// (wrLogLost).
#include <gtest/gtest.h>
#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Debug.h"
#include "log.h"
#include "tarn.h"

using tarn_test::log_messages;
using tarn_test::raw_log;

namespace {

// A name given to the library as UTF-8 (any bytes on POSIX).
std::filesystem::path path_of(const std::string& name) {
  return std::filesystem::path(std::u8string(name.begin(), name.end()));
}

bool is_banner(const std::string& line) {
  return line.rfind("TARN 0.2.2 Src/Debug.cpp compiled ", 0) == 0;
}

}  // namespace

TEST(LogTo, OpensTheFileAtOnceBannerFirst) {
  WR_LOG(WR_LOG_DISPLAY, "first\n");
  ASSERT_EQ(wrLogTo("mine.log"), 0);
  const std::vector<std::string> mine = raw_log("mine.log");
  ASSERT_EQ(mine.size(), 1u);
  EXPECT_TRUE(is_banner(mine[0])) << mine[0];
  WR_LOG(WR_LOG_DISPLAY, "second\n");
  EXPECT_EQ(log_messages("mine.log"), std::vector<std::string>{"second"});
  EXPECT_EQ(log_messages(), std::vector<std::string>{"first"});

  ASSERT_EQ(wrLogTo(nullptr), 0);  // nowhere
  WR_LOG(WR_LOG_ASSERT, "dropped\n");
  EXPECT_EQ(log_messages("mine.log"), std::vector<std::string>{"second"});
  EXPECT_EQ(log_messages(), std::vector<std::string>{"first"});

  // Back to a file that exists: it is made anew.
  ASSERT_EQ(wrLogTo("debug.txt"), 0);
  WR_LOG(WR_LOG_DISPLAY, "third\n");
  EXPECT_EQ(log_messages(), std::vector<std::string>{"third"});
}

TEST(LogTo, NamesItCannotWriteAreRefusedAndTheLogStays) {
  ASSERT_EQ(wrLogTo("mine.log"), 0);
  std::filesystem::create_directory("folder");
  const std::string too_long(5000, 'n');
  struct Case {
    const char* name;
    std::string path;
  };
  const Case cases[] = {
      {"empty", ""},
      {"the working directory", "."},
      {"a directory", "folder"},
      {"a directory with a slash", "folder/"},
      {"in a folder that does not exist", "no-such-folder/x.log"},
      {"5,000 characters", too_long},
      {"5,000 characters in a folder", "folder/" + too_long},
#ifdef _WIN32
      // Not UTF-8, so no name of a file.
      {"bytes that are no UTF-8", "\xff\xfe.log"},
      {"a sequence cut short", "caf\xc3.log"},
      {"an over-long form", "\xc0\xae.log"},
#endif
  };
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(wrLogTo(c.path.c_str()), -1);
    WR_LOG(WR_LOG_DISPLAY, "still here after %s\n", c.name);
    expected.push_back(std::string("still here after ") + c.name);
  }
  EXPECT_EQ(log_messages("mine.log"), expected);
  EXPECT_EQ(wrLogLost(), 0u);
  EXPECT_FALSE(std::filesystem::exists("debug.txt"));
}

TEST(LogTo, NamesBeyondAscii) {
  std::filesystem::create_directory(path_of("dossier-\xc3\xa9"));
  struct Case {
    const char* name;
    const char* path;
    int expected;
  };
  const Case cases[] = {
      {"journal-\xc3\xa9\xe6\x97\xa5.txt", "journal-\xc3\xa9\xe6\x97\xa5.txt",
       0},  // journal-é日.txt
      {"in a folder beyond ASCII", "dossier-\xc3\xa9/log.txt", 0},
      {"an emoji", "\xf0\x9f\x98\x80.log", 0},
#ifdef _WIN32
      {"bytes that are no UTF-8", "\xff\xfe.log", -1},
#else
      {"bytes that are no UTF-8", "\xff\xfe.log", 0},  // a name is bytes
#endif
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(wrLogTo(c.path), c.expected);
    if (c.expected != 0) continue;
    WR_LOG(WR_LOG_DISPLAY, "to %s\n", c.name);
    ASSERT_EQ(wrLogTo(nullptr), 0);  // closed, so that Windows lets it be renamed
    std::error_code error;
    std::filesystem::rename(path_of(c.path), "read.txt", error);  // a narrow name reads everywhere
    ASSERT_FALSE(error) << error.message();
    EXPECT_EQ(log_messages("read.txt"), std::vector<std::string>{std::string("to ") + c.name});
  }
}

TEST(LogLost, CountsMessagesThatCouldNotBeWrittenAndNothingElse) {
  // A directory named debug.txt stands in the way of the default log.
  std::filesystem::create_directory("debug.txt");
  EXPECT_EQ(wrLogLost(), 0u);
  WR_LOG(WR_LOG_DISPLAY, "lost\n");
  EXPECT_EQ(WR_ASSERT(1 == 2), 0);
  WR_LOG(WR_LOG_DISPATCH, "filtered\n");  // below the level: no message
  EXPECT_EQ(wrLogLost(), 2u);
  EXPECT_EQ(wrError(), 0);  // never reported otherwise; its own line is lost too
  EXPECT_EQ(wrLogLost(), 3u);

  __wr_debug_restart();  // a library made as new counts afresh
  EXPECT_EQ(wrLogLost(), 0u);
  WR_LOG(WR_LOG_DISPLAY, "lost\n");
  EXPECT_EQ(wrLogLost(), 1u);

  ASSERT_EQ(wrLogTo(nullptr), 0);  // a new log counts afresh; nowhere loses nothing
  EXPECT_EQ(wrLogLost(), 0u);
  WR_LOG(WR_LOG_DISPLAY, "sent nowhere\n");
  EXPECT_EQ(wrLogLost(), 0u);

  // Asking writes nothing, even where every level passes.
  std::filesystem::remove("debug.txt");
  ASSERT_EQ(wrLogTo("debug.txt"), 0);
  wrLogLevel(WR_LOG_ALLOC);
  const std::vector<std::string> before = raw_log();
  EXPECT_EQ(wrLogLost(), 0u);
  EXPECT_EQ(raw_log(), before);
}

#ifndef _WIN32

namespace {

// Everything a pipe holds now, read without waiting, as lines.
std::vector<std::string> drain(int reader) {
  std::string text;
  char buffer[4096];
  ssize_t got;
  while ((got = read(reader, buffer, sizeof buffer)) > 0)
    text.append(buffer, static_cast<size_t>(got));
  std::vector<std::string> lines;
  for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
    lines.push_back(text.substr(at, end - at));
  }
  if (!text.empty() && text.back() != '\n')
    lines.push_back("unended: " + text.substr(text.rfind('\n') + 1));
  return lines;
}

// A line without its "[file F line N]" prefix.
std::string message_of(const std::string& line) { return line.substr(line.find(']') + 1); }

// Runs body in a child process as a user for whom a directory's mode counts
// (nobody, where the test runs as root) and gives back what it returned.
std::string in_unprivileged_child(const std::function<std::string()>& body) {
  int out[2];
  if (pipe(out) != 0) return "no pipe";
  fflush(nullptr);  // nothing buffered is written twice
  const pid_t pid = fork();
  if (pid == 0) {
    close(out[0]);
    const bool dropped = geteuid() != 0 || (setgid(65534) == 0 && setuid(65534) == 0);
    const std::string text = dropped ? body() : "root kept";
    _exit(write(out[1], text.data(), text.size()) == static_cast<ssize_t>(text.size()) ? 0 : 1);
  }
  close(out[1]);
  std::string text;
  char buffer[256];
  ssize_t got;
  while ((got = read(out[0], buffer, sizeof buffer)) > 0)
    text.append(buffer, static_cast<size_t>(got));
  close(out[0]);
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
    text += " (the child failed)";
  return text;
}

}  // namespace

// A blocking open would wait here for ever (the test's timeout ends it).
TEST(LogTo, FifoWithNoReaderIsRefusedAtOnce) {
  ASSERT_EQ(mkfifo("pipe", 0600), 0);
  EXPECT_EQ(wrLogTo("pipe"), -1);
  WR_LOG(WR_LOG_DISPLAY, "here\n");  // the log goes where it went
  EXPECT_EQ(log_messages(), std::vector<std::string>{"here"});
  EXPECT_EQ(wrLogLost(), 0u);
}

// A blocking write would wait here for ever once the pipe is full.
TEST(LogTo, PipeThatIsNotReadLosesMessagesAndCountsThemWithoutWaiting) {
  ASSERT_EQ(mkfifo("pipe", 0600), 0);
  const int reader = open("pipe", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  ASSERT_EQ(wrLogTo("pipe"), 0);

  // Four times what the pipe holds, in lines of about 130 bytes.
  const std::string filler(100, '.');
  const int count = 4 * fcntl(reader, F_GETPIPE_SZ) / 100;
  ASSERT_GT(count, 0);
  for (int k = 0; k < count; k++) WR_LOG(WR_LOG_DISPLAY, "message %d %s\n", k, filler.c_str());
  const uint64_t lost = wrLogLost();

  // The first messages went whole, until the pipe was full; the rest were lost.
  const std::vector<std::string> lines = drain(reader);
  ASSERT_FALSE(lines.empty());
  EXPECT_TRUE(is_banner(lines[0])) << lines[0];
  EXPECT_GT(lost, 0u);
  EXPECT_EQ(lines.size() - 1 + lost, static_cast<uint64_t>(count));
  for (size_t i = 1; i < lines.size(); i++) {
    ASSERT_EQ(message_of(lines[i]), "message " + std::to_string(i - 1) + " " + filler);
  }

  // Once read, the pipe takes messages again.
  WR_LOG(WR_LOG_DISPLAY, "after\n");
  const std::vector<std::string> after = drain(reader);
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(message_of(after[0]), "after");
  EXPECT_EQ(wrLogLost(), lost);
  close(reader);
}

// SIGPIPE would end the program here.
TEST(LogTo, PipeWhoseReaderWentAwayLosesMessagesAndTheProgramGoesOn) {
  ASSERT_EQ(mkfifo("pipe", 0600), 0);
  const int reader = open("pipe", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  ASSERT_EQ(wrLogTo("pipe"), 0);
  close(reader);
  WR_LOG(WR_LOG_DISPLAY, "nobody reads this\n");
  WR_LOG(WR_LOG_DISPLAY, "nor this\n");
  EXPECT_EQ(wrLogLost(), 2u);
  sigset_t pending;
  sigpending(&pending);
  EXPECT_EQ(sigismember(&pending, SIGPIPE), 0);  // none left for the program
}

TEST(LogTo, DeviceThatTakesNothing) {
  EXPECT_EQ(wrLogTo("/dev/full"), -1);  // it does not take the banner

  // The default log made there: each message is lost, counted, not reported.
  ASSERT_EQ(symlink("/dev/full", "debug.txt"), 0);
  WR_LOG(WR_LOG_DISPLAY, "lost\n");
  EXPECT_EQ(WR_ASSERT(1 == 2), 0);
  EXPECT_EQ(wrLogLost(), 2u);
  EXPECT_EQ(wrError(), 0);
  EXPECT_EQ(wrErrorText(), nullptr);
  EXPECT_EQ(wrLogLost(), 4u);  // the two calls' own lines
}

TEST(LogTo, ReadOnlyDirectory) {
  ASSERT_EQ(chmod(".", 0755), 0);  // so that the child may come in
  ASSERT_EQ(mkdir("locked", 0555), 0);
  const std::string seen = in_unprivileged_child([] {
    const int answer = wrLogTo("locked/mine.log");
    const bool made = std::filesystem::exists("locked/mine.log");
    if (chdir("locked") != 0) return std::string("cannot go in");
    WR_LOG(WR_LOG_DISPLAY, "lost\n");  // the default log cannot be made here either
    return "wrLogTo " + std::to_string(answer) + (made ? ", made mine.log" : "") + ", lost " +
           std::to_string(wrLogLost()) +
           (std::filesystem::exists("debug.txt") ? ", made debug.txt" : "");
  });
  EXPECT_EQ(seen, "wrLogTo -1, lost 1");
}

#endif
