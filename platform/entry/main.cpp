// The program entry: the platform calls the program's WinMain, as the C
// runtime does on Windows, and exits with its result. Its object defines main
// alone (no template of the C++ library), so that a static link takes it in
// only for a program with no main of its own.
#include <cstdlib>
#include <cstring>

#include "platform.h"

int main(int argc, char** argv) {
  // The arguments after the program name, joined by spaces.
  size_t length = 1;
  for (int i = 1; i < argc; i++) length += std::strlen(argv[i]) + 1;
  char* command_line = static_cast<char*>(std::malloc(length));
  if (command_line == nullptr) return EXIT_FAILURE;
  char* end = command_line;
  for (int i = 1; i < argc; i++) {
    if (i > 1) *end++ = ' ';
    const size_t n = std::strlen(argv[i]);
    std::memcpy(end, argv[i], n);
    end += n;
  }
  *end = '\0';
  const int status = WinMain(GetModuleHandleA(nullptr), nullptr, command_line, SW_SHOW);
  std::free(command_line);
  return status;
}
