// Whole runs of the program through the fake platform, with the screen kept
// at every wait for a key, so that a test can look at the screen each prompt
// showed when the operator started typing the entry for it.
#pragma once

#include <string>
#include <vector>

#include "support/fake_platform.h"
#include "support/screen_text.h"

namespace placings::testing {

// The screen as the display showed it at one moment.
struct ScreenShot {
  std::vector<std::string> rows;  // rows 1 to 25, trailing blanks removed
  int cursorRow = 1;
  int cursorColumn = 1;
  int clearCount = 0;  // how often the display had been cleared until then

  const std::string& row(int number) const { return rows[number - 1]; }
  // Every row, one per line, for readable comparisons.
  std::string text() const;
};

// A display that takes a ScreenShot each time the console presents it, that
// is before every wait for a key.
class RecordingDisplay : public FakeDisplay {
 public:
  void present(int cursorRow, int cursorColumn, bool cursorVisible) override;
  ScreenShot shot() const;
  const std::vector<ScreenShot>& shots() const { return shots_; }

 private:
  std::vector<ScreenShot> shots_;
};

struct ProgramRun {
  int exitStatus = -1;
  int beeps = 0;  // counted once the run has ended and every beep has sounded
  // prompts[k]: the screen while waiting for the first key of entries[k].
  // When the input ended at a prompt, one more: the screen of that prompt.
  std::vector<ScreenShot> prompts;
  ScreenShot finalScreen;
};

// Runs the whole program with each entry typed and followed by Enter; the
// input ends after the last one.
ProgramRun runProgramWith(const std::vector<std::string>& entries);

}  // namespace placings::testing
