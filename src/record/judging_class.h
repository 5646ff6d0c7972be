// The one record of the class being judged: its set-up, the values derived
// from it and the answer being corrected.
//
// Index convention: the official index of a subject is its position in
// officialPlacing, 1 to N, and index N is the first place. Every array has
// the elements 0 to M (M the subject count rounded to nearest, ties to even);
// element 0 is never read or written. The helpers below are the only places
// that turn places and entry numbers into element numbers.
#pragma once

#include <string>
#include <vector>

#include "common/numeric.h"

namespace placings {

struct JudgingClass {
  Single subjectCount = 0;
  Single scale = 0;
  Single score = 0;
  Single maxPenalty = 0;
  Single minimumValue = 0;
  Single resultOn100 = 0;

  // Element k (1..N-1): the coefficient between official indices k and k+1.
  std::vector<Single> difficultyCoefficients;
  // Element i: the identifier at official index i.
  std::vector<std::string> officialPlacing;
  // Element i: the identifier the contestant put at answer index i.
  std::vector<std::string> contestantAnswer;
  // Element i: the answer index holding official identifier i, 0 if none.
  std::vector<Single> answerPositions;
};

// The element that the j-th identifier entered (1 for the first) goes to.
inline long placingElementOfEntry(long subjectCount, long entry) { return subjectCount + 1 - entry; }

// The element that the j-th coefficient entered (1 for the first, between
// the first and second places) goes to.
inline long coefficientElementOfEntry(long subjectCount, long entry) { return subjectCount - entry; }

// Creates the four arrays for the elements 0 to M of the record's subject
// count, numbers 0 and texts empty. Throws FatalError: error 6 when the count
// does not round to a whole number from -32768 to 32767, or rounds below 0
// (no array can have fewer than its element 0); error 7 when M is 16383 or
// more, so that an array would pass 16383 elements (indices 0 to 16382).
void sizeArrays(JudgingClass& judgingClass);

}  // namespace placings
