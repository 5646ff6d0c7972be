// The minimum-value check: its screen, its two questions and the changes of
// the scale or the coefficients.
#include <gtest/gtest.h>

#include "program/dialogue_texts.h"
#include "support/program_run.h"
#include "support/test_names.h"

namespace placings {
namespace {

using namespace testing;

// 3 subjects, scale 100, coefficients 2 and 3: the maximum penalty is
// 2 x 2 + 2 x 3 = 10.
const std::vector<std::string> classOf3 = {"3", "100", "2", "3"};
// 100 - 10 = 90. The four rows also put the prompt, and with it the cursor, on row 4.
const std::vector<std::string> minimum90 = {minimumLine(" 90 "), "", "", minimumPrompt};

TEST(MinimumValue, ShownOnRow1WithTheQuestionOnRow4) {
  const ProgramRun run = runProgramWith(concat(classOf3, {"", "O"}));
  // Four set-up entries, the empty one and "O" make six prompts, and the seventh is where the
  // input ends. Index 4 is therefore the first minimum question, here and in the tests below that
  // start from classOf3.
  ASSERT_EQ(run.prompts.size(), classOf3.size() + 3);
  EXPECT_EQ(run.prompts[4].text(), screenText(minimum90));
  EXPECT_EQ(run.prompts[4].cursorRow, 4);
  // An empty answer: the question again on row 5, the minimum still on row 1.
  EXPECT_EQ(run.prompts[5].text(), screenText(concat(minimum90, {minimumPrompt})));
  EXPECT_EQ(run.prompts[6].text(), screenText({" 1 / 3", officialPrompt}));
  EXPECT_EQ(run.beeps, 1);
}

class MinimumValueRejects : public ::testing::TestWithParam<std::string> {};

TEST_P(MinimumValueRejects, ClearsAndShowsTheSameMinimumAgain) {
  const ProgramRun run = runProgramWith(concat(classOf3, {GetParam()}));
  ASSERT_EQ(run.prompts.size(), classOf3.size() + 2);
  EXPECT_EQ(run.prompts[5].text(), screenText(minimum90));
  // The text is the same before and after the refusal, so only the clear count shows that the
  // screen was drawn anew.
  EXPECT_GT(run.prompts[5].clearCount, run.prompts[4].clearCount);
  EXPECT_EQ(run.beeps, 1);
}

// A small letter, a longer word and a trailing blank: the entry must match in case and length. The
// blank in "O " could not stand in a GoogleTest name, so the names go through entryTestName.
INSTANTIATE_TEST_SUITE_P(NotExactlyOOrN, MinimumValueRejects, ::testing::Values("o", "OUI", "O "),
                         [](const auto& info) { return entryTestName(info.param); });

TEST(MinimumValue, NThenCAsksEveryCoefficientAgainAndNotTheScale) {
  const ProgramRun run = runProgramWith(concat(classOf3, {"N", "C", "4", "5"}));
  // Index 5 is the question which of the two to change, 6 and 7 are the coefficients and 8 is the
  // new minimum, which still counts from the scale of 100.
  ASSERT_EQ(run.prompts.size(), classOf3.size() + 5);
  EXPECT_EQ(run.prompts[6].text(), screenText({" 1 / 3", coefficientPrompt}));
  EXPECT_EQ(run.prompts[7].text(), screenText({" 2 / 3", coefficientPrompt}));
  // 100 - (2 x 4 + 2 x 5)
  EXPECT_EQ(run.prompts[8].text(), screenText({minimumLine(" 82 "), "", "", minimumPrompt}));
  EXPECT_EQ(run.beeps, 0);
}

TEST(MinimumValue, NThenEAsksTheScaleAndNotTheCoefficients) {
  const ProgramRun run = runProgramWith(concat(classOf3, {"N", "E", "50"}));
  ASSERT_EQ(run.prompts.size(), classOf3.size() + 4);
  EXPECT_EQ(run.prompts[6].text(), screenText({scalePrompt}));
  // The coefficients 2 and 3 are kept, so the penalty is still 10: 50 - 10 = 40.
  EXPECT_EQ(run.prompts[7].text(), screenText({minimumLine(" 40 "), "", "", minimumPrompt}));
  EXPECT_EQ(run.beeps, 0);
}

TEST(MinimumValue, ChangedScaleIsTheScaleOfTheAnswers) {
  const ProgramRun run =
      runProgramWith(concat(classOf3, {"N", "E", "50", "O", "A", "B", "C", "A", "B", "C"}));
  // A faultless answer earns the full scale. Had the first scale been kept, the score would read
  // 100 and not 50, while the result on 100 would be the same.
  EXPECT_EQ(run.prompts.back().text(), screenText(concat(resultRows(" 50 ", " 100 "), {morePrompt})));
}

TEST(MinimumValue, NegativeMinimumShowsItsSignAndCanBeAccepted) {
  const ProgramRun run = runProgramWith({"3", "5", "2", "3", "O"});
  ASSERT_EQ(run.prompts.size(), 6u);
  // 5 - 10 = -5. The sign takes the place of the blank that stands before a positive number.
  EXPECT_EQ(run.prompts[4].text(), screenText({minimumLine("-5 "), "", "", minimumPrompt}));
  EXPECT_EQ(run.prompts[5].text(), screenText({" 1 / 3", officialPrompt}));
}

}  // namespace
}  // namespace placings
