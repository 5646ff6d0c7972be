// The run at the terminal this process was started from.
#include "core/program.h"
#include "platform/terminal.h"

namespace placings {

int runProgram() {
  const auto terminal = openTerminalPlatform();
  if (!terminal) return 1;  // the reason is already on standard error
  return runProgram(terminal->platform());
}

}  // namespace placings
