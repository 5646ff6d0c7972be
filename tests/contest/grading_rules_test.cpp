// The rule of a grading class as named cases, and the score of random
// classes and cards against an independent sum by distance.
#include "contest/score/grading_rules.h"

#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>

#include <cstdlib>

#include "contest/model/text.h"

namespace placings::contest {
namespace {

// Builds a grading class from short texts, so that each case below fits on one line. Points are in
// hundredths: 500 is 5 points for an item. A last word "unordered" in the grades is a marker, not
// a grade.
ContestClass gradingClass(const std::string& items, const std::string& grades, const std::string& official,
                          std::vector<Hundredths> points) {
  ContestClass contestClass;
  contestClass.id = "G";
  contestClass.kind = ClassKind::grading;
  contestClass.animals = splitIdentifiers(items);
  contestClass.grades = splitIdentifiers(grades);
  // The marker must leave the list, or it would stand as one more grade of the scale: "A B C NG
  // unordered" keeps four grades. The empty check comes first because back() needs an element, and
  // the random property below passes an empty text.
  if (!contestClass.grades.empty() && contestClass.grades.back() == "unordered") {
    contestClass.grades.pop_back();
    contestClass.unorderedGrades = true;
  }
  contestClass.official = splitIdentifiers(official);
  contestClass.points = std::move(points);
  return contestClass;
}

// One card against one class. The name becomes part of the test's name, so it must be unique and
// keep to letters, digits and underscores.
struct GradingCase {
  const char* name;
  ContestClass contestClass;
  const char* answer;
  CardStatus status;
  Hundredths score;
};

class GradingRule : public ::testing::TestWithParam<GradingCase> {};

// The status is checked along with the score because 0 alone is ambiguous: a card with every grade
// wrong is ok with 0, while an invalid or a blank card also has 0.
TEST_P(GradingRule, ScoresAsTheRuleSays) {
  const GradingCase& c = GetParam();
  const CardScore score = GradingScorer(c.contestClass).score(c.answer);
  EXPECT_EQ(score.status, c.status);
  EXPECT_EQ(score.score, c.score);
}

// Feeder cattle frame scores: four steers graded 1 to 4, 5, 3, 1 or 0
// points for a grade exact, one, two or three grades off.
const ContestClass frames = gradingClass("1234", "1 2 3 4", "2 3 3 1", {500, 300, 100, 0});
// The same class as frames with fewer points values than distances: the last value holds for every
// greater distance. Card 2334 is three grades off on its last item and earns 3 x 500 + 300 = 1800
// here, but 1500 under frames.
const ContestClass twoValues = gradingClass("1234", "1 2 3 4", "2 3 3 1", {500, 300});
// Poultry carcasses: A, B, C or NG, right or wrong.
const ContestClass carcasses = gradingClass("1234", "A B C NG unordered", "A NG B C", {500, 0});
// Grades of several letters, in scale order from the lowest. "Superior inferior inferior" is
// exact, one off and exact: 400 + 200 + 400 = 1000.
const ContestClass muscle =
    gradingClass("1 2 3", "inferior average superior", "superior average inferior", {400, 200, 0});

// Distance counts alike in both directions: 1431 against 2331 is one below, one above and two
// exact, so 300 + 300 + 500 + 500 = 1600. On the unordered scale C for B earns nothing although
// the two are neighbours: 3 x 500 = 1500.
INSTANTIATE_TEST_SUITE_P(
    Cards, GradingRule,
    ::testing::Values(
        GradingCase{"every_grade_exact", frames, "2331", CardStatus::ok, 2000},
        GradingCase{"one_grade_off", frames, "3331", CardStatus::ok, 1800},
        GradingCase{"two_grades_off", frames, "2311", CardStatus::ok, 1600},
        GradingCase{"three_grades_off", frames, "2334", CardStatus::ok, 1500},
        GradingCase{"a_grade_off_above_and_one_below_the_official", frames, "1431", CardStatus::ok, 1600},
        GradingCase{"beyond_the_last_points_value_it_holds", twoValues, "2334", CardStatus::ok, 1800},
        GradingCase{"separated_grades", frames, "2, 3 3,1", CardStatus::ok, 2000},
        GradingCase{"unordered_scale_right_or_wrong", carcasses, "A NG C C", CardStatus::ok, 1500},
        GradingCase{"unordered_scale_any_wrong_grade_is_wrong", carcasses, "NG A A A", CardStatus::ok, 0},
        GradingCase{"grades_of_one_case_match_either_case", carcasses, "a ng b c", CardStatus::ok, 2000},
        GradingCase{"grades_in_words", muscle, "Superior inferior inferior", CardStatus::ok, 1000},
        GradingCase{"too_few_grades_is_an_entry_error", frames, "233", CardStatus::invalid, 0},
        GradingCase{"too_many_grades_is_an_entry_error", frames, "23312", CardStatus::invalid, 0},
        GradingCase{"a_grade_not_on_the_scale_is_an_entry_error", frames, "2351", CardStatus::invalid, 0},
        GradingCase{"a_grade_of_several_characters_run_together_is_not_on_the_scale", carcasses, "ANGBC",
                    CardStatus::invalid, 0},
        GradingCase{"blank_card_grades_nothing", frames, "", CardStatus::blank, 0}),
    [](const ::testing::TestParamInfo<GradingCase>& info) { return std::string(info.param.name); });

// Grades come back as positions on the scale, counted from 0, so "3 3 1 4" gives 2, 2, 0, 3.
// Against the official 2 3 3 1, item 0 is one off (300), item 2 two off (100) and item 3 three off
// (0). Three grades for four items give no value at all.
TEST(GradingRule, EachItemsGradeAndPoints) {
  const GradingScorer scorer(frames);
  const auto grades = scorer.gradesOf("3 3 1 4");
  ASSERT_TRUE(grades);
  EXPECT_EQ(*grades, (std::vector<std::size_t>{2, 2, 0, 3}));
  EXPECT_EQ(scorer.itemPoints(0, (*grades)[0]), 300);
  EXPECT_EQ(scorer.itemPoints(2, (*grades)[2]), 100);
  EXPECT_EQ(scorer.itemPoints(3, (*grades)[3]), 0);
  EXPECT_FALSE(scorer.gradesOf("331"));
}

RC_GTEST_PROP(GradingProperties, TheScoreIsTheSumOfThePointsByDistance, ()) {
  const int gradeCount = *rc::gen::inRange(2, 7);
  const bool unordered = *rc::gen::arbitrary<bool>();
  // The upper end of inRange is exclusive, so a scale has 2 to 6 grades. An unordered one knows
  // just two distances, right and wrong.
  const int distances = unordered ? 2 : gradeCount;
  // From one value up to one per distance, so lists shorter than the scale occur too. There is at
  // least one, which keeps points.size() - 1 below from wrapping around.
  const auto points = *rc::gen::container<std::vector<Hundredths>>(
      static_cast<std::size_t>(*rc::gen::inRange(1, distances + 1)), rc::gen::inRange<Hundredths>(0, 1001));
  const int items = *rc::gen::inRange(1, 10);
  const auto official =
      *rc::gen::container<std::vector<int>>(static_cast<std::size_t>(items), rc::gen::inRange(0, gradeCount));
  const auto card =
      *rc::gen::container<std::vector<int>>(static_cast<std::size_t>(items), rc::gen::inRange(0, gradeCount));
  const auto grade = [](int g) { return "g" + std::to_string(g); };
  // The empty texts leave items, grades and official answers to be filled in below. The points are
  // passed as a copy, since the expected sum still needs them.
  ContestClass contestClass = gradingClass("", "", "", points);
  contestClass.unorderedGrades = unordered;
  for (int g = 0; g < gradeCount; ++g) contestClass.grades.push_back(grade(g));
  std::string cardText;
  Hundredths expected = 0;
  for (int i = 0; i < items; ++i) {
    contestClass.animals.push_back(std::to_string(i + 1));
    contestClass.official.push_back(grade(official[static_cast<std::size_t>(i)]));
    // The grades are longer than one character, so they need a separator; none follows the last.
    cardText += grade(card[static_cast<std::size_t>(i)]) + (i + 1 < items ? "," : "");
    const int off = std::abs(card[static_cast<std::size_t>(i)] - official[static_cast<std::size_t>(i)]);
    // With points 500 and 300, a card three grades off expects 300 either way: ordered, distance 3
    // is held at the last value; unordered, any difference is distance 1.
    const int distance = unordered ? (off == 0 ? 0 : 1) : off;
    expected += points[std::min(static_cast<std::size_t>(distance), points.size() - 1)];
  }
  const CardScore score = GradingScorer(contestClass).score(cardText);
  RC_ASSERT(score.status == CardStatus::ok);
  RC_ASSERT(score.score == expected);
}

}  // namespace
}  // namespace placings::contest
