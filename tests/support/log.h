// Reading "debug.txt" back in tests.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace tarn_test {

// Every line of "debug.txt" (or of the log at path) as written, the banner
// first; empty when there is no file.
std::vector<std::string> raw_log(const std::string& path = "debug.txt");

// The message lines after the banner, each without its "[file F line N]"
// prefix. A line without the prefix is kept whole, so comparisons show it.
std::vector<std::string> log_messages(const std::string& path = "debug.txt");

// The messages written since a mark taken with log_messages().size().
std::vector<std::string> log_since(size_t mark);

// Lines in a form to compare with expected patterns: each line that matches
// the pattern at its position is replaced by that pattern, so EXPECT_EQ of the
// result and the patterns shows the lines that differ. In a pattern, {ptr}
// stands for a pointer as %p prints it and {int} for a decimal number; all
// else is literal.
std::vector<std::string> as_patterns(const std::vector<std::string>& lines,
                                     const std::vector<std::string>& patterns);

// The parts one after the other.
std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts);

// A pointer as the log prints it with %p.
std::string ptr_text(const void* p);

// A pointer as the log's "0x..." address lines print it.
std::string address_text(const void* p);

// The two lines of clearing the error state.
extern const std::vector<std::string> error_cleared;

}  // namespace tarn_test
