// The minimum value of the class, shown until the operator accepts it.
#include "console/console.h"
#include "dialogs/dialogs.h"
#include "dialogs/entry_dialog.h"
#include "dialogs/validators.h"
#include "scoring/scoring.h"

namespace placings {

void confirmMinimumValue(Console& console, JudgingClass& judgingClass) {
  for (;;) {
    computeMinimumValue(judgingClass);
    // The number brings its own trailing blank: " 90 est la valeur minimale".
    const auto printMinimum = [&judgingClass](Console& screen) {
      screen.printNumber(judgingClass.minimumValue);
      screen.printText("est la valeur minimale");
      screen.endLine();
      screen.endLine();
      screen.endLine();
    };
    const std::string answer = askEntry(console, {.prompt = "est-elle la valeur minimale desiree O/N",
                                                  .leadIn = {.clearsScreen = true, .lines = printMinimum},
                                                  .afterEmpty = ReaskPoint::prompt,
                                                  .validator = EntryTest{isYesOrNo, ReaskPoint::leadIn}});
    if (answer == "O") return;
    if (askWhatToChange(console) == "E") {
      askScale(console, judgingClass);
    } else {
      askCoefficients(console, judgingClass);
    }
  }
}

// Asked below the refused minimum value, which stays on the screen.
std::string askWhatToChange(Console& console) {
  return askChoice(console, "Desirez-vous modifier l'echelle ou les coefficients [E/C]",
                   isScaleOrCoefficients);
}

}  // namespace placings
