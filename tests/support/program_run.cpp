#include "support/program_run.h"

#include "core/program.h"

namespace placings::testing {

std::string ScreenShot::text() const {
  std::string text;
  for (const auto& row : rows) text += row + '\n';
  return text;
}

std::string screenText(const std::vector<std::string>& topRows) {
  ScreenShot screen;
  screen.rows = topRows;
  screen.rows.resize(screenRows);
  return screen.text();
}

void RecordingDisplay::present(int cursorRow, int cursorColumn, bool cursorVisible) {
  FakeDisplay::present(cursorRow, cursorColumn, cursorVisible);
  shots_.push_back(shot());
}

ScreenShot RecordingDisplay::shot() const {
  ScreenShot screen;
  for (int row = 1; row <= screenRows; ++row) {
    std::string line = rowText(row);
    line.erase(line.find_last_not_of(' ') + 1);
    screen.rows.push_back(std::move(line));
  }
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
  keyboard.typeLines(entries);

  ProgramRun run;
  run.exitStatus = runProgram(Platform{display, keyboard, speaker, clock});
  run.beeps = speaker.tonesStarted();
  run.finalScreen = display.shot();

  // Each key is read after one present(), and an entry is its characters
  // and the Enter key.
  std::size_t firstKey = 0;
  for (const auto& entry : entries) {
    if (firstKey >= display.shots().size()) break;
    run.prompts.push_back(display.shots()[firstKey]);
    firstKey += entry.size() + 1;
  }
  if (firstKey < display.shots().size()) run.prompts.push_back(display.shots()[firstKey]);
  return run;
}

}  // namespace placings::testing
