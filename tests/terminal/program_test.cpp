// The real program at a pseudo-terminal: the screens of a whole class as the
// terminal shows them, Ctrl+\ in the middle of a dialog, and keys typed
// before the program has started.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program/dialogue_texts.h"
#include "support/program_run.h"
#include "terminal/pty_terminal.h"

namespace placings::testing {
namespace {

// Waits until the emulated screen holds exactly these top rows, blanks below,
// with the cursor shown at this place.
::testing::AssertionResult showsScreen(PtyTerminal& terminal, const std::vector<std::string>& rows,
                                       int cursorRow, int cursorColumn) {
  const std::string expected = screenText(rows);
  const auto matches = [&] {
    return terminal.screenText() == expected && terminal.cursorRow() == cursorRow &&
           terminal.cursorColumn() == cursorColumn && terminal.cursorVisible();
  };
  if (terminal.waitUntil(matches)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "expected screen:\n"
         << expected << "cursor " << cursorRow << "," << cursorColumn << " shown\nemulated screen:\n"
         << terminal.screenText() << "cursor " << terminal.cursorRow() << "," << terminal.cursorColumn()
         << (terminal.cursorVisible() ? " shown" : " hidden");
}

// A prompt on the last of the rows, waiting for its entry after "? ".
::testing::AssertionResult showsPrompt(PtyTerminal& terminal, const std::vector<std::string>& rows) {
  return showsScreen(terminal, rows, static_cast<int>(rows.size()), static_cast<int>(rows.back().size()) + 2);
}

std::string counterLine(int counter) { return " " + std::to_string(counter) + " / 4"; }

std::string keysOf(const std::vector<std::string>& entries) {
  std::string keys;
  for (const std::string& entry : entries) keys += entry + '\r';
  return keys;
}

const std::vector<std::string> startUpScreen = concat(startUpRows(), {countExplanation, "", "", countPrompt});

// Every entry of a class of 4 with two answers, each with the screen shown
// when it is asked: scale 50, coefficients 3, 2 and 1, official placing
// A B C D; the answers B A D C (46 on 50) and A A C D (45 on 50).
struct Step {
  std::vector<std::string> screen;
  std::string entry;
};

std::vector<Step> classOf4WithTwoAnswers() {
  std::vector<Step> steps{{startUpScreen, "4"}, {{scalePrompt}, "50"}};
  const auto items = [&](const std::string& prompt, const std::vector<std::string>& entries) {
    for (std::size_t k = 0; k < entries.size(); ++k) {
      steps.push_back({{counterLine(static_cast<int>(k) + 1), prompt}, entries[k]});
    }
  };
  items(coefficientPrompt, {"3", "2", "1"});
  steps.push_back({{minimumLine(" 30 "), "", "", minimumPrompt}, "O"});
  items(officialPrompt, {"A", "B", "C", "D"});
  items(answerPrompt, {"B", "A", "D", "C"});
  steps.push_back({concat(resultRows(" 46 ", " 92 "), {morePrompt}), "O"});
  items(answerPrompt, {"A", "A", "C", "D"});
  steps.push_back({concat(resultRows(" 45 ", " 90 "), {morePrompt}), "N"});
  return steps;
}

void expectTerminalHandedBack(const PtyTerminal& terminal) {
  EXPECT_TRUE(sameModes(terminal.modes(), terminal.modesBefore()))
      << "before: " << describeModes(terminal.modesBefore())
      << "\nafter:  " << describeModes(terminal.modes());
  EXPECT_TRUE(terminal.cursorVisible());
  EXPECT_FALSE(terminal.alternateScreenUsed());
}

void expectFarewellAlone(PtyTerminal& terminal) {
  const auto status = terminal.waitExit();
  EXPECT_TRUE(exitedWith(status, 0)) << describeStatus(status);
  EXPECT_EQ(terminal.screenText(), screenText({farewell}));
  EXPECT_EQ(terminal.cursorRow(), 2);
  EXPECT_EQ(terminal.cursorColumn(), 1);
  expectTerminalHandedBack(terminal);
}

TEST(ProgramAtTerminal, StartUpScreenShowsTheCreditsAndTheFirstPrompt) {
  PtyTerminal terminal({PLACINGS_BINARY});
  ASSERT_TRUE(showsScreen(terminal, startUpScreen, 17, 20));
  EXPECT_EQ(terminal.rowText(7).substr(0, authorsCredit.size()), authorsCredit);
  EXPECT_EQ(terminal.rowText(8).substr(0, makersCredit.size()), makersCredit);
  EXPECT_EQ(terminal.rowText(14).substr(0, countExplanation.size()), countExplanation);
  EXPECT_EQ(terminal.rowText(17).substr(0, countPrompt.size() + 1), countPrompt + " ");
  EXPECT_EQ(terminal.bellCount(), 0);
}

TEST(ProgramAtTerminal, WholeClassOf4WithTwoAnswersEndsWithTheFarewell) {
  PtyTerminal terminal({PLACINGS_BINARY});
  const std::vector<Step> steps = classOf4WithTwoAnswers();
  for (std::size_t k = 0; k < steps.size(); ++k) {
    ASSERT_TRUE(showsPrompt(terminal, steps[k].screen))
        << "before entry " << k << " (" << steps[k].entry << ")";
    terminal.type(steps[k].entry + "\r");
  }
  expectFarewellAlone(terminal);
  EXPECT_EQ(terminal.bellCount(), 0);
}

TEST(ProgramAtTerminal, CtrlBackslashInADialogEndsAtOnceWithTheScreenUnchanged) {
  PtyTerminal terminal({PLACINGS_BINARY});
  ASSERT_TRUE(showsPrompt(terminal, startUpScreen));
  terminal.type("4\r");
  ASSERT_TRUE(showsPrompt(terminal, {scalePrompt}));
  terminal.type("50\r");
  ASSERT_TRUE(showsPrompt(terminal, {counterLine(1), coefficientPrompt}));
  terminal.type("3\r");
  ASSERT_TRUE(showsPrompt(terminal, {counterLine(2), coefficientPrompt}));
  // A refused coefficient, then the next one half typed.
  terminal.type("x\r");
  const std::vector<std::string> halfTyped{counterLine(2), typed(coefficientPrompt, "x"), counterLine(2),
                                           typed(coefficientPrompt, "2")};
  terminal.type("2");
  ASSERT_TRUE(showsScreen(terminal, halfTyped, 4, 30));
  ASSERT_TRUE(terminal.waitUntil([&] { return terminal.bellCount() == 1; }));

  // What follows the Ctrl+\ is never read: it would end this entry and ask
  // the next coefficient.
  terminal.type("\x1c\r1\r");
  const auto status = terminal.waitExit();
  EXPECT_TRUE(exitedWith(status, 0)) << describeStatus(status);
  EXPECT_EQ(terminal.screenText(), screenText(halfTyped));
  // The shell's prompt on a fresh line, below the half-typed entry.
  EXPECT_EQ(terminal.cursorRow(), 5);
  EXPECT_EQ(terminal.cursorColumn(), 1);
  EXPECT_EQ(terminal.bellCount(), 1);
  expectTerminalHandedBack(terminal);
}

TEST(ProgramAtTerminal, KeysTypedBeforeTheProgramStartsAreTakenInOrder) {
  // The program starts only once the keys wait at the terminal, which is
  // still in line mode and has echoed them: the program's first clearing
  // must leave nothing of that echo, and every key must count.
  PtyTerminal terminal({AWAIT_INPUT, PLACINGS_BINARY});
  std::vector<std::string> entries;
  for (const Step& step : classOf4WithTwoAnswers()) entries.push_back(step.entry);
  entries.pop_back();  // the last answer to the last question, typed once its result shows
  terminal.type(keysOf(entries));

  ASSERT_TRUE(showsPrompt(terminal, concat(resultRows(" 45 ", " 90 "), {morePrompt})));
  EXPECT_EQ(terminal.bellCount(), 0);
  terminal.type("N\r");
  expectFarewellAlone(terminal);
}

}  // namespace
}  // namespace placings::testing
