#include "scoring/scoring.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "record/fatal_error.h"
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

// For each official index i, the lowest answer index that holds the same
// identifier (the same bytes; case matters), or 0 when the answer does not
// hold it: an identifier given twice counts at its lower occurrence, and two
// official indices holding the same identifier get the same position.
void matchAnswerPositions(JudgingClass& judgingClass, long subjectCount) {
  for (long i = 1; i <= subjectCount; ++i) {
    const std::string& official = judgingClass.officialPlacing[static_cast<std::size_t>(i)];
    long position = 0;
    for (long j = 1; j <= subjectCount && position == 0; ++j) {
      if (judgingClass.contestantAnswer[static_cast<std::size_t>(j)] == official) position = j;
    }
    judgingClass.answerPositions[static_cast<std::size_t>(i)] = static_cast<Single>(position);
  }
}

// Subtracts the coefficients of the gaps a pair spans, better - 1 down to
// worse, from the score one at a time, storing (and so rounding) the score
// after each: above 2^24 the result depends on it.
void subtractGaps(JudgingClass& judgingClass, long better, long worse) {
  // Kept apart from the record while it is worked on, so that it need not be
  // written back at every step as though a coefficient could be the score.
  Single score = judgingClass.score;
  for (long k = better - 1; k >= worse; --k) {
    score =
        storeSingle(static_cast<Extended>(score) -
                    static_cast<Extended>(judgingClass.difficultyCoefficients[static_cast<std::size_t>(k)]));
  }
  judgingClass.score = score;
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
  const long n = highestElement(judgingClass);
  matchAnswerPositions(judgingClass, n);
  judgingClass.score = judgingClass.scale;
  const auto positionOf = [&judgingClass](long index) {
    return judgingClass.answerPositions[static_cast<std::size_t>(index)];
  };
  forEachPairOutOfOrder(
      n, positionOf, [&judgingClass](long better, long worse) { subtractGaps(judgingClass, better, worse); });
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
