// Every dialog of the program. Each reads the operator's entries through the
// entry pattern (entry_dialog.h) and writes what it accepts into the record.
#pragma once

#include <string>

#include "record/judging_class.h"

namespace placings {

class Console;

// The start-up screen, whose last rows the subject count's dialog follows.
void showStartScreen(Console& console);
// The last screen: the farewell line, which stays on the terminal.
void showFarewell(Console& console);

// The class set-up.
void askSubjectCount(Console& console, JudgingClass& judgingClass);
void askScale(Console& console, JudgingClass& judgingClass);
void askCoefficients(Console& console, JudgingClass& judgingClass);
void askOfficialPlacing(Console& console, JudgingClass& judgingClass);

// Shows the minimum value until the operator accepts it, re-asking the scale
// or the coefficients as the operator chooses.
void confirmMinimumValue(Console& console, JudgingClass& judgingClass);
// "E" (the scale) or "C" (the coefficients).
std::string askWhatToChange(Console& console);

// Corrects answers one after another until the operator declines.
void correctAnswers(Console& console, JudgingClass& judgingClass);
void askAnswer(Console& console, JudgingClass& judgingClass);
void showResult(Console& console, JudgingClass& judgingClass);
// "O" (another answer) or "N".
std::string askMoreAnswers(Console& console);

}  // namespace placings
