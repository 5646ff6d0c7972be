// The dialogs of the class set-up: subject count, scale, coefficients and
// official placing.
#include "console/console.h"
#include "console/number_text.h"
#include "dialogs/dialogs.h"
#include "dialogs/entry_dialog.h"
#include "dialogs/validators.h"

namespace placings {

namespace {

void printSubjectCountExplanation(Console& console) {
  console.printText(" Le nombre de sujets par classe peut-etre entre 3 et 9 sujets.");
  console.endLine();
  console.endLine();
  console.endLine();
}

}  // namespace

// Continues below the start-up screen, with no clearing.
void askSubjectCount(Console& console, JudgingClass& judgingClass) {
  const std::string entry =
      askEntry(console, {.prompt = " Nombre de sujets",
                         .leadIn = {.clearsScreen = false, .lines = printSubjectCountExplanation},
                         .afterEmpty = ReaskPoint::leadInLines,
                         .validator = EntryTest{isSubjectCountEntry, ReaskPoint::leadInLines}});
  // isSubjectCountEntry has let through only a value of 3, 4 and so on up to 9, so the loops and
  // element numbers below can rely on that range.
  judgingClass.subjectCount = storeSingle(textToNumber(entry));
  console.clearScreen();
}

void askScale(Console& console, JudgingClass& judgingClass) {
  const std::string entry = askEntry(console, {.prompt = "echelle de pointage de la classe est",
                                               .leadIn = {.clearsScreen = true, .lines = nullptr},
                                               .afterEmpty = ReaskPoint::leadIn,
                                               .validator = EntryTest{isScaleEntry, ReaskPoint::leadIn}});
  // Both fields get the same number: score holds the scale too when this returns, and whatever
  // score it held before is lost.
  judgingClass.score = storeSingle(textToNumber(entry));
  judgingClass.scale = judgingClass.score;
}

// Asks all N-1 coefficients from the top: the first lies between the first
// and second places.
void askCoefficients(Console& console, JudgingClass& judgingClass) {
  const long subjectCount = elementNumber(judgingClass.subjectCount);
  // One pass for each gap between neighbouring places, so one fewer than the subjects: with 5
  // subjects the counter runs from 1 to 4, and the last counter line still reads 4 / 5.
  for (Single counter = 1; elementNumber(counter) <= subjectCount - 1; counter = nextCounter(counter)) {
    const std::string entry =
        askEntry(console, {.prompt = "coefficient de difficultes",
                           .leadIn = counterLineLeadIn(counter, judgingClass.subjectCount),
                           .afterEmpty = ReaskPoint::leadInLines,
                           .validator = EntryTest{isCoefficientEntry, ReaskPoint::leadInLines}});
    // The index is not checked here, so the arrays must already be sized for this subject count;
    // sizeArrays gives them 6 elements for 5 subjects.
    const long element = coefficientElementOfEntry(subjectCount, elementNumber(counter));
    // When confirmMinimumValue asks for the coefficients again, the new pass overwrites the same
    // elements one by one.
    judgingClass.difficultyCoefficients[element] = storeSingle(textToNumber(entry));
  }
}

// The first place first; any identifier is taken as typed.
void askOfficialPlacing(Console& console, JudgingClass& judgingClass) {
  const long subjectCount = elementNumber(judgingClass.subjectCount);
  // Runs up to the subject count itself, one pass more than the coefficients: 5 subjects give 5
  // identifiers.
  for (Single counter = 1; elementNumber(counter) <= subjectCount; counter = nextCounter(counter)) {
    // With no validator only an empty entry is asked again. The string is not const, so that it
    // can be moved into the record below instead of copied.
    std::string entry = askEntry(console, {.prompt = "classement officiel",
                                           .leadIn = counterLineLeadIn(counter, judgingClass.subjectCount),
                                           .afterEmpty = ReaskPoint::leadInLines,
                                           .validator = std::nullopt});
    judgingClass.officialPlacing[placingElementOfEntry(subjectCount, elementNumber(counter))] =
        std::move(entry);
  }
}

}  // namespace placings
