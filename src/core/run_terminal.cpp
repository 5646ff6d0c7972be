// The run at the terminal this process was started from.
#include "core/program.h"
#include "platform/terminal.h"

namespace placings {

int runProgram(const TerminalHook& hook) {
  const auto terminal = openTerminalPlatform(hook);
  if (!terminal) return 1;  // the reason is already on standard error
  const RunEnd end = runClass(terminal->platform());
  return terminal->finish(exitStatus(end),
                          end == RunEnd::inputEnded ? "the input ended before the class was finished" : "");
}

}  // namespace placings
