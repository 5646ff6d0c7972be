// The whole life of the program: the start-up screen, the set-up of one
// class, the answers and the farewell.
#pragma once

#include "platform/platform.h"
#include "platform/terminal.h"

namespace placings {

class Console;

// How a run ended.
enum class RunEnd {
  farewell,
  breakRequested,    // Ctrl+Break (or an end the platform asked for)
  fatalErrorReport,  // the report stays on the screen
  inputEnded,        // no key could come before the farewell
};

// 0 after the farewell and Ctrl+Break, 1 after a fatal error report or an
// input that ended first: a script can tell a class scored from one that
// was not.
int exitStatus(RunEnd end);

// The run at the terminal this process was started from. Returns the exit
// status (see TerminalPlatform::finish), 1 when the terminal cannot be used.
// hook: for test binaries, the moments of the platform's start.
int runProgram(const TerminalHook& hook = {});

// The run on the given platform.
RunEnd runClass(Platform platform);
// The same, as an exit status.
int runProgram(Platform platform);

void showStartScreen(Console& console);
void showFarewell(Console& console);

}  // namespace placings
