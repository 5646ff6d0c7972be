// TEMP for the dialogs branch: sizeArrays, so that whole runs can be tested
// before the scoring branch lands. Drop at merge.
#include "core/judging_class.h"

#include <cmath>

#include "common/fatal_error.h"

namespace placings {

void sizeArrays(JudgingClass& judgingClass) {
  const Single count = judgingClass.subjectCount;
  if (!(count >= -32768.5f && count < 32767.5f)) {
    throw FatalError{ErrorNumber::numberTooLarge, ErrorPlace::sizeArraysCountRange};
  }
  const long last = elementNumber(count);
  if (last >= 16383) throw FatalError{ErrorNumber::outOfMemory, ErrorPlace::sizeArraysTooLarge};
  const std::size_t size = last < 0 ? 1 : static_cast<std::size_t>(last) + 1;
  judgingClass.difficultyCoefficients.assign(size, 0);
  judgingClass.officialPlacing.assign(size, std::string{});
  judgingClass.contestantAnswer.assign(size, std::string{});
  judgingClass.answerPositions.assign(size, 0);
}

}  // namespace placings
