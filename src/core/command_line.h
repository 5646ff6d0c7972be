// The command line: the program takes no arguments for its work, and
// answers the two every Debian program is asked.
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
// terminal is touched.
CommandLineAnswer answerCommandLine(std::span<const std::string_view> arguments);

}  // namespace placings
