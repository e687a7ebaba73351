#include "LogFile.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <new>
#include <string>
#else
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#endif

#ifdef _WIN32

namespace {

// The name for the wide calls; empty when it is not UTF-8.
std::wstring wide_name(const char* path) {
  const int size = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1, nullptr, 0);
  if (size <= 0) return {};
  std::wstring name(static_cast<size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1, name.data(), size);
  name.pop_back();  // the NUL that the count included
  return name;
}

}  // namespace

extern "C" {

// The narrow fopen would read a UTF-8 name in the code page. The stream is
// unbuffered, so that each write reaches the file at once and a failed one
// leaves nothing behind for the next.
FILE* __wr_log_file_open(const char* path) {
  try {
    const std::wstring name = wide_name(path);
    if (name.empty()) return nullptr;
    FILE* file = _wfopen(name.c_str(), L"w");
    if (file != nullptr) setvbuf(file, nullptr, _IONBF, 0);
    return file;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

int __wr_log_file_write(FILE* file, const char* text, size_t size) {
  return fwrite(text, 1, size, file) == size ? 1 : 0;
}

}  // extern "C"

#else

extern "C" {

// O_NONBLOCK: a fifo with no reader is refused at once instead of waited
// for, and a pipe or terminal that takes nothing now refuses the message
// instead of holding the program; a regular file is written as ever.
// O_NOCTTY: a terminal named as the log does not become the program's own.
// The stream only holds the descriptor: the log writes it with write(2), so
// that nothing stays buffered.
FILE* __wr_log_file_open(const char* path) {
  int fd;
  do {
    fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOCTTY, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return nullptr;
  FILE* file = fdopen(fd, "w");
  if (file == nullptr) close(fd);
  return file;
}

// A pipe whose reader went away raises SIGPIPE, which would end the
// program: the signal is held while the log writes, and one that the write
// raised is taken before the mask is given back.
int __wr_log_file_write(FILE* file, const char* text, size_t size) {
  sigset_t pipe_signal;
  sigset_t mask;
  sigset_t pending;
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe_signal, &mask);
  sigpending(&pending);
  const bool was_pending = sigismember(&pending, SIGPIPE) == 1;

  const int fd = fileno(file);
  int error = 0;
  while (size > 0) {
    const ssize_t written = write(fd, text, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      error = written < 0 ? errno : 0;
      break;
    }
    text += written;
    size -= static_cast<size_t>(written);
  }

  if (error == EPIPE && !was_pending) {
    const timespec now = {};
    while (sigtimedwait(&pipe_signal, nullptr, &now) < 0 && errno == EINTR) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &mask, nullptr);
  return size == 0 ? 1 : 0;
}

}  // extern "C"

#endif
