// The program entry: the platform calls the program's WinMain, as the C
// runtime does on Windows, and exits with its result.
#include <cstdlib>
#include <string>

#include "platform.h"

int main(int argc, char** argv) {
  std::string command_line;  // the arguments after the program name, joined by spaces
  for (int i = 1; i < argc; i++) {
    if (i > 1) command_line += ' ';
    command_line += argv[i];
  }
  const int status = WinMain(GetModuleHandleA(nullptr), nullptr, command_line.data(), SW_SHOW);
#ifdef __EMSCRIPTEN__
  // In a web page a program that waited returns here from the browser's
  // event loop, where returning from main ends nothing: exit ends it.
  std::exit(status);
#endif
  return status;
}
