/*
 * Turns the arguments into a finished answer, the text for each stream and an exit status, and
 * leaves printing and exiting to the caller. The loop checks the arguments before help or version
 * is answered, so one unknown argument anywhere outweighs both. Without arguments the default
 * answer lets the class run.
 */
#include "command_line.h"

#include "common/program_end.h"
#include "common/text.h"

namespace placings {

namespace {

constexpr std::string_view usage =
    "Usage: placings [--help | --version]\n"
    "\n"
    "Scores the placings of one class of a livestock judging contest at the\n"
    "terminal, in French: the number of subjects, the scale, the difficulty\n"
    "coefficients (until the lowest possible score suits) and the official\n"
    "placing, then each contestant's answer, scored on the class's scale and\n"
    "on 100.\n"
    "\n"
    "Keys: Enter ends an entry; Backspace or the Left arrow erases the last\n"
    "character, Esc the whole entry; Ctrl+\\ (Ctrl+Break) ends the program at\n"
    "once.\n"
    "\n"
    "When standard output is not the terminal, the screen is still drawn at\n"
    "the terminal and a plain record of the session goes to standard output:\n"
    "  placings > class3.txt\n"
    "  placings | lpr\n"
    "Keys can also come from a file or a pipe:  placings < answers.txt\n"
    "\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "Exit status: 0 after the farewell or Ctrl+Break; 1 after an error report,\n"
    "a record that cannot be written, input that ended before the farewell or\n"
    "a terminal that cannot show the screen; 2 for an unknown argument.\n"
    "\n"
    "See man placings.\n";

}  // namespace

CommandLineAnswer answerCommandLine(std::span<const std::string_view> arguments) {
  bool help = false;
  bool version = false;
  for (const std::string_view argument : arguments) {
    if (argument == "--help") {
      help = true;
    } else if (argument == "--version") {
      version = true;
    } else {
      // Returning at the first unknown argument means that "--help --bogus" gives status 2 and no
      // help text.
      return {false, usageErrorStatus, "",
              usageErrorLine("placings", "unknown argument '" + printable(argument) + "'")};
    }
  }
  // Help wins over version in either order: "--version --help" answers with the usage alone.
  if (help) return {false, 0, std::string(usage), ""};
  // PLACINGS_VERSION must be a string literal, since it is joined to its neighbours at compile
  // time.
  if (version) return {false, 0, "placings " PLACINGS_VERSION "\n", ""};
  return {};
}

}  // namespace placings
