// The correction of the answers, through whole runs: the result screen, the
// question of another answer and its refusals, a second answer.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "program/dialogue_texts.h"
#include "support/program_run.h"
#include "support/test_names.h"

namespace placings {
namespace {

using namespace testing;

// The score and the result are given as the screen shows them, blanks included: a blank or the
// minus sign before the digits, a blank after them.
struct ResultCase {
  const char* name;
  std::string scale;
  std::vector<std::string> answer;
  std::string score;
  std::string resultOn100;
  // GoogleTest finds this friend through the argument's type and so names a failing case by its
  // name.
  friend void PrintTo(const ResultCase& c, std::ostream* os) { *os << c.name; }
};

class ResultScreen : public ::testing::TestWithParam<ResultCase> {};

// Replaces the scale in a copy of classOf4, whose second entry must stay the scale, then plays the
// class and one answer up to the question of another answer.
TEST_P(ResultScreen, ShowsTheScoreAndTheResultOn100) {
  const ResultCase& c = GetParam();
  std::vector<std::string> entries = classOf4;
  entries[1] = c.scale;
  const ProgramRun run = runProgramWith(concat(entries, c.answer));
  // One screen shot per entry, plus the question at which the entries run out. This must stop the
  // test on failure, since back() needs a shot to return.
  ASSERT_EQ(run.prompts.size(), entries.size() + c.answer.size() + 1);
  const ScreenShot& result = run.prompts.back();
  EXPECT_EQ(result.text(), screenText(concat(resultRows(c.score, c.resultOn100), {morePrompt})));
  EXPECT_EQ(result.cursorRow, 7);
  EXPECT_EQ(run.beeps, 0);
}

// The result is the score times 100 over the scale, its fraction dropped: 26 out of 30 is 86.67,
// shown as 86. The case names become test names, so they must be unique and hold no blanks or
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    ClassOf4, ResultScreen,
    ::testing::Values(ResultCase{"Official", "50", {"A", "B", "C", "D"}, " 50 ", " 100 "},
                      // Two blanks stand between the colon and 46.
                      ResultCase{"TwoNeighbourSwaps", "50", {"B", "A", "D", "C"}, " 46 ", " 92 "},
                      // Tells the coefficients apart: reversed, they would give 44.
                      ResultCase{"FirstToThird", "50", {"C", "B", "A", "D"}, " 40 ", " 80 "},
                      ResultCase{"Reversed", "50", {"D", "C", "B", "A"}, " 30 ", " 60 "},
                      ResultCase{"RoundedDown", "30", {"B", "A", "D", "C"}, " 26 ", " 86 "},
                      // The minus sign stands in place of the blank.
                      ResultCase{"Negative", "10", {"D", "C", "B", "A"}, "-10 ", "-100 "},
                      // Unknown and repeated identifiers are taken and scored as they stand.
                      ResultCase{"UnknownAndRepeated", "50", {"7x", "b-2", "A", "A"}, " 44 ", " 88 "}),
    [](const auto& info) { return std::string(info.param.name); });

class MoreAnswersRejects : public ::testing::TestWithParam<std::string> {};

// The refused entry adds two shots to those of the prefix: the question it was typed at, at index
// prefix.size(), and the question asked again.
TEST_P(MoreAnswersRejects, KeepsTheResultAndAsksOnTheNextRow) {
  const std::vector<std::string> prefix = concat(classOf4, {"B", "A", "D", "C"});
  const ProgramRun run = runProgramWith(concat(prefix, {GetParam()}));
  ASSERT_EQ(run.prompts.size(), prefix.size() + 2);
  const ScreenShot& asked = run.prompts[prefix.size()];
  const ScreenShot& askedAgain = run.prompts.back();
  EXPECT_EQ(askedAgain.text(),
            screenText(concat(resultRows(" 46 ", " 92 "), {typed(morePrompt, GetParam()), morePrompt})));
  // An equal clear count shows that the screen was not cleared and redrawn in between.
  EXPECT_EQ(askedAgain.clearCount, asked.clearCount);
  EXPECT_EQ(run.beeps, 1);
}

// Lower case, whole words and a trailing blank are all refused, so the entry is compared exactly
// as typed.
INSTANTIATE_TEST_SUITE_P(NotExactlyOOrN, MoreAnswersRejects,
                         ::testing::Values("o", "n", "Oui", "Non", "O ", "N "),
                         [](const auto& info) { return entryTestName(info.param); });

TEST(ProgramFlow, AnotherAnswerStartsAtCounter1WithTheSameClass) {
  const std::vector<std::string> entries =
      concat(classOf4, {"B", "A", "D", "C", "O", "D", "C", "B", "A", "N"});
  const ProgramRun run = runProgramWith(entries);
  // No shot beyond the entries here: N ends the run, so no further prompt follows.
  ASSERT_EQ(run.prompts.size(), entries.size());
  // Four placings and the O come after the class, so this is the first prompt of the second
  // answer.
  const std::size_t secondAnswer = classOf4.size() + 5;
  EXPECT_EQ(run.prompts[secondAnswer].text(), screenText({" 1 / 4", answerPrompt}));
  EXPECT_GT(run.prompts[secondAnswer].clearCount, run.prompts[secondAnswer - 1].clearCount);
  // The second answer is scored from the full scale, 50 - 20 = 30; going on from 46 would give 26.
  EXPECT_EQ(run.prompts.back().text(), screenText(concat(resultRows(" 30 ", " 60 "), {morePrompt})));
  EXPECT_EQ(run.finalScreen.text(), screenText({farewell}));
  EXPECT_EQ(run.beeps, 0);
}

}  // namespace
}  // namespace placings
