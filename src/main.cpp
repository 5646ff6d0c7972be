// Where the program is put together: the command line's answer, or the class
// judged on the POSIX terminal platform.
#include <unistd.h>

#include <string>
#include <string_view>
#include <vector>

#include "command_line.h"
#include "common/program_end.h"
#include "platform/terminal.h"
#include "platform/terminal_output.h"
#include "program/program.h"

namespace {

// --help, --version or a refused argument, on the standard streams.
int giveAnswer(const placings::CommandLineAnswer& answer) {
  placings::TerminalOutput(STDERR_FILENO).write(answer.standardError);
  placings::TerminalOutput output(STDOUT_FILENO);
  output.write(answer.standardOutput);
  if (const int error = output.failure(); error != 0) {
    placings::TerminalOutput(STDERR_FILENO).write(placings::outputErrorLine("placings", error));
    return placings::outputErrorStatus;
  }
  return answer.exitStatus;
}

}  // namespace

int main(int argc, char** argv) {
  // Before anything opens a descriptor of its own.
  placings::fillClosedStandardDescriptors();
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const placings::CommandLineAnswer answer = placings::answerCommandLine(arguments);
  if (!answer.runTheClass) return giveAnswer(answer);

  const auto terminal = placings::openTerminalPlatform();
  if (!terminal) return 1;  // the reason is already on standard error
  const placings::RunEnd end = placings::runClass(terminal->platform());
  return terminal->finish(placings::exitStatus(end), placings::endProblem(end));
}
