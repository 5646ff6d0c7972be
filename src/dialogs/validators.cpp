#include "dialogs/validators.h"

#include <algorithm>
#include <cmath>

#include "common/numeric.h"
#include "common/text.h"
#include "console/number_text.h"

namespace placings {

namespace {
bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
}  // namespace

bool startsWithCountDigit(std::string_view entry) { return entry.front() >= '3' && entry.front() <= '9'; }

bool isAllDigits(std::string_view entry) { return std::all_of(entry.begin(), entry.end(), isDigit); }

bool startsWithLetterOrDigit(std::string_view entry) {
  return isDigit(entry.front()) || isLetter(entry.front());
}

bool isYesOrNo(std::string_view entry) { return entry == "O" || entry == "N"; }

bool isScaleOrCoefficients(std::string_view entry) { return entry == "E" || entry == "C"; }

// The first character alone would let 35, 3.5, 3E2 or 9E99 through, and
// their value would size the arrays and choose the weights for a class that
// cannot exist (9E99 does not even fit a single). The explanation line
// promises 3 to 9, so only a value that is one of those whole numbers is
// taken; whatever follows the number is ignored, so 3x still counts as 3.
bool isSubjectCountEntry(std::string_view entry) {
  if (!startsWithCountDigit(entry)) return false;
  const Extended count = textToNumber(entry);
  return count >= 3 && count <= 9 && count == std::floor(count);
}

// A scale of 0 would pass the digit test and only fail at the first result
// on 100, a division by zero that ends the run and loses the class. So 0, 000
// and an entry of 19 digits or more, which reads as 0, are refused here,
// where the operator can simply type another scale.
bool isScaleEntry(std::string_view entry) { return isAllDigits(entry) && textToNumber(entry) != 0; }

// Beyond maxNumberDigits digits an entry reads as 0, which would silently replace the
// operator's number by 0; such an entry is refused. A typed 0 is a real
// coefficient and stays valid.
bool isCoefficientEntry(std::string_view entry) {
  return isAllDigits(entry) && entry.size() <= maxNumberDigits;
}

}  // namespace placings
