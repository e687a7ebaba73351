// Runs the tests in a fresh temporary directory: the library writes
// "debug.txt" in the working directory and keeps its state for the process,
// so CTest runs every test in a process of its own.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

namespace {

// A directory of our own under the system's temporary one: a random name,
// made anew until one is free, as mkdtemp would (and on every platform).
std::filesystem::path make_temporary_directory() {
  std::random_device random;
  std::error_code error;
  const std::filesystem::path parent = std::filesystem::temp_directory_path(error);
  if (error) return {};
  for (int attempt = 0; attempt < 100; attempt++) {
    char name[32];
    std::snprintf(name, sizeof name, "tarn-test-%08x", static_cast<unsigned>(random()));
    std::filesystem::path dir = parent / name;
    if (std::filesystem::create_directory(dir, error)) return dir;
  }
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const std::filesystem::path dir = make_temporary_directory();
  std::error_code error;
  if (!dir.empty()) std::filesystem::current_path(dir, error);
  if (dir.empty() || error) {
    std::fprintf(stderr, "tarn tests: no temporary working directory\n");
    return 2;
  }
  const int result = RUN_ALL_TESTS();
  std::filesystem::current_path(dir.parent_path(), error);
  if (std::getenv("TARN_KEEP_TEST_DIRS") == nullptr) std::filesystem::remove_all(dir, error);
  return result;
}
