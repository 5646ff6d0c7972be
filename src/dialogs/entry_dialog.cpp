/*
 * Runs the ask-again loop of the dialogs: askEntry shows the lead-in, reads an entry, tests it
 * and, after a refusal, beeps and goes back as far as the dialog's re-ask point says. askChoice is
 * the same loop with no lead-in, while counterLineLeadIn prepares the counter that showLeadIn
 * prints through printCounterLine.
 */
#include "dialogs/entry_dialog.h"

#include "console/console.h"

namespace placings {

namespace {

void showLeadIn(Console& console, const LeadIn& leadIn, bool withClearing) {
  if (withClearing && leadIn.clearsScreen) console.clearScreen();
  if (leadIn.counterLine)
    printCounterLine(console, leadIn.counterLine->counter, leadIn.counterLine->subjectCount);
  // Calling an empty std::function throws std::bad_function_call, and counterLineLeadIn leaves
  // lines empty, hence the test.
  if (leadIn.lines) leadIn.lines(console);
}

}  // namespace

void askEntry(Console& console, const EntryDialog& dialog, std::string& entry) {
  showLeadIn(console, dialog.leadIn, true);
  for (;;) {
    entry = console.readEntry(dialog.prompt);
    ReaskPoint reaskPoint;
    // Tested before the validator, because tests such as startsWithLetterOrDigit read
    // entry.front(), which an empty string does not have.
    if (entry.empty()) {
      reaskPoint = dialog.afterEmpty;
    } else if (!dialog.validator || dialog.validator->accepts(entry)) {
      return;
    } else {
      reaskPoint = dialog.validator->afterReject;
    }
    console.beep();
    switch (reaskPoint) {
      case ReaskPoint::prompt:
        break;
      case ReaskPoint::leadInLines:
        showLeadIn(console, dialog.leadIn, false);
        break;
      case ReaskPoint::leadIn:
        showLeadIn(console, dialog.leadIn, true);
        break;
    }
  }
}

std::string askChoice(Console& console, std::string_view prompt, bool (*accepts)(std::string_view entry)) {
  return askEntry(console, {.prompt = prompt,
                            .leadIn = {.clearsScreen = false, .lines = nullptr},
                            .afterEmpty = ReaskPoint::prompt,
                            .validator = EntryTest{accepts, ReaskPoint::prompt}});
}

void printCounterLine(Console& console, Single counter, Single subjectCount) {
  console.printNumberPair(counter, '/', subjectCount);
  console.endLine();
}

LeadIn counterLineLeadIn(Single counter, Single subjectCount) {
  return LeadIn{.clearsScreen = true, .counterLine = CounterLine{counter, subjectCount}};
}

}  // namespace placings
