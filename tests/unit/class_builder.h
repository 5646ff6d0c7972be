// Builds a class record the way the set-up and answer dialogs leave it, from
// lists in place order (the first place first), so that tests read like the
// operator's entries.
#pragma once

#include <string>
#include <vector>

#include "common/numeric.h"
#include "record/judging_class.h"
#include "scoring/scoring.h"

namespace placings::testing {

using Placing = std::vector<std::string>;

// The element of the subject at place p (1 for the first place) of N: how a
// test names an element by the place the operator sees.
inline long elementOfPlace(long subjectCount, long place) { return subjectCount + 1 - place; }

// gapCoefficients holds the coefficients as entered: the gap between the first
// and second places first. official holds one identifier per subject.
inline JudgingClass makeClass(Single scale, const std::vector<Single>& gapCoefficients,
                              const Placing& official) {
  JudgingClass judgingClass;
  const auto n = static_cast<long>(official.size());
  judgingClass.subjectCount = static_cast<Single>(n);
  sizeArrays(judgingClass);
  judgingClass.scale = scale;
  judgingClass.score = scale;
  for (long entry = 1; entry <= n - 1 && entry <= static_cast<long>(gapCoefficients.size()); ++entry) {
    judgingClass.difficultyCoefficients[coefficientElementOfEntry(n, entry)] = gapCoefficients[entry - 1];
  }
  for (long entry = 1; entry <= n; ++entry) {
    judgingClass.officialPlacing[placingElementOfEntry(n, entry)] = official[entry - 1];
  }
  return judgingClass;
}

inline void enterAnswer(JudgingClass& judgingClass, const Placing& answer) {
  const auto n = static_cast<long>(answer.size());
  for (long entry = 1; entry <= n; ++entry) {
    judgingClass.contestantAnswer[placingElementOfEntry(n, entry)] = answer[entry - 1];
  }
}

// Enters the answer, scores it and returns the score.
inline Single scoreOf(JudgingClass& judgingClass, const Placing& answer) {
  enterAnswer(judgingClass, answer);
  scoreAnswer(judgingClass);
  return judgingClass.score;
}

}  // namespace placings::testing
