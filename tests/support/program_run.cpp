/*
 * Runs the whole program against fake devices, then works out which recorded screen belongs to
 * which entry. Each present() updates the fake display before a copy of it is stored, so the
 * stored screens follow the waits for a key one to one and can be picked by counting keystrokes.
 */
#include "support/program_run.h"

#include "program/program.h"
#include "support/screen_text.h"

namespace placings::testing {

std::string ScreenShot::text() const {
  return screenAsText(static_cast<int>(rows.size()), [this](int row) { return rows[row - 1]; });
}

void RecordingDisplay::present(int cursorRow, int cursorColumn, bool cursorVisible) {
  FakeDisplay::present(cursorRow, cursorColumn, cursorVisible);
  shots_.push_back(shot());
}

ScreenShot RecordingDisplay::shot() const {
  ScreenShot screen;
  for (int row = 1; row <= screenRows; ++row) screen.rows.push_back(trimmedRow(rowText(row)));
  screen.cursorRow = lastCursorRow();
  screen.cursorColumn = lastCursorColumn();
  screen.clearCount = clearCount();
  return screen;
}

ProgramRun runProgramWith(const std::vector<std::string>& entries) {
  RecordingDisplay display;
  FakeKeyboard keyboard;
  FakeSpeaker speaker;
  ImmediateClock clock;
  PlainThreads threads;
  keyboard.typeLines(entries);

  ProgramRun run;
  run.exitStatus = runProgram(Platform{display, keyboard, speaker, clock, threads});
  run.beeps = speaker.tonesStarted();
  run.finalScreen = display.shot();

  // Each key is read after one present(), and an entry is its characters
  // and the Enter key.
  std::size_t firstKey = 0;
  // With entries "4" and "50" the first keys are 0 and 2, and firstKey ends at 5, the wait where
  // the input ran out. A run that ends early has fewer shots, so prompts may be shorter than
  // entries.
  for (const auto& entry : entries) {
    if (firstKey >= display.shots().size()) break;
    run.prompts.push_back(display.shots()[firstKey]);
    firstKey += entry.size() + 1;
  }
  if (firstKey < display.shots().size()) run.prompts.push_back(display.shots()[firstKey]);
  return run;
}

}  // namespace placings::testing
