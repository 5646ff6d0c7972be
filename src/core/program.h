// The whole life of the program: the start-up screen, the set-up of one
// class, the answers and the farewell.
#pragma once

#include "platform/platform.h"

namespace placings {

class Console;

// The run at the terminal this process was started from. Returns the exit
// status: 0 after every ordinary end, 1 when the terminal cannot be used.
int runProgram();

// The run on the given platform; returns the exit status (always 0).
int runProgram(Platform platform);

void showStartScreen(Console& console);
void showFarewell(Console& console);

}  // namespace placings
