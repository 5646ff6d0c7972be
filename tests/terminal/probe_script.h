// The scripts that console_probe runs at a real terminal, and that the tests
// run again through the fake platform to know what the screen should show.
// One console operation per word:
//
//   clear            clearScreen
//   line             endLine
//   text:T           printText("T")
//   number:V         printNumber(V)
//   lines:N          N lines "line 1" .. "line N", each ended
//   entry:P          readEntry("P"), then "[the entry]" on a line of its own
//   entries:P        entry:P again and again, until the program ends
//   beep             beep
//   start            the program's start-up screen
//   farewell         the program's farewell
//   fatal:E:P        the fatal error report of error E at place P; the end
//   screens:N        N screens full of letters, each sent to the display at
//                    once (a flood of output, with no key waited for)
#pragma once

#include <string>
#include <vector>

namespace placings {
class Console;
class Display;
}  // namespace placings

namespace placings::testing {

// Runs the script; the console's ProgramEnd (Ctrl+Break, end of input, a
// fatal error report) comes out of it as it would out of the program flow.
// display: the one the console draws on.
void runProbeScript(Console& console, Display& display, const std::vector<std::string>& script);

}  // namespace placings::testing
