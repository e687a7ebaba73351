#include "Log.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "Debug.h"
#include "Lock.h"
#include "tarn.h"

namespace {

// Whether the log's file can be made at path: a name, not a directory, in a
// directory that exists. Whether it may be written there shows at the first
// message, as for "debug.txt".
bool can_be_a_file(const char* path) {
  if (path[0] == '\0') return false;
  const std::filesystem::path name(std::u8string(reinterpret_cast<const char8_t*>(path)));
  std::error_code error;
  if (std::filesystem::is_directory(name, error)) return false;
  const std::filesystem::path folder = name.parent_path();
  return folder.empty() || std::filesystem::is_directory(folder, error);
}

}  // namespace

extern "C" {

void* verb_log_to(wlist* args) {
  static thread_local int32_t result;  // read by the thread that said it
  const char* path = static_cast<const char*>(__wr_arg_pointer(args, 0));
  result = path == nullptr || can_be_a_file(path) ? 0 : -1;
  if (result == 0) __wr_debug_to(path);
  return &result;
}

void* verb_log_level(wlist* args) {
  __wr_set_debug_level(static_cast<int>(__wr_arg_int(args, 0)));
  return nullptr;
}

const wr_verb wr_verb_log_to = {"log-to", 1, verb_log_to, WR_RESULT_INT, {WR_ARG_POINTER}};
const wr_verb wr_verb_log_level = {"log-level", 1, verb_log_level, WR_RESULT_NONE, {WR_ARG_INT}};

int wrLogTo(const char* path) {
  const wr_locked lock;
  return wrSay("log-to", path) == 0 ? wrSayValue() : -1;
}

void wrLogLevel(int level) { wrSay("log-level", level); }

}  // extern "C"
