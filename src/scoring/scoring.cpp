// TEMP for the dialogs branch: a plain implementation of the scoring so that
// whole runs can be tested before the scoring branch lands. Drop at merge.
#include "scoring/scoring.h"

#include <array>
#include <cmath>

#include "common/fatal_error.h"

namespace placings {

namespace {
constexpr std::array<Single, 2> weights3{2, 2};
constexpr std::array<Single, 3> weights4{3, 4, 3};
constexpr std::array<Single, 4> weights5{4, 6, 6, 4};
constexpr std::array<Single, 5> weights6{5, 8, 9, 8, 5};
constexpr std::array<Single, 6> weights7{6, 10, 12, 12, 10, 6};
constexpr std::array<Single, 7> weights8{7, 12, 15, 16, 15, 12, 7};
constexpr std::array<Single, 8> weights9{8, 14, 18, 20, 20, 18, 14, 8};
}  // namespace

std::span<const Single> pairWeights(long subjectCount) {
  switch (subjectCount) {
    case 4:
      return weights4;
    case 5:
      return weights5;
    case 6:
      return weights6;
    case 7:
      return weights7;
    case 8:
      return weights8;
    case 9:
      return weights9;
    default:
      return weights3;
  }
}

void computeMinimumValue(JudgingClass& judgingClass) {
  const long n = elementNumber(judgingClass.subjectCount);
  const auto weights = pairWeights(n);
  Extended sum = 0;
  for (std::size_t gap = 0; gap < weights.size(); ++gap) {
    const long element = n - 1 - static_cast<long>(gap);
    sum += Extended{judgingClass.difficultyCoefficients[element]} * weights[gap];
  }
  judgingClass.maxPenalty = storeSingle(sum);
  judgingClass.minimumValue = storeSingle(Extended{judgingClass.score} - judgingClass.maxPenalty);
}

void scoreAnswer(JudgingClass& judgingClass) {
  const long n = elementNumber(judgingClass.subjectCount);
  auto& positions = judgingClass.answerPositions;
  for (long i = 1; i <= n; ++i) positions[i] = 0;
  for (long j = n; j >= 1; --j) {
    for (long i = n; i >= 1; --i) {
      if (judgingClass.contestantAnswer[j] == judgingClass.officialPlacing[i])
        positions[i] = static_cast<Single>(j);
    }
  }
  judgingClass.score = judgingClass.scale;
  for (long j = n; j >= 2; --j) {
    for (long i = j - 1; i >= 1; --i) {
      if (positions[i] < positions[j]) continue;
      for (long k = j - 1; k >= i; --k) {
        judgingClass.score =
            storeSingle(Extended{judgingClass.score} - judgingClass.difficultyCoefficients[k]);
      }
    }
  }
}

void computeResultOn100(JudgingClass& judgingClass) {
  if (judgingClass.scale == 0)
    throw FatalError{ErrorNumber::divisionByZero, ErrorPlace::resultOn100ScaleZero};
  const Extended quotient = Extended{100} * judgingClass.score / judgingClass.scale;
  judgingClass.resultOn100 = storeSingle(std::floor(quotient));
}

}  // namespace placings
