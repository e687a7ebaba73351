// The program entry: the platform calls the program's WinMain, as the C
// runtime does on Windows, and exits with its result.
#include <string>

#include "platform.h"

int main(int argc, char** argv) {
  std::string command_line;  // the arguments after the program name, joined by spaces
  for (int i = 1; i < argc; i++) {
    if (i > 1) command_line += ' ';
    command_line += argv[i];
  }
  return WinMain(GetModuleHandleA(nullptr), nullptr, command_line.data(), SW_SHOW);
}
