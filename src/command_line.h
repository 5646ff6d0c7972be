// The command line: the program takes no arguments for its work, and
// answers the two every Debian program is asked. A module of its own beside
// main.cpp, so that main.cpp only puts the program together and the answers
// can be tested without starting it.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace placings {

struct CommandLineAnswer {
  bool runTheClass = true;  // no argument: the class is judged
  int exitStatus = 0;
  std::string standardOutput;
  std::string standardError;
};

// What the arguments (without the program's name) ask for: --help, --version,
// or nothing. Any other argument is refused with status 2, before the
// terminal is touched; the message shows its control characters as \xHH, so
// that an argument cannot send a command to the terminal.
CommandLineAnswer answerCommandLine(std::span<const std::string_view> arguments);

}  // namespace placings
