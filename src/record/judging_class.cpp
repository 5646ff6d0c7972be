#include "record/judging_class.h"

#include <cmath>

#include "record/fatal_error.h"

namespace placings {

namespace {

// Indices 0 to 16382: an array of 16383 four-byte elements is the largest
// that fits in 65535 bytes.
constexpr long highestElementAllowed = 16382;

// The highest element M of the arrays for a subject count: the nearest whole
// number, a tie going to the even one. The count must round to a whole number
// from -32768 to 32767 (NaN and the infinities do not); a count that rounds
// below 0 leaves no room for element 0, so it is out of range as well.
long highestElementOf(Single subjectCount) {
  const Extended rounded = std::nearbyint(static_cast<Extended>(subjectCount));
  if (!(rounded >= 0 && rounded <= 32767)) {
    throw FatalError{ErrorNumber::numberTooLarge, ErrorPlace::sizeArraysCountRange};
  }
  const auto highestElement = static_cast<long>(rounded);
  if (highestElement > highestElementAllowed) {
    throw FatalError{ErrorNumber::outOfMemory, ErrorPlace::sizeArraysTooLarge};
  }
  return highestElement;
}

}  // namespace

void sizeArrays(JudgingClass& judgingClass) {
  const auto elements = static_cast<std::size_t>(highestElementOf(judgingClass.subjectCount)) + 1;
  judgingClass.difficultyCoefficients.assign(elements, 0);
  judgingClass.officialPlacing.assign(elements, std::string());
  judgingClass.contestantAnswer.assign(elements, std::string());
  judgingClass.answerPositions.assign(elements, 0);
}

}  // namespace placings
