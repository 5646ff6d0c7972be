// The whole life of the program on a platform: the start-up screen, the
// set-up of one class, the answers and the farewell.
#pragma once

#include <string_view>

#include "platform/platform.h"

namespace placings {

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
// What standard error says of an end that the screen does not explain;
// empty for the others.
std::string_view endProblem(RunEnd end);

// The run on the given platform.
RunEnd runClass(Platform platform);
// The same, as an exit status.
int runProgram(Platform platform);

}  // namespace placings
