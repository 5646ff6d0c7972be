// The correction of the contestants' answers, one after another.
#include "console/console.h"
#include "dialogs/dialogs.h"
#include "dialogs/entry_dialog.h"
#include "dialogs/validators.h"
#include "scoring/scoring.h"

namespace placings {

void correctAnswers(Console& console, JudgingClass& judgingClass) {
  do {
    askAnswer(console, judgingClass);
    scoreAnswer(judgingClass);
    showResult(console, judgingClass);
  } while (askMoreAnswers(console) == "O");
}

// The first place first. An identifier is not compared with the official
// ones here: one the official placing lacks, or one given twice, is scored
// as it stands.
void askAnswer(Console& console, JudgingClass& judgingClass) {
  const long subjectCount = elementNumber(judgingClass.subjectCount);
  // One dialog for the whole answer, of which only the counter changes.
  EntryDialog dialog{.prompt = "reponse a corriger",
                     .leadIn = counterLineLeadIn(1, judgingClass.subjectCount),
                     .afterEmpty = ReaskPoint::leadInLines,
                     .validator = EntryTest{startsWithLetterOrDigit, ReaskPoint::leadInLines}};
  for (Single counter = 1; elementNumber(counter) <= subjectCount; counter = nextCounter(counter)) {
    dialog.leadIn.counterLine->counter = counter;
    // Each attempt goes straight to its element, the next replacing a refused
    // one: nothing reads the answer before it is complete.
    askEntry(console, dialog,
             judgingClass.contestantAnswer[placingElementOfEntry(subjectCount, elementNumber(counter))]);
  }
}

void showResult(Console& console, JudgingClass& judgingClass) {
  console.clearScreen();
  console.printText("la reponse est: ");
  console.printNumber(judgingClass.score);
  console.endLine();
  console.endLine();
  console.endLine();
  computeResultOn100(judgingClass);
  console.printText("la resultat ramene sur 100 point est: ");
  console.printNumber(judgingClass.resultOn100);
  console.endLine();
  console.endLine();
  console.endLine();
}

// The prompt follows the result lines, which stay on the screen.
std::string askMoreAnswers(Console& console) {
  return askChoice(console, "d'autres donnees a corriger O/N ", isYesOrNo);
}

}  // namespace placings
