// The entries that the three number dialogs refuse beyond their character
// tests: a subject count that is not a whole number from 3 to 9, a scale of
// 0, and a coefficient too long to be read.
#include <gtest/gtest.h>

#include "program/dialogue_texts.h"
#include "support/program_run.h"
#include "support/test_names.h"

namespace placings {
namespace {

using namespace testing;

class SubjectCountRefused : public ::testing::TestWithParam<std::string> {};

// Refused exactly like an entry that starts with another character: a beep,
// the explanation, two empty lines and the prompt again below, no clearing.
TEST_P(SubjectCountRefused, LikeAnInvalidEntry) {
  const ProgramRun run = runProgramWith({GetParam()});
  ASSERT_EQ(run.prompts.size(), 2u);
  EXPECT_EQ(run.prompts[1].text(),
            screenText(concat(startUpRows(), {countExplanation, "", "", typed(countPrompt, GetParam()),
                                              countExplanation, "", "", countPrompt})));
  EXPECT_EQ(run.prompts[1].clearCount, run.prompts[0].clearCount);
  EXPECT_EQ(run.beeps, 1);
}

INSTANTIATE_TEST_SUITE_P(NotAWholeNumberFrom3To9, SubjectCountRefused,
                         ::testing::Values("35", "3.5", "3E2", "3E", "3E-5", "9E99"),
                         [](const auto& info) { return entryTestName(info.param); });

struct CountCase {
  std::string entry;
  std::string lastCounterLine;
};

class SubjectCountTaken : public ::testing::TestWithParam<CountCase> {};

TEST_P(SubjectCountTaken, SizesTheClass) {
  const ProgramRun run = runProgramWith({GetParam().entry, "100"});
  ASSERT_EQ(run.prompts.size(), 3u);
  EXPECT_EQ(run.prompts[1].text(), screenText({scalePrompt}));
  EXPECT_EQ(run.prompts[2].text(), screenText({GetParam().lastCounterLine, coefficientPrompt}));
  EXPECT_EQ(run.beeps, 0);
}

INSTANTIATE_TEST_SUITE_P(WholeFrom3To9, SubjectCountTaken,
                         ::testing::Values(CountCase{"3", " 1 / 3"}, CountCase{"9", " 1 / 9"},
                                           CountCase{"3x", " 1 / 3"}),
                         [](const auto& info) { return entryTestName(info.param.entry); });

class ScaleRefused : public ::testing::TestWithParam<std::string> {};

// Refused exactly like an invalid scale: a beep and the prompt alone on a
// cleared screen.
TEST_P(ScaleRefused, LikeAnInvalidScale) {
  const ProgramRun run = runProgramWith({"3", GetParam()});
  ASSERT_EQ(run.prompts.size(), 3u);
  EXPECT_EQ(run.prompts[2].text(), screenText({scalePrompt}));
  EXPECT_GT(run.prompts[2].clearCount, run.prompts[1].clearCount);
  EXPECT_EQ(run.beeps, 1);
}

INSTANTIATE_TEST_SUITE_P(ValueZero, ScaleRefused,
                         ::testing::Values("0", "000", "000000000000000000", "1000000000000000000",
                                           "99999999999999999999"),
                         [](const auto& info) { return entryTestName(info.param); });

TEST(ScaleMend, ZeroRefusedFromTheMinimumValueCheckToo) {
  const ProgramRun run = runProgramWith({"3", "100", "2", "3", "N", "E", "0"});
  ASSERT_EQ(run.prompts.size(), 8u);
  EXPECT_EQ(run.prompts[7].text(), screenText({scalePrompt}));
  EXPECT_EQ(run.beeps, 1);
}

TEST(ScaleMend, LeadingZerosAndEighteenDigitsAreStillTaken) {
  // 007 is 7: with coefficients 1 and 1 the minimum is 7 - 4.
  ProgramRun run = runProgramWith({"3", "007", "1", "1"});
  EXPECT_EQ(run.prompts.back().text(), screenText({minimumLine(" 3 "), "", "", minimumPrompt}));
  run = runProgramWith({"3", "000000000000000001"});
  EXPECT_EQ(run.prompts.back().text(), screenText({" 1 / 3", coefficientPrompt}));
  EXPECT_EQ(run.beeps, 0);
}

class CoefficientRefused : public ::testing::TestWithParam<std::string> {};

// Refused like an invalid coefficient: a beep, the same counter line and the
// prompt again below.
TEST_P(CoefficientRefused, LikeAnInvalidCoefficient) {
  const ProgramRun run = runProgramWith({"3", "100", GetParam()});
  ASSERT_EQ(run.prompts.size(), 4u);
  EXPECT_EQ(run.prompts[3].text(),
            screenText({" 1 / 3", typed(coefficientPrompt, GetParam()), " 1 / 3", coefficientPrompt}));
  EXPECT_EQ(run.beeps, 1);
}

INSTANTIATE_TEST_SUITE_P(MoreThan18Digits, CoefficientRefused,
                         ::testing::Values("1234567890123456789", "0000000000000000001",
                                           "0000000000000000000"),
                         [](const auto& info) { return entryTestName(info.param); });

TEST(CoefficientMend, ZeroAndEighteenDigitsAreStillTaken) {
  // 100 - (2 x 0 + 2 x 1): the 18-digit entry is 1, the typed 0 is 0.
  const ProgramRun run = runProgramWith({"3", "100", "0", "000000000000000001"});
  ASSERT_EQ(run.prompts.size(), 5u);
  EXPECT_EQ(run.prompts[4].text(), screenText({minimumLine(" 98 "), "", "", minimumPrompt}));
  EXPECT_EQ(run.beeps, 0);
}

}  // namespace
}  // namespace placings
