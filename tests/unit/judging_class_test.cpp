/*
 * Checks that sizeArrays turns subjectCount, which may hold a fraction, into array lengths, and
 * that entries land on the right elements. The count is rounded to a whole number first, with ties
 * going to even, and the limits apply to the rounded value. Element 0 exists but belongs to no
 * entry; subjects take elements n down to 1, with the first place at n. The two size suites each
 * run one test body over a table of named cases, one for accepted counts and one for counts that
 * raise a fatal error.
 */
#include "record/judging_class.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>

#include "common/fatal_error.h"
#include "support/expect_fatal_error.h"
#include "unit/class_builder.h"

namespace placings {
namespace {

using testing::elementOfPlace;

struct SizeCase {
  const char* name;
  Single subjectCount;
  // The last valid index, equal to the rounded count: 4 for a count of 3.5.
  long highestElement;
  friend void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }
};

class SizeArraysTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(SizeArraysTest, CreatesEveryArrayForElementsZeroToNearestWholeCount) {
  JudgingClass judgingClass;
  judgingClass.subjectCount = GetParam().subjectCount;
  sizeArrays(judgingClass);
  // Element 0 comes on top of the counted ones, so a count of 3 needs four elements.
  const auto elements = static_cast<std::size_t>(GetParam().highestElement) + 1;
  // The lengths are asserted because the loop below indexes all four arrays up to this bound.
  ASSERT_EQ(judgingClass.difficultyCoefficients.size(), elements);
  ASSERT_EQ(judgingClass.officialPlacing.size(), elements);
  ASSERT_EQ(judgingClass.contestantAnswer.size(), elements);
  ASSERT_EQ(judgingClass.answerPositions.size(), elements);
  for (std::size_t i = 0; i < elements; ++i) {
    EXPECT_EQ(judgingClass.difficultyCoefficients[i], 0) << i;
    EXPECT_EQ(judgingClass.answerPositions[i], 0) << i;
    EXPECT_TRUE(judgingClass.officialPlacing[i].empty()) << i;
    EXPECT_TRUE(judgingClass.contestantAnswer[i].empty()) << i;
  }
}

// 3.5 and 4.5 both give 4, since a tie goes to the even neighbour. By the same rule -0.5 gives 0
// and is accepted although negative, and 16382.5 falls back to the limit 16382.
INSTANTIATE_TEST_SUITE_P(
    Counts, SizeArraysTest,
    ::testing::Values(SizeCase{"Three", 3, 3}, SizeCase{"Five", 5, 5}, SizeCase{"Nine", 9, 9},
                      SizeCase{"HalfRoundsUpToEven", 3.5F, 4}, SizeCase{"HalfRoundsDownToEven", 4.5F, 4},
                      SizeCase{"BelowHalfRoundsDown", 2.49F, 2}, SizeCase{"ZeroHasOnlyElementZero", 0, 0},
                      SizeCase{"TinyFractionRoundsToZero", 3e-5F, 0},
                      SizeCase{"MinusHalfRoundsToZero", -0.5F, 0}, SizeCase{"LargestAllowed", 16382, 16382},
                      SizeCase{"TieBelowTheLimitRoundsToEven", 16382.5F, 16382}),
    [](const auto& info) { return std::string(info.param.name); });

struct SizeErrorCase {
  const char* name;
  Single subjectCount;
  ErrorNumber errorNumber;
  ErrorPlace place;
  friend void PrintTo(const SizeErrorCase& c, std::ostream* os) { *os << c.name; }
};

class SizeArraysErrorTest : public ::testing::TestWithParam<SizeErrorCase> {};

TEST_P(SizeArraysErrorTest, ThrowsTheFatalErrorAndCreatesNoArray) {
  JudgingClass judgingClass;
  judgingClass.subjectCount = GetParam().subjectCount;
  testing::expectFatalError([&] { sizeArrays(judgingClass); }, GetParam().errorNumber, GetParam().place);
  EXPECT_TRUE(judgingClass.difficultyCoefficients.empty());
  EXPECT_TRUE(judgingClass.answerPositions.empty());
}

constexpr Single infinity = std::numeric_limits<Single>::infinity();
constexpr auto tooLarge = ErrorPlace::sizeArraysTooLarge;
constexpr auto countRange = ErrorPlace::sizeArraysCountRange;

// The rounded count decides the error. From 16383 to 32767 it is outOfMemory, so 16383.5, which
// rounds to 16384, belongs there. 32767.5 rounds to 32768 and becomes numberTooLarge, as do
// negative whole counts, infinities and NaN.
INSTANTIATE_TEST_SUITE_P(
    Counts, SizeArraysErrorTest,
    ::testing::Values(SizeErrorCase{"FirstTooMany", 16383, ErrorNumber::outOfMemory, tooLarge},
                      SizeErrorCase{"TieAboveTheLimitRoundsToEven", 16383.5F, ErrorNumber::outOfMemory,
                                    tooLarge},
                      SizeErrorCase{"LargestWholeCount", 32767, ErrorNumber::outOfMemory, tooLarge},
                      SizeErrorCase{"RoundsTo32768", 32767.5F, ErrorNumber::numberTooLarge, countRange},
                      SizeErrorCase{"Huge", 9e18F, ErrorNumber::numberTooLarge, countRange},
                      SizeErrorCase{"Infinity", infinity, ErrorNumber::numberTooLarge, countRange},
                      SizeErrorCase{"MinusInfinity", -infinity, ErrorNumber::numberTooLarge, countRange},
                      SizeErrorCase{"NotANumber", std::numeric_limits<Single>::quiet_NaN(),
                                    ErrorNumber::numberTooLarge, countRange},
                      SizeErrorCase{"MinusOne", -1, ErrorNumber::numberTooLarge, countRange},
                      SizeErrorCase{"LowestWholeCount", -32768, ErrorNumber::numberTooLarge, countRange},
                      SizeErrorCase{"BelowTheWholeRange", -32769, ErrorNumber::numberTooLarge, countRange}),
    [](const auto& info) { return std::string(info.param.name); });

// With n = 4, identifier entries 1 to 4 go to elements 4 to 1, and coefficient entries 1 to 3 go
// to elements 3 to 1.
TEST(IndexConvention, EntriesFillTheElementsFromTheFirstPlaceDown) {
  for (long n = 3; n <= 9; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(placingElementOfEntry(n, 1), n);
    EXPECT_EQ(placingElementOfEntry(n, n), 1);
    EXPECT_EQ(coefficientElementOfEntry(n, 1), n - 1);
    EXPECT_EQ(coefficientElementOfEntry(n, n - 1), 1);
    for (long entry = 1; entry <= n; ++entry) {
      // The j-th identifier entered is the subject at place j.
      EXPECT_EQ(placingElementOfEntry(n, entry), elementOfPlace(n, entry));
    }
    for (long entry = 1; entry <= n - 1; ++entry) {
      // Coefficient k lies between elements k and k+1, and the j-th entered
      // between places j and j+1.
      const long k = coefficientElementOfEntry(n, entry);
      // With n = 4, entry 1 gives k = 3, between place 2 at element 3 and place 1 at element 4.
      EXPECT_EQ(k, elementOfPlace(n, entry + 1));
      EXPECT_EQ(k + 1, elementOfPlace(n, entry));
    }
  }
}

}  // namespace
}  // namespace placings
