// Whole runs from the start-up screen to the farewell, and how a run ends:
// the exit status each end gives, so that a script can tell a class scored
// to the farewell from one that was not.
#include "program/program.h"

#include <gtest/gtest.h>

#include <new>
#include <ostream>
#include <string>
#include <vector>

#include "program/dialogue_texts.h"
#include "support/fake_platform.h"
#include "support/program_run.h"

namespace placings {
namespace {

using namespace testing;

TEST(ProgramFlow, WholeClassShowsEveryScreenInOrder) {
  const std::vector<std::string> entries = {"5", "100", "1", "2", "3", "4", "O", "A", "B",
                                            "C", "D",   "E", "A", "B", "C", "E", "D", "N"};
  std::vector<std::string> countScreen = startUpRows();
  countScreen.insert(countScreen.end(), {countExplanation, "", "", countPrompt});
  // The screen at each prompt, when the operator starts typing entries[k].
  const std::vector<std::vector<std::string>> screens = {
      countScreen,
      {scalePrompt},
      {" 1 / 5", coefficientPrompt},
      {" 2 / 5", coefficientPrompt},
      {" 3 / 5", coefficientPrompt},
      {" 4 / 5", coefficientPrompt},
      // 4 x 1 + 6 x 2 + 6 x 3 + 4 x 4 = 50 below the scale.
      {minimumLine(" 50 "), "", "", minimumPrompt},
      {" 1 / 5", officialPrompt},
      {" 2 / 5", officialPrompt},
      {" 3 / 5", officialPrompt},
      {" 4 / 5", officialPrompt},
      {" 5 / 5", officialPrompt},
      {" 1 / 5", answerPrompt},
      {" 2 / 5", answerPrompt},
      {" 3 / 5", answerPrompt},
      {" 4 / 5", answerPrompt},
      {" 5 / 5", answerPrompt},
      // Swapping the two last places costs the last coefficient entered.
      concat(resultRows(" 96 ", " 96 "), {morePrompt}),
  };
  const ProgramRun run = runProgramWith(entries);
  ASSERT_EQ(run.prompts.size(), entries.size());
  for (std::size_t k = 0; k < entries.size(); ++k) {
    EXPECT_EQ(run.prompts[k].text(), screenText(screens[k])) << "at the prompt for entry " << k;
    EXPECT_EQ(run.prompts[k].cursorRow, static_cast<int>(screens[k].size())) << "entry " << k;
  }
  EXPECT_EQ(run.finalScreen.text(), screenText({farewell}));
  EXPECT_EQ(run.finalScreen.cursorRow, 2);
  EXPECT_EQ(run.finalScreen.cursorColumn, 1);
  EXPECT_EQ(run.beeps, 0);
  EXPECT_EQ(run.exitStatus, 0);
}

TEST(Program, EndsInOrderWhenInputEnds) {
  FakePlatform fake;
  // Status 1: the class was not finished.
  EXPECT_EQ(runProgram(fake.platform()), 1);
  // With no keys the input ends at the first prompt; the credits stay.
  EXPECT_TRUE(fake.display.closed());
}

// The system refuses memory when the display is presented a chosen time.
class MemoryRunsOutDisplay : public FakeDisplay {
 public:
  explicit MemoryRunsOutDisplay(int afterPresents) : presentsLeft_(afterPresents) {}
  void present(int cursorRow, int cursorColumn, bool cursorVisible) override {
    if (presentsLeft_-- == 0) throw std::bad_alloc();
    FakeDisplay::present(cursorRow, cursorColumn, cursorVisible);
  }

 private:
  int presentsLeft_;
};

struct EndCase {
  const char* name;
  std::vector<std::string> entries;
  bool breakAfterEntries;
  bool memoryRunsOut;
  RunEnd end;
  int status;
  friend void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }
};

class RunEnds : public ::testing::TestWithParam<EndCase> {};

TEST_P(RunEnds, GiveTheirExitStatus) {
  const EndCase& c = GetParam();
  FakePlatform fake;
  fake.keyboard.typeLines(c.entries);
  if (c.breakAfterEntries) fake.keyboard.pressBreak();
  // Past the start-up screen and the first prompt: a wait for a key of the
  // dialogs.
  MemoryRunsOutDisplay display(c.memoryRunsOut ? 5 : -1);
  const RunEnd end = runClass(Platform{display, fake.keyboard, fake.speaker, fake.clock, fake.threads});
  EXPECT_EQ(end, c.end);
  EXPECT_EQ(exitStatus(end), c.status);
  EXPECT_TRUE(display.closed());
  if (c.memoryRunsOut) {
    EXPECT_NE(display.screenText().find("Error 7  at pgm-ctr: 900"), std::string::npos)
        << display.screenText();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ends, RunEnds,
    ::testing::Values(EndCase{"Farewell", concat(classOf4, {"A", "B", "C", "D", "N"}), false, false,
                              RunEnd::farewell, 0},
                      EndCase{"CtrlBreak", {"4", "50"}, true, false, RunEnd::breakRequested, 0},
                      EndCase{"InputEnded", {"4", "50"}, false, false, RunEnd::inputEnded, 1},
                      EndCase{"FatalErrorReport", classOf4, false, true, RunEnd::fatalErrorReport, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace placings
