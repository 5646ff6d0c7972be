/*
 * Runs a probe script on the fake platform to learn what the screen should show, then compares
 * that with the screen of an emulated terminal. modelRun plays the script to its end or to a
 * ProgramEnd and hands back the platform with its final display. showsModel repeats the comparison
 * until it holds or the wait runs out; comparison and failure message both take their rows from
 * expectedRow, so they cannot disagree.
 */
#include "terminal/probe_model.h"

#include "console/console.h"
#include "support/screen_text.h"
#include "terminal/probe_script.h"

namespace placings::testing {

std::vector<std::string> probeCommand(const std::vector<std::string>& script) {
  std::vector<std::string> command{PLACINGS_PROBE};
  command.insert(command.end(), script.begin(), script.end());
  return command;
}

std::unique_ptr<FakePlatform> modelRun(const std::vector<std::string>& script, const std::vector<Key>& keys,
                                       int width) {
  auto fake = std::make_unique<FakePlatform>(width);
  for (Key key : keys) fake->keyboard.press(key);
  Console console(fake->platform());
  console.openConsole();
  // ProgramEnd is an ordinary way for a script to finish, so it is swallowed here and the console
  // is closed as after a complete run.
  try {
    runProbeScript(console, fake->display, script);
  } catch (const ProgramEnd&) {
  }
  console.closeConsole();
  return fake;
}

std::vector<Key> typed(std::string_view text) {
  FakeKeyboard keyboard;
  keyboard.type(text);
  std::vector<Key> keys;
  // Ends at the first event that is not a key, so it relies on waitKey giving one once the text is
  // used up.
  for (KeyEvent event = keyboard.waitKey(); event.kind == KeyEvent::Kind::key; event = keyboard.waitKey()) {
    keys.push_back(event.key);
  }
  return keys;
}

namespace {

std::string expectedRow(const PtyTerminal& terminal, const FakePlatform& model, int row) {
  // The model has no rows below screenRows, so a taller terminal must be blank there. An
  // 80-character row on a terminal of 100 columns gains 20 blanks; without them the strings would
  // differ in length and never match.
  std::string text = row <= screenRows ? model.display.rowText(row) : std::string();
  text.resize(static_cast<std::size_t>(terminal.columns()), ' ');
  return text;
}

bool matches(const PtyTerminal& terminal, const FakePlatform& model) {
  for (int row = 1; row <= terminal.rows(); ++row) {
    if (terminal.rowText(row) != expectedRow(terminal, model, row)) return false;
  }
  return terminal.cursorRow() == model.display.lastCursorRow() &&
         terminal.cursorColumn() == model.display.lastCursorColumn() && terminal.cursorVisible();
}

}  // namespace

::testing::AssertionResult showsModel(PtyTerminal& terminal, const FakePlatform& model) {
  if (terminal.waitUntil([&] { return matches(terminal, model); })) return ::testing::AssertionSuccess();
  const std::string expected =
      screenAsText(terminal.rows(), [&](int row) { return expectedRow(terminal, model, row); });
  return ::testing::AssertionFailure()
         << "expected screen:\n"
         << expected << "cursor " << model.display.lastCursorRow() << "," << model.display.lastCursorColumn()
         << " shown\nemulated screen:\n"
         << terminal.screenText() << "cursor " << terminal.cursorRow() << "," << terminal.cursorColumn()
         << (terminal.cursorVisible() ? " shown" : " hidden");
}

}  // namespace placings::testing
