// A session of the entry console or of reconcile on placings' console: the
// flow run until it ends, by its own end, Ctrl+\ (or an ending signal), the
// end of the keys or a stop, and then, however it ended, every change saved
// before the console closes.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "platform/platform.h"

namespace placings::contest {

// Thrown by a flow that cannot go on: a station file that another program
// changed, a save or a log that could not be written. The problem goes to
// standard error once the terminal is handed back.
struct SessionStop {
  std::string problem;
};

struct SessionOutcome {
  int status = 0;
  std::string problem;  // for standard error; empty when the screen said it all
};

// Runs the flow on a console of the platform, then save(), whose failure
// ("PATH: reason" or a sentence) ends the session with status 1. The keys
// ending before the flow's own end give status 1 and inputEnded as the
// problem.
SessionOutcome runConsoleSession(Platform platform, const std::function<void(Console&)>& flow,
                                 const std::function<std::string()>& save, std::string_view inputEnded);

// Prints a line of cells from column 1: cut to the screen's width, and
// ended unless it filled the row, which ends it by itself.
void printLine(Console& console, std::u32string_view cells);
// A text of any script as printLine prints it.
void printLine(Console& console, std::string_view text);
// A message, broken into lines of the screen's width.
void printMessage(Console& console, std::string_view text);
// The prompt, with "? " after it, and the line typed, blanks around it
// left out.
std::string askLine(Console& console, std::string_view prompt);

}  // namespace placings::contest
