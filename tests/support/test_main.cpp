// Runs the tests in a fresh temporary directory: the library writes
// "debug.txt" in the working directory and keeps its state for the process,
// so CTest runs every test in a process of its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  std::string dir = (std::filesystem::temp_directory_path() / "tarn-test-XXXXXX").string();
  if (mkdtemp(dir.data()) == nullptr || chdir(dir.c_str()) != 0) {
    perror("tarn tests: no temporary working directory");
    return 2;
  }
  const int result = RUN_ALL_TESTS();
  if (chdir("/") == 0 && std::getenv("TARN_KEEP_TEST_DIRS") == nullptr) {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
  return result;
}
