#include "scoring/scoring.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "common/fatal_error.h"
#include "scoring/pair_order.h"

namespace placings {

namespace {

// Gap k of a row (1 for the gap between the first and second places) of a
// class of N subjects has the weight k x (N - k): the number of subject pairs
// whose official places lie on either side of it.
constexpr std::array<Single, 2> weightsOf3{2, 2};
constexpr std::array<Single, 3> weightsOf4{3, 4, 3};
constexpr std::array<Single, 4> weightsOf5{4, 6, 6, 4};
constexpr std::array<Single, 5> weightsOf6{5, 8, 9, 8, 5};
constexpr std::array<Single, 6> weightsOf7{6, 10, 12, 12, 10, 6};
constexpr std::array<Single, 7> weightsOf8{7, 12, 15, 16, 15, 12, 7};
constexpr std::array<Single, 8> weightsOf9{8, 14, 18, 20, 20, 18, 14, 8};

// The count whose weight row applies: the count itself when it is a whole
// number from 3 to 9, and 3 for any other (3.5 included).
long weightRowCount(Single subjectCount) {
  if (subjectCount >= 3 && subjectCount <= 9 && subjectCount == std::nearbyint(subjectCount)) {
    return static_cast<long>(subjectCount);
  }
  return 3;
}

// The highest element that every array of the record has: M as sizeArrays
// made it, or -1 before the arrays exist. Scoring works on the elements 1 to
// this, so that a count outside 3 to 9 never reaches past the arrays.
long highestElement(const JudgingClass& judgingClass) {
  const std::size_t elements =
      std::min({judgingClass.difficultyCoefficients.size(), judgingClass.officialPlacing.size(),
                judgingClass.contestantAnswer.size(), judgingClass.answerPositions.size()});
  return static_cast<long>(elements) - 1;
}

// Coefficient k, or 0 where the arrays have no element k (the row of 3 used
// for a count of 0 to 2).
Extended coefficientOrZero(const JudgingClass& judgingClass, long k) {
  if (k < 1 || k > highestElement(judgingClass)) return 0;
  return static_cast<Extended>(judgingClass.difficultyCoefficients[static_cast<std::size_t>(k)]);
}

// Subtracts the coefficients of the gaps a pair spans, better - 1 down to
// worse, from the score one at a time, storing (and so rounding) the score
// after each: above 2^24 the result depends on it.
void subtractGaps(JudgingClass& judgingClass, long better, long worse) {
  for (long k = better - 1; k >= worse; --k) {
    judgingClass.score =
        storeSingle(static_cast<Extended>(judgingClass.score) -
                    static_cast<Extended>(judgingClass.difficultyCoefficients[static_cast<std::size_t>(k)]));
  }
}

// Whole numbers from 0 to 2^24 are exact in a single, and so is every whole
// number between two of them, or between -2^24 and 0.
constexpr long exactWholeLimit = 1L << 24;

// A whole number from +0 to 2^24. A zero with its sign set is not: the sign
// of a zero score depends on the order of the subtractions (-0 less 0 is -0,
// -0 less -0 is +0), which a sum does not keep.
bool isExactWhole(Single value) {
  return !std::signbit(value) && value <= static_cast<Single>(exactWholeLimit) &&
         static_cast<Single>(static_cast<long>(value)) == value;
}

// The same bits: a -0 is not a +0 here, and a NaN is itself.
bool sameBits(Single a, Single b) {
  return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

}  // namespace

std::span<const Single> pairWeights(long subjectCount) {
  switch (subjectCount) {
    case 4:
      return weightsOf4;
    case 5:
      return weightsOf5;
    case 6:
      return weightsOf6;
    case 7:
      return weightsOf7;
    case 8:
      return weightsOf8;
    case 9:
      return weightsOf9;
    default:
      return weightsOf3;
  }
}

void computeMinimumValue(JudgingClass& judgingClass) {
  // The row is in place order, so its m-th weight belongs to the m-th gap from
  // the top, coefficient (row length + 1 - m): coefficient N - m for the
  // counts 3 to 9, and coefficients 2 then 1 on the row of 3.
  const std::span<const Single> weights = pairWeights(weightRowCount(judgingClass.subjectCount));
  const auto gaps = static_cast<long>(weights.size());
  Extended penalty = 0;
  for (long m = 1; m <= gaps; ++m) {
    penalty += coefficientOrZero(judgingClass, gaps + 1 - m) *
               static_cast<Extended>(weights[static_cast<std::size_t>(m - 1)]);
  }
  judgingClass.maxPenalty = storeSingle(penalty);
  judgingClass.minimumValue =
      storeSingle(static_cast<Extended>(judgingClass.score) - static_cast<Extended>(judgingClass.maxPenalty));
}

void scoreAnswer(JudgingClass& judgingClass) {
  // Not AnswerScorer{}: that would zero all of its arrays first.
  AnswerScorer scorer;
  scorer.scoreAnswer(judgingClass);
}

bool AnswerScorer::isWorkedOutFrom(const JudgingClass& judgingClass, long n) const {
  if (n != subjectCount_ || !sameBits(judgingClass.scale, scale_)) return false;
  for (long k = 1; k <= n - 1; ++k) {
    const auto at = static_cast<std::size_t>(k);
    if (!sameBits(judgingClass.difficultyCoefficients[at], coefficients_[at])) return false;
  }
  return true;
}

// Sums at once when no subtraction can round: the scale and every coefficient
// whole numbers (as the dialogs take them) small enough that even the lowest
// score an answer can reach, the scale less every pair's gaps, is exact.
// Every score on the way lies between that and the scale, so each subtraction
// is exact and their order does not matter.
void AnswerScorer::workOut(const JudgingClass& judgingClass, long n) {
  // A class too large to be kept is worked out again at every answer; it
  // never sums at once.
  subjectCount_ = n <= mostSubjectsSummedAtOnce ? n : noCount;
  summedAtOnce_ = false;
  if (subjectCount_ == noCount) return;
  scale_ = judgingClass.scale;
  std::copy_n(judgingClass.difficultyCoefficients.begin(), std::max(n, 0L), coefficients_.begin());
  if (!isExactWhole(scale_)) return;
  upToGap_[0] = 0;
  long lowest = static_cast<long>(scale_);
  for (long k = 1; k <= n - 1; ++k) {
    const Single coefficient = coefficients_[static_cast<std::size_t>(k)];
    if (!isExactWhole(coefficient)) return;
    upToGap_[static_cast<std::size_t>(k)] =
        upToGap_[static_cast<std::size_t>(k - 1)] + static_cast<long>(coefficient);
    // k x (n - k) pairs span gap k.
    lowest -= static_cast<long>(coefficient) * k * (n - k);
  }
  summedAtOnce_ = lowest >= -exactWholeLimit;
}

void AnswerScorer::scoreAnswer(JudgingClass& judgingClass) {
  const long n = highestElement(judgingClass);
  matchAnswerPositions(judgingClass.officialPlacing, judgingClass.contestantAnswer, n,
                       judgingClass.answerPositions);
  if (!isWorkedOutFrom(judgingClass, n)) workOut(judgingClass, n);
  if (summedAtOnce_) {
    // With no branch per pair: on a contestant's answer one would be
    // mispredicted half the time. The gaps are multiplied by 0 or 1, where a
    // choice between them and 0 is compiled as a branch.
    long penalty = 0;
    forEachPair(n, [&](long better, long worse) {
      const long gaps =
          upToGap_[static_cast<std::size_t>(better - 1)] - upToGap_[static_cast<std::size_t>(worse - 1)];
      penalty += gaps * static_cast<long>(isOutOfOrder(judgingClass.answerPositions, better, worse));
    });
    // Exact, as every whole number from -2^24 to 2^24 is a single: no
    // extended step is needed to round it.
    judgingClass.score = static_cast<Single>(static_cast<long>(scale_) - penalty);
    return;
  }
  judgingClass.score = judgingClass.scale;
  forEachPairOutOfOrder(judgingClass.answerPositions, n, [&judgingClass](long better, long worse) {
    subtractGaps(judgingClass, better, worse);
  });
}

void computeResultOn100(JudgingClass& judgingClass) {
  if (judgingClass.scale == 0) {
    throw FatalError{ErrorNumber::divisionByZero, ErrorPlace::resultOn100ScaleZero};
  }
  // Floored in extended precision before it is stored, so that a quotient
  // just below a whole number is never rounded up to it.
  const Extended quotient = static_cast<Extended>(100) * static_cast<Extended>(judgingClass.score) /
                            static_cast<Extended>(judgingClass.scale);
  judgingClass.resultOn100 = storeSingle(std::floor(quotient));
}

}  // namespace placings
