// The screens that open and close the program.
#include "console/console.h"
#include "dialogs/dialogs.h"

namespace placings {

void showStartScreen(Console& console) {
  console.clearScreen();
  // The loops count screen rows from the top: 1 to 6 stay blank, the text takes 7 and 8, and 9 to
  // 13 stay blank, so the next dialog starts on row 14.
  for (int row = 1; row <= 6; ++row) console.endLine();
  console.printText("          PREPARE PAR PALUSKET AGR. ET DOVRANIK DTA.");
  console.endLine();
  console.printText("          KESTRAVIN.");
  console.endLine();
  for (int row = 9; row <= 13; ++row) console.endLine();
}

void showFarewell(Console& console) {
  console.clearScreen();
  console.printText(" MERCI A LA PROCHAINE");
  console.endLine();
}

}  // namespace placings
