/*
 * Carries out a script by turning each word into console calls, in the order given. runProbeScript
 * hands the words to runWord, which splits name from argument and picks the call; the longer
 * operations have helpers. An unknown name throws invalid_argument, and any exception, ProgramEnd
 * included, leaves the remaining words unrun.
 */
#include "terminal/probe_script.h"

#include <stdexcept>
#include <string_view>

#include "console/console.h"
#include "dialogs/dialogs.h"
#include "platform/platform.h"

namespace placings::testing {

namespace {

void entry(Console& console, const std::string& prompt) {
  const std::string taken = console.readEntry(prompt);
  console.printText("[" + taken + "]");
  console.endLine();
}

void fillScreens(Console& console, Display& display, int count) {
  for (int screen = 0; screen < count; ++screen) {
    console.clearScreen();
    // One column short of the width, so a row ends through endLine and not at the right edge. The
    // letters go round: screen 0 is all a, screen 25 all z, screen 26 all a again.
    const std::string row(static_cast<std::size_t>(console.screenWidth() - 1),
                          static_cast<char>('a' + screen % 26));
    // Stops one row before scrollingRows, which leaves the last endLine a row to move to.
    for (int line = 1; line < scrollingRows; ++line) {
      console.printText(row);
      console.endLine();
    }
    display.present(console.cursorRow(), console.cursorColumn(), false);
  }
}

void runWord(Console& console, Display& display, const std::string& word) {
  const auto colon = word.find(':');
  const std::string name = word.substr(0, colon);
  // Only the first colon splits, so text:a:b prints a:b. A word without a colon has an empty
  // argument.
  const std::string argument = colon == std::string::npos ? "" : word.substr(colon + 1);
  if (name == "clear") {
    console.clearScreen();
  } else if (name == "line") {
    console.endLine();
  } else if (name == "text") {
    console.printText(argument);
  } else if (name == "number") {
    console.printNumber(std::stof(argument));
  } else if (name == "lines") {
    for (int line = 1; line <= std::stoi(argument); ++line) {
      console.printText("line " + std::to_string(line));
      console.endLine();
    }
  } else if (name == "entry") {
    entry(console, argument);
  } else if (name == "entries") {
    // No exit condition: only an exception out of entry ends this loop.
    for (;;) entry(console, argument);
  } else if (name == "beep") {
    console.beep();
  } else if (name == "start") {
    showStartScreen(console);
  } else if (name == "farewell") {
    showFarewell(console);
  } else if (name == "screens") {
    fillScreens(console, display, std::stoi(argument));
  } else if (name == "fatal") {
    // For fatal:5:120 the argument is 5:120, which gives error 5 at place 120.
    const auto second = argument.find(':');
    console.reportFatalError(std::stoi(argument.substr(0, second)), std::stoi(argument.substr(second + 1)));
    // Ends the script even though the report itself has returned, so no later word can draw over
    // it.
    throw ProgramEnd{};
  } else {
    throw std::invalid_argument("console_probe: unknown word " + word);
  }
}

}  // namespace

void runProbeScript(Console& console, Display& display, const std::vector<std::string>& script) {
  for (const std::string& word : script) runWord(console, display, word);
}

}  // namespace placings::testing
