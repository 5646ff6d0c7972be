// A small program for the terminal tests: runs the console operations named
// by its arguments (see probe_script.h) on the real terminal platform.
#include <string>
#include <vector>

#include "console/console.h"
#include "platform/terminal.h"
#include "terminal/probe_script.h"

int main(int argc, char** argv) {
  const std::vector<std::string> script(argv + 1, argv + argc);
  const auto terminal = placings::openTerminalPlatform();
  if (!terminal) return 1;
  placings::Console console(terminal->platform());
  console.openConsole();
  try {
    placings::testing::runProbeScript(console, script);
  } catch (const placings::ProgramEnd&) {
    // Ctrl+Break, the end of input or a fatal error report: the ordinary end.
  }
  console.closeConsole();
  return 0;
}
