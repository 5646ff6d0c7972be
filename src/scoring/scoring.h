// Penalty scoring: the minimum value of a class, the score of an answer and
// its result on 100. Each reads and writes only the record.
#pragma once

#include <span>

#include "common/numeric.h"
#include "record/judging_class.h"

namespace placings {

// The fixed weights of the gaps of a class of subjectCount subjects, in place
// order (the gap between the first and second places first). Any count other
// than 3 to 9 takes the row of 3.
std::span<const Single> pairWeights(long subjectCount);

// Writes maxPenalty and minimumValue from the coefficients and the score.
void computeMinimumValue(JudgingClass& judgingClass);

// Matches contestantAnswer against officialPlacing into answerPositions and
// sets score to the scale less every penalty.
void scoreAnswer(JudgingClass& judgingClass);

// Writes resultOn100 = floor(100 x score / scale). Throws FatalError
// (division by zero) for a scale of 0.
void computeResultOn100(JudgingClass& judgingClass);

}  // namespace placings
