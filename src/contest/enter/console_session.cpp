#include "contest/enter/console_session.h"

#include <new>

#include "contest/enter/console_text.h"
#include "contest/model/messages.h"
#include "contest/model/text.h"

namespace placings::contest {

SessionOutcome runConsoleSession(Platform platform, const std::function<void(Console&)>& flow,
                                 const std::function<std::string()>& save, std::string_view inputEnded) {
  Console console(platform);
  console.openConsole();
  SessionOutcome outcome;
  try {
    flow(console);
  } catch (const ProgramEnd& end) {
    if (end.inputEnded) outcome = {1, std::string(inputEnded)};
  } catch (const SessionStop& stop) {
    outcome = {1, stop.problem};
  } catch (const std::bad_alloc&) {
    outcome = {1, tr("out of memory")};
  }
  // What was accepted before the end is kept, whatever the end was; a stop
  // already tried and told why it could not.
  if (std::string failed = save(); !failed.empty() && outcome.problem.empty()) outcome = {1, failed};
  console.closeConsole();
  return outcome;
}

void printLine(Console& console, std::u32string_view cells) {
  const auto width = static_cast<std::size_t>(console.screenWidth());
  const std::u32string_view shown = cells.substr(0, width);
  console.printText(shown);
  if (shown.size() < width) console.endLine();
}

void printLine(Console& console, std::string_view text) { printLine(console, cellText(text)); }

void printMessage(Console& console, std::string_view text) {
  for (const std::u32string& line : wrappedCells(text, static_cast<std::size_t>(console.screenWidth())))
    printLine(console, line);
}

std::string askLine(Console& console, std::string_view prompt) {
  // Room for the typing after the prompt on its row.
  const std::size_t room = static_cast<std::size_t>(std::max(console.screenWidth() - 12, 8));
  return std::string(trimBlanks(console.readLine(cellText(prompt, room))));
}

}  // namespace placings::contest
