/*
 * Takes one class from the start screen to the farewell, sharing one record between the steps, and
 * turns a normal or thrown end into a RunEnd that decides the exit status.
 */
#include "program/program.h"

#include <new>

#include "console/console.h"
#include "dialogs/dialogs.h"
#include "record/fatal_error.h"
#include "record/judging_class.h"

namespace placings {

namespace {

void judgeOneClass(Console& console) {
  JudgingClass judgingClass;
  showStartScreen(console);
  askSubjectCount(console, judgingClass);
  // The count must be set by now: 4 gives each array the elements 0 to 4, while the initial 0
  // would give element 0 alone.
  sizeArrays(judgingClass);
  askScale(console, judgingClass);
  askCoefficients(console, judgingClass);
  confirmMinimumValue(console, judgingClass);
  askOfficialPlacing(console, judgingClass);
  correctAnswers(console, judgingClass);
  showFarewell(console);
}

}  // namespace

RunEnd runClass(Platform platform) {
  Console console(platform);
  console.openConsole();
  RunEnd end = RunEnd::farewell;
  try {
    // An exception thrown in a handler passes by the handlers beside it, so memory exhaustion
    // becomes a FatalError in an inner try for the outer one to catch.
    try {
      judgeOneClass(console);
    } catch (const std::bad_alloc&) {
      throw FatalError{ErrorNumber::outOfMemory, ErrorPlace::memoryExhausted};
    }
  } catch (const FatalError& error) {
    // Set before the report, so that a ProgramEnd thrown while it prints still gives status 1.
    end = RunEnd::fatalErrorReport;
    try {
      console.reportFatalError(static_cast<int>(error.errorNumber), static_cast<int>(error.place));
    } catch (const ProgramEnd&) {
      // The report ends the program (and so does a Ctrl+Break met while it
      // prints).
    }
  } catch (const ProgramEnd& programEnd) {
    end = programEnd.inputEnded ? RunEnd::inputEnded : RunEnd::breakRequested;
  }
  console.closeConsole();
  return end;
}

int exitStatus(RunEnd end) {
  switch (end) {
    case RunEnd::farewell:
    case RunEnd::breakRequested:
      return 0;
    case RunEnd::fatalErrorReport:
    case RunEnd::inputEnded:
      return 1;
  }
  // Reached only by a value that is no enumerator, which counts as a failure.
  return 1;
}

std::string_view endProblem(RunEnd end) {
  return end == RunEnd::inputEnded ? "the input ended before the class was finished" : "";
}

int runProgram(Platform platform) { return exitStatus(runClass(platform)); }

}  // namespace placings
