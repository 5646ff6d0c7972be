// Where every dialog starts again after an empty and after an invalid entry:
// whether the screen is cleared, and which lines come back above the prompt.
#include <gtest/gtest.h>

#include "program/dialogue_texts.h"
#include "support/program_run.h"

namespace placings {
namespace {

using namespace testing;

// One refused entry and the screen expected after it. The list before must be accepted to the last
// entry without a beep, since the test allows a single beep for the whole run.
struct ReaskCase {
  const char* name;
  std::vector<std::string> before;  // accepted entries that lead to the dialog
  std::string rejected;
  bool clears;
  std::vector<std::string> screenAtReask;  // the top rows, the prompt last
  // GoogleTest finds this by its name and prints the case's name in a failure in place of the raw
  // bytes of the struct.
  friend void PrintTo(const ReaskCase& c, std::ostream* os) { *os << c.name; }
};

// The refused row stays and a second block comes below it: 13 start-up rows, 4 rows up to the
// refused entry and 4 more, so the prompt is on row 21. For an empty entry typed() trims the blank
// and the refused row reads like a fresh prompt.
std::vector<std::string> countScreenAfter(const std::string& rejected) {
  return concat(startUpRows(), {countExplanation, "", "", typed(countPrompt, rejected), countExplanation, "",
                                "", countPrompt});
}

const std::vector<std::string> setUp = {"4", "50", "3", "2", "1"};
// The coefficients 3, 2 and 1 count 3, 4 and 3 times for 4 subjects: 9 + 8 + 3 = 20 below the
// scale of 50 leaves 30.
const std::vector<std::string> minimumRows = {minimumLine(" 30 "), "", ""};

std::vector<ReaskCase> reaskCases() {
  const auto answerTwo = concat(classOf4, {"A"});
  // B A D C swaps the first two places (cost 3) and the last two (cost 1): 50 - 4 = 46, which is
  // 92 on 100.
  const auto result = concat(classOf4, {"B", "A", "D", "C"});
  return {
      {"SubjectCountEmpty", {}, "", false, countScreenAfter("")},
      {"SubjectCountInvalid", {}, "2", false, countScreenAfter("2")},
      {"ScaleEmpty", {"4"}, "", true, {scalePrompt}},
      {"ScaleInvalid", {"4"}, "5x", true, {scalePrompt}},
      {"CoefficientEmpty",
       {"4", "50", "3"},
       "",
       false,
       {" 2 / 4", coefficientPrompt, " 2 / 4", coefficientPrompt}},
      {"CoefficientInvalid",
       {"4", "50", "3"},
       "1.5",
       false,
       {" 2 / 4", typed(coefficientPrompt, "1.5"), " 2 / 4", coefficientPrompt}},
      {"OfficialPlacingEmpty",
       concat(setUp, {"O", "A"}),
       "",
       false,
       {" 2 / 4", officialPrompt, " 2 / 4", officialPrompt}},
      {"MinimumEmpty", setUp, "", false, concat(minimumRows, {minimumPrompt, minimumPrompt})},
      {"MinimumInvalid", setUp, "X", true, concat(minimumRows, {minimumPrompt})},
      {"ChangeEmpty", concat(setUp, {"N"}), "", false,
       concat(minimumRows, {typed(minimumPrompt, "N"), changePrompt, changePrompt})},
      {"ChangeInvalid", concat(setUp, {"N"}), "X", false,
       concat(minimumRows, {typed(minimumPrompt, "N"), typed(changePrompt, "X"), changePrompt})},
      {"AnswerEmpty", answerTwo, "", false, {" 2 / 4", answerPrompt, " 2 / 4", answerPrompt}},
      {"AnswerInvalid",
       answerTwo,
       "-b",
       false,
       {" 2 / 4", typed(answerPrompt, "-b"), " 2 / 4", answerPrompt}},
      {"MoreAnswersEmpty", result, "", false, concat(resultRows(" 46 ", " 92 "), {morePrompt, morePrompt})},
      {"MoreAnswersInvalid", result, "X", false,
       concat(resultRows(" 46 ", " 92 "), {typed(morePrompt, "X"), morePrompt})},
  };
}

class Reask : public ::testing::TestWithParam<ReaskCase> {};

TEST_P(Reask, BeepsOnceAndAsksAgainFromTheDialogsReaskPoint) {
  const ReaskCase& c = GetParam();
  const ProgramRun run = runProgramWith(concat(c.before, {c.rejected}));
  // One prompt for each accepted entry, one where the refused entry is typed and one where it is
  // asked again and the input ends. More or fewer means that an entry was not taken as the case
  // assumes, and the indexes below would point at other screens.
  ASSERT_EQ(run.prompts.size(), c.before.size() + 2);
  const ScreenShot& asked = run.prompts[c.before.size()];
  const ScreenShot& askedAgain = run.prompts.back();
  EXPECT_EQ(askedAgain.text(), screenText(c.screenAtReask));
  // Only a clearing between the two prompts counts, so those of the accepted entries do not
  // matter. Comparing with c.clears also fails a case that clears when it should not.
  EXPECT_EQ(askedAgain.clearCount > asked.clearCount, c.clears);
  EXPECT_EQ(askedAgain.cursorRow, static_cast<int>(c.screenAtReask.size()));
  EXPECT_EQ(run.beeps, 1);
}

// GoogleTest needs unique names of letters and digits here, so a new case has to keep its name to
// those.
INSTANTIATE_TEST_SUITE_P(EveryDialog, Reask, ::testing::ValuesIn(reaskCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The official placing has no validator: an identifier that the answer dialog
// refuses is taken there as typed.
TEST(Reask, OfficialPlacingTakesWhatTheAnswerRefuses) {
  const std::vector<std::string> entries = concat(setUp, {"O", "#", "-", "C", "D", "#"});
  const ProgramRun run = runProgramWith(entries);
  ASSERT_EQ(run.prompts.size(), entries.size() + 1);
  // Index 5 is the minimum question and 6 the first official place, so 7 comes after "#". The
  // counter at 2 with no earlier rows above it shows that "#" was taken.
  EXPECT_EQ(run.prompts[setUp.size() + 2].text(), screenText({" 2 / 4", officialPrompt}));
  EXPECT_EQ(run.prompts[setUp.size() + 3].text(), screenText({" 3 / 4", officialPrompt}));
  EXPECT_EQ(run.prompts.back().text(),
            screenText({" 1 / 4", typed(answerPrompt, "#"), " 1 / 4", answerPrompt}));
  // This beep belongs to the "#" typed as an answer; the same "#" and the "-" in the official
  // placing gave none.
  EXPECT_EQ(run.beeps, 1);
}

}  // namespace
}  // namespace placings
