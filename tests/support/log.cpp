/*
 * Turns the log file into vectors of strings that tests can compare whole. raw_log reads the
 * lines, log_messages strips the banner and prefixes, log_since keeps the tail, and as_patterns
 * hides the parts that vary. Every read opens the file again, so a mark is just a message count
 * and holds only while the log grows.
 */
#include "log.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <regex>

namespace tarn_test {

std::vector<std::string> raw_log(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();  // written as text on Windows
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> log_messages(const std::string& path) {
  static const std::regex prefix(R"(^\[file [^ \]]+ line [0-9]+\](.*)$)");
  std::vector<std::string> lines = raw_log(path);
  std::vector<std::string> messages;
  // Starts at 1 to skip the banner; a missing or empty log never enters the loop.
  for (size_t i = 1; i < lines.size(); i++) {
    std::smatch m;
    messages.push_back(std::regex_match(lines[i], m, prefix) ? m[1].str() : lines[i]);
  }
  return messages;
}

std::vector<std::string> log_since(size_t mark) {
  std::vector<std::string> messages = log_messages();
  // Also keeps the iterator below within range when the log has become shorter than the mark.
  if (mark >= messages.size()) return {};
  return {messages.begin() + static_cast<std::ptrdiff_t>(mark), messages.end()};
}

namespace {

// Looks for the placeholders before escaping, because their braces are special characters too:
// "size {int}." becomes "size -?[0-9]+\." as a regular expression.
std::regex pattern_regex(const std::string& pattern) {
  std::string re;
  for (size_t i = 0; i < pattern.size();) {
    if (pattern.compare(i, 5, "{ptr}") == 0) {
      re += R"((0x[0-9a-f]+|\(nil\)))";
      i += 5;
    } else if (pattern.compare(i, 5, "{int}") == 0) {
      re += "-?[0-9]+";
      i += 5;
    } else {
      if (std::strchr(".^$|()[]{}*+?\\", pattern[i]) != nullptr) re += '\\';
      re += pattern[i];
      i += 1;
    }
  }
  return std::regex(re);
}

}  // namespace

std::vector<std::string> as_patterns(const std::vector<std::string>& lines,
                                     const std::vector<std::string>& patterns) {
  std::vector<std::string> out = lines;
  for (size_t i = 0; i < out.size() && i < patterns.size(); i++) {
    // A line that does not match, or has no pattern at its position, stays as it is, so extra
    // lines still make the comparison fail.
    if (std::regex_match(out[i], pattern_regex(patterns[i]))) out[i] = patterns[i];
  }
  return out;
}

std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const std::vector<std::string>& part : parts)
    all.insert(all.end(), part.begin(), part.end());
  return all;
}

const std::vector<std::string> error_cleared = {"(__wr_error) setting error to 0x0",
                                                "(__wr_text) setting error text to `(null)'"};

std::string address_text(const void* p) {
  char text[32];
  // Null comes out as "0x0" here, whereas %p may print it as "(nil)".
  snprintf(text, sizeof text, "0x%jx", static_cast<uintmax_t>(reinterpret_cast<uintptr_t>(p)));
  return text;
}

std::string ptr_text(const void* p) {
  char text[32];
  snprintf(text, sizeof text, "%p", p);
  return text;
}

}  // namespace tarn_test
