// Penalty scoring: the minimum value of a class, the score of an answer and
// its result on 100. Each reads and writes only the record, and a scorer its own sums.
#pragma once

#include <array>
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

// scoreAnswer for one answer after another of a class, keeping what depends
// on the class's set-up alone: whether no subtraction of any score can round,
// and the sums of its coefficients. It keeps the scale and coefficients it
// worked them out from and works them out again whenever the record's
// differ, so that the operator may change either between two answers.
class AnswerScorer {
 public:
  void scoreAnswer(JudgingClass& judgingClass);

 private:
  // Classes this large at most are summed at once: their penalties stay far
  // within a 64-bit whole number.
  static constexpr long mostSubjectsSummedAtOnce = 64;

  bool isWorkedOutFrom(const JudgingClass& judgingClass, long n) const;
  void workOut(const JudgingClass& judgingClass, long n);

  // Below every count of a record (-1 before its arrays exist): nothing is
  // worked out yet, or a class too large to keep.
  static constexpr long noCount = -2;

  // What the sums were worked out from.
  long subjectCount_ = noCount;
  Single scale_ = 0;
  // Only the first subjectCount_ entries of the arrays are written, and read:
  // zeroing them all would be wasted work on every lone scoreAnswer.
  std::array<Single, mostSubjectsSummedAtOnce> coefficients_;
  // No subtraction can round: the penalty of each answer is summed at once.
  bool summedAtOnce_ = false;
  // upToGap_[k]: the coefficients of the gaps 1 to k, so that a pair spanning
  // the gaps worse to better - 1 costs upToGap_[better - 1] - upToGap_[worse - 1].
  std::array<long, mostSubjectsSummedAtOnce> upToGap_;
};

// Writes resultOn100 = floor(100 x score / scale). Throws FatalError
// (division by zero) for a scale of 0.
void computeResultOn100(JudgingClass& judgingClass);

}  // namespace placings
