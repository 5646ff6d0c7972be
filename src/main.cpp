#include <unistd.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "core/command_line.h"
#include "core/program.h"
#include "platform/terminal.h"
#include "platform/terminal_output.h"

int main(int argc, char** argv) {
  // Before anything opens a descriptor of its own.
  placings::fillClosedStandardDescriptors();
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const placings::CommandLineAnswer answer = placings::answerCommandLine(arguments);
  if (answer.runTheClass) return placings::runProgram();

  placings::TerminalOutput(STDERR_FILENO).write(answer.standardError);
  placings::TerminalOutput output(STDOUT_FILENO);
  output.write(answer.standardOutput);
  if (const int error = output.failure(); error != 0) {
    placings::TerminalOutput(STDERR_FILENO)
        .write(std::string("placings: cannot write to standard output: ") + std::strerror(error) + "\n");
    return 1;
  }
  return answer.exitStatus;
}
