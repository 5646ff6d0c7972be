#include "scoring/scoring.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "common/fatal_error.h"
#include "support/expect_fatal_error.h"
#include "unit/class_builder.h"

namespace placings {
namespace {

using testing::elementOfPlace;
using testing::makeClass;
using testing::Placing;
using testing::scoreOf;

// The worked example: four subjects, scale 50, coefficients 3 (gap 1|2),
// 2 (gap 2|3) and 1 (gap 3|4).
JudgingClass exampleClass(Single scale = 50) { return makeClass(scale, {3, 2, 1}, {"A", "B", "C", "D"}); }

struct AnswerCase {
  const char* name;
  Placing answer;
  Single penalty;
  Single score;
  Single resultOn100;
  friend void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }
};

class WorkedExampleTest : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(WorkedExampleTest, ScoresTheAnswer) {
  const AnswerCase& row = GetParam();
  JudgingClass judgingClass = exampleClass();
  EXPECT_EQ(scoreOf(judgingClass, row.answer), row.score);
  EXPECT_EQ(judgingClass.scale - judgingClass.score, row.penalty);
  computeResultOn100(judgingClass);
  EXPECT_EQ(judgingClass.resultOn100, row.resultOn100);
  EXPECT_EQ(judgingClass.scale, 50);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, WorkedExampleTest,
    ::testing::Values(AnswerCase{"Official", {"A", "B", "C", "D"}, 0, 50, 100},
                      AnswerCase{"TwoAdjacentSwaps", {"B", "A", "D", "C"}, 3 + 1, 46, 92},
                      AnswerCase{"FirstAndThirdSwapped", {"C", "B", "A", "D"}, 3 + (3 + 2) + 2, 40, 80},
                      AnswerCase{"Reversed", {"D", "C", "B", "A"}, 3 + 5 + 6 + 2 + 3 + 1, 30, 60},
                      AnswerCase{"RepeatedIdentifier", {"A", "A", "C", "D"}, 2 + (2 + 1), 45, 90},
                      AnswerCase{"NothingMatches", {"a", "b", "c", "d"}, 20, 30, 60}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MinimumValue, WorkedExample) {
  JudgingClass judgingClass = exampleClass();
  computeMinimumValue(judgingClass);
  EXPECT_EQ(judgingClass.maxPenalty, 3 * 3 + 4 * 2 + 3 * 1);
  EXPECT_EQ(judgingClass.minimumValue, 30);
}

TEST(Scoring, ScaleOf30RoundsTheResultDown) {
  JudgingClass judgingClass = exampleClass(30);
  EXPECT_EQ(scoreOf(judgingClass, {"B", "A", "D", "C"}), 26);
  computeResultOn100(judgingClass);
  EXPECT_EQ(judgingClass.resultOn100, 86);
}

TEST(PairWeights, EachRowWeighsGapKByKTimesNMinusK) {
  for (long n = 3; n <= 9; ++n) {
    SCOPED_TRACE(n);
    const auto row = pairWeights(n);
    ASSERT_EQ(static_cast<long>(row.size()), n - 1);
    for (long k = 1; k <= n - 1; ++k) EXPECT_EQ(row[k - 1], k * (n - k)) << k;
  }
}

TEST(PairWeights, AnyOtherCountTakesTheRowOfThree) {
  for (long n : {-1L, 0L, 1L, 2L, 10L, 35L}) {
    const auto row = pairWeights(n);
    ASSERT_EQ(row.size(), 2U) << n;
    EXPECT_EQ(row[0], 2);
    EXPECT_EQ(row[1], 2);
  }
}

// Identifiers S1 to Sn, first place first.
Placing namedPlacing(long n) {
  Placing placing;
  for (long p = 1; p <= n; ++p) placing.push_back("S" + std::to_string(p));
  return placing;
}

TEST(MinimumValue, MaxPenaltyWithAllCoefficientsOneIsTheRowSum) {
  const Single rowSums[] = {4, 10, 20, 35, 56, 84, 120};
  for (long n = 3; n <= 9; ++n) {
    JudgingClass judgingClass = makeClass(500, std::vector<Single>(n - 1, 1), namedPlacing(n));
    computeMinimumValue(judgingClass);
    EXPECT_EQ(judgingClass.maxPenalty, rowSums[n - 3]) << n;
    EXPECT_EQ(judgingClass.minimumValue, 500 - rowSums[n - 3]) << n;
  }
}

struct MinimumCase {
  const char* name;
  Single scale;
  std::vector<Single> gapCoefficients;
  Single maxPenalty;
  Single minimumValue;
  friend void PrintTo(const MinimumCase& c, std::ostream* os) { *os << c.name; }
};

class MinimumValueTest : public ::testing::TestWithParam<MinimumCase> {};

TEST_P(MinimumValueTest, IsTheScoreLessTheMaximumPenalty) {
  const MinimumCase& row = GetParam();
  JudgingClass judgingClass = makeClass(row.scale, row.gapCoefficients,
                                        namedPlacing(static_cast<long>(row.gapCoefficients.size()) + 1));
  computeMinimumValue(judgingClass);
  EXPECT_EQ(judgingClass.maxPenalty, row.maxPenalty);
  EXPECT_EQ(judgingClass.minimumValue, row.minimumValue);
}

INSTANTIATE_TEST_SUITE_P(
    Classes, MinimumValueTest,
    ::testing::Values(MinimumCase{"ThreeSubjects", 100, {2, 3}, 10, 90},
                      MinimumCase{"EqualToTheScale", 10, {2, 3}, 10, 0},
                      MinimumCase{"BelowZero", 10, {3, 3}, 12, -2},
                      MinimumCase{"AllCoefficientsZero", 7, {0, 0, 0, 0, 0, 0, 0, 0}, 0, 7},
                      // Gap 1|2 weighs 8 and gap 4|5 weighs 20 in a class of nine.
                      MinimumCase{"WeightsFollowTheGaps", 1000, {1, 0, 0, 2, 0, 0, 0, 0}, 8 + 40, 952},
                      // Ten subjects take the row of 3 on coefficients 2 and 1,
                      // the two last gaps.
                      MinimumCase{"TenSubjectsTakeTheRowOfThree", 100, {1, 2, 3, 4, 5, 6, 7, 8, 9}, 34, 66}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MinimumValue, CountWithoutTheCoefficientsOfTheRowOfThreeReadsThemAsZero) {
  // A count that rounds to 0 or 1 leaves the row of 3 coefficients that the
  // arrays do not have; nothing beyond the arrays is read.
  for (Single count : {Single{0}, Single{1}}) {
    JudgingClass judgingClass;
    judgingClass.subjectCount = count;
    sizeArrays(judgingClass);
    if (count == 1) judgingClass.difficultyCoefficients[1] = 5;
    judgingClass.score = 40;
    computeMinimumValue(judgingClass);
    EXPECT_EQ(judgingClass.maxPenalty, count == 1 ? 10 : 0) << count;
    EXPECT_EQ(judgingClass.minimumValue, count == 1 ? 30 : 40) << count;
  }
}

TEST(MinimumValue, FractionalCountTakesTheRowOfThree) {
  JudgingClass judgingClass;
  judgingClass.subjectCount = 3.5F;
  sizeArrays(judgingClass);
  judgingClass.difficultyCoefficients = {0, 1, 2, 100, 0};
  judgingClass.score = 50;
  computeMinimumValue(judgingClass);
  EXPECT_EQ(judgingClass.maxPenalty, 2 * 2 + 2 * 1);
}

class MatchingTest : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(MatchingTest, ScoresTheAnswer) {
  JudgingClass judgingClass = exampleClass();
  EXPECT_EQ(scoreOf(judgingClass, GetParam().answer), GetParam().score);
  EXPECT_EQ(judgingClass.scale - judgingClass.score, GetParam().penalty);
}

// With A missing it counts below D, so it loses to B, C and D: 3 + 5 + 6.
INSTANTIATE_TEST_SUITE_P(
    Rules, MatchingTest,
    ::testing::Values(AnswerCase{"CaseMatters", {"a", "B", "C", "D"}, 14, 36, 0},
                      AnswerCase{"TrailingBlankMatters", {"A ", "B", "C", "D"}, 14, 36, 0},
                      AnswerCase{"LeadingBlankMatters", {" A", "B", "C", "D"}, 14, 36, 0},
                      // D is missing but counts below the last place, where it belongs.
                      AnswerCase{"UnknownIdentifierIsIgnored", {"A", "B", "C", "X"}, 0, 50, 0},
                      // C and D both missing share the place below the last.
                      AnswerCase{"MissingSubjectsTie", {"A", "B", "X", "Y"}, 1, 49, 0},
                      // A counts at place 3, below B; C is missing and below D.
                      AnswerCase{"RepeatCountsAtLowerPlace", {"A", "B", "A", "D"}, 3 + 1, 46, 0},
                      // D counts at the last place, so even D pays against the missing A.
                      AnswerCase{"RepeatOfTheLastSubject", {"D", "B", "C", "D"}, 14, 36, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Matching, RecordsTheAnswerElementOfEachOfficialSubject) {
  JudgingClass judgingClass = exampleClass();
  scoreOf(judgingClass, {"B", "D", "B", "X"});
  // A missing, B at its lower occurrence (place 3), C missing, D at place 2.
  EXPECT_EQ(judgingClass.answerPositions[elementOfPlace(4, 1)], 0);
  EXPECT_EQ(judgingClass.answerPositions[elementOfPlace(4, 2)], elementOfPlace(4, 3));
  EXPECT_EQ(judgingClass.answerPositions[elementOfPlace(4, 3)], 0);
  EXPECT_EQ(judgingClass.answerPositions[elementOfPlace(4, 4)], elementOfPlace(4, 2));
}

TEST(Matching, MissingSubjectCountsBelowTheLastInASecondAnswerToo) {
  JudgingClass judgingClass = exampleClass();
  EXPECT_EQ(scoreOf(judgingClass, {"A", "B", "C", "D"}), 50);
  EXPECT_EQ(scoreOf(judgingClass, {"X", "B", "C", "D"}), 36);
  EXPECT_EQ(judgingClass.answerPositions[elementOfPlace(4, 1)], 0);
}

TEST(Matching, EqualOfficialIdentifiersAlwaysFormAPenalisedPair) {
  JudgingClass judgingClass = makeClass(50, {3, 2, 1}, {"A", "A", "C", "D"});
  EXPECT_EQ(scoreOf(judgingClass, {"A", "A", "C", "D"}), 47);
  // Both official A's take the lower occurrence, place 2.
  EXPECT_EQ(judgingClass.answerPositions[elementOfPlace(4, 1)], elementOfPlace(4, 2));
  EXPECT_EQ(judgingClass.answerPositions[elementOfPlace(4, 2)], elementOfPlace(4, 2));
}

// Identifiers of any length, empty ones and bytes above 127 included: each
// official one takes the lowest answer index of the same bytes.
TEST(Matching, TakesTheLowestOccurrenceOfTheSameBytes) {
  JudgingClass judgingClass;
  judgingClass.subjectCount = 6;
  sizeArrays(judgingClass);
  judgingClass.officialPlacing = {"", "A", "b", "B", "", "AB", "\xe9"};
  judgingClass.contestantAnswer = {"", "b", "A", "A", "\xe9", "b", "x"};
  scoreAnswer(judgingClass);
  EXPECT_EQ(judgingClass.answerPositions, (std::vector<Single>{0, 2, 1, 0, 0, 0, 4}));
}

TEST(Scoring, ElementZeroIsNeverReadOrWritten) {
  JudgingClass judgingClass = exampleClass();
  judgingClass.difficultyCoefficients[0] = 1000;
  judgingClass.officialPlacing[0] = "A";
  judgingClass.contestantAnswer[0] = "B";
  judgingClass.answerPositions[0] = 77;
  computeMinimumValue(judgingClass);
  EXPECT_EQ(judgingClass.minimumValue, 30);
  EXPECT_EQ(scoreOf(judgingClass, {"A", "B", "C", "D"}), 50);
  EXPECT_EQ(scoreOf(judgingClass, {"B", "A", "D", "C"}), 46);
  EXPECT_EQ(judgingClass.answerPositions[0], 77);
  EXPECT_EQ(judgingClass.contestantAnswer[0], "B");
}

TEST(Scoring, PenaltiesBeyondTheScaleGiveANegativeScoreAndResult) {
  JudgingClass judgingClass = makeClass(30, {31, 0}, {"A", "B", "C"});
  EXPECT_EQ(scoreOf(judgingClass, {"B", "A", "C"}), -1);
  computeResultOn100(judgingClass);
  EXPECT_EQ(judgingClass.resultOn100, -4);
}

TEST(Scoring, EverySubtractionIsRoundedToSingleAboveTwoToThe24) {
  // From 2^25 a single steps by 2 downwards, and 2^25 - 1 is a tie that goes
  // to 2^25. Answer B C A pays gap 1|2 (1) for A-B, then gaps 1|2 (1) and
  // 2|3 (2) for A-C: rounding after each subtraction gives 2^25 - 2, where
  // rounding once (or once per pair, or the gaps of A-C in the other order)
  // would give 2^25 - 4.
  JudgingClass judgingClass = makeClass(33554432.0F, {1, 2}, {"A", "B", "C"});
  EXPECT_EQ(scoreOf(judgingClass, {"B", "C", "A"}), 33554430.0F);
}

TEST(Scoring, AScaleOfMinusZeroKeepsItsSignWhenNothingIsSubtracted) {
  // -0 - 0 is -0 one subtraction at a time; a penalty summed first would
  // give +0.
  JudgingClass judgingClass = makeClass(-0.0F, {0, 0}, {"A", "B", "C"});
  EXPECT_TRUE(std::signbit(scoreOf(judgingClass, {"A", "B", "C"})));
  EXPECT_TRUE(std::signbit(scoreOf(judgingClass, {"B", "A", "C"})));
}

TEST(Scoring, TheSignOfAZeroScoreFollowsTheSignedZerosSubtracted) {
  // -0 - 0 keeps the sign and -0 - (-0) drops it, so the sign of a zero
  // score tells which zero coefficients were subtracted.
  JudgingClass judgingClass = makeClass(-0.0F, {-0.0F, 0}, {"A", "B", "C"});
  EXPECT_TRUE(std::signbit(scoreOf(judgingClass, {"A", "C", "B"})));
  EXPECT_FALSE(std::signbit(scoreOf(judgingClass, {"B", "A", "C"})));
}

TEST(Scoring, ReversedAnswerMissesTheMinimumValueOnceRoundingLosesPenalties) {
  // Every subtraction of 1 from 2^25 rounds back to 2^25, while the maximum
  // penalty is subtracted whole.
  JudgingClass judgingClass = makeClass(33554432.0F, {1, 1}, {"A", "B", "C"});
  computeMinimumValue(judgingClass);
  EXPECT_EQ(judgingClass.minimumValue, 33554428.0F);
  EXPECT_EQ(scoreOf(judgingClass, {"C", "B", "A"}), 33554432.0F);
}

struct ResultCase {
  const char* name;
  Single score;
  Single scale;
  Single resultOn100;
  friend void PrintTo(const ResultCase& c, std::ostream* os) { *os << c.name; }
};

class ResultOn100Test : public ::testing::TestWithParam<ResultCase> {};

TEST_P(ResultOn100Test, IsTheWholeNumberNotAboveTheQuotient) {
  JudgingClass judgingClass;
  judgingClass.score = GetParam().score;
  judgingClass.scale = GetParam().scale;
  computeResultOn100(judgingClass);
  EXPECT_EQ(judgingClass.resultOn100, GetParam().resultOn100);
  EXPECT_EQ(judgingClass.score, GetParam().score);
}

INSTANTIATE_TEST_SUITE_P(Quotients, ResultOn100Test,
                         ::testing::Values(ResultCase{"Perfect", 50, 50, 100},
                                           ResultCase{"NeverRoundedUp", 26, 30, 86},
                                           ResultCase{"NegativeRoundedDown", -1, 30, -4},
                                           ResultCase{"ZeroScore", 0, 30, 0},
                                           ResultCase{"NegativeWhole", -15, 30, -50},
                                           // 98.9999962...: rounded to single first, it would be 99.
                                           ResultCase{"FlooredBeforeStoring", 263834, 266499, 98},
                                           ResultCase{"AboveTheScale", 31, 30, 103}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ResultOn100, ScaleZeroIsADivisionByZero) {
  for (Single score : {Single{0}, Single{-3}}) {
    JudgingClass judgingClass;
    judgingClass.score = score;
    judgingClass.scale = 0;
    judgingClass.resultOn100 = 123;
    SCOPED_TRACE(score);
    testing::expectFatalError([&] { computeResultOn100(judgingClass); }, ErrorNumber::divisionByZero,
                              ErrorPlace::resultOn100ScaleZero);
    EXPECT_EQ(judgingClass.resultOn100, 123);
  }
}

}  // namespace
}  // namespace placings
