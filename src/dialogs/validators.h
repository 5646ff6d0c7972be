// The tests that decide whether an entry is accepted. Each takes a non-empty
// entry: the dialogs test for an empty entry first. Characters are compared
// as bytes, so case matters and nothing but the ASCII digits and letters
// counts as a digit or a letter.
#pragma once

#include <string_view>

namespace placings {

// The first character is '3' to '9'; the others are not examined.
bool startsWithCountDigit(std::string_view entry);
// Every character is '0' to '9': no sign, point or blank.
bool isAllDigits(std::string_view entry);
// The first character is a digit or a letter; the others are not examined.
bool startsWithLetterOrDigit(std::string_view entry);
// Exactly "O" or exactly "N".
bool isYesOrNo(std::string_view entry);
// Exactly "E" (the scale) or exactly "C" (the coefficients).
bool isScaleOrCoefficients(std::string_view entry);

// The tests of the three number dialogs: the character test above, and a test
// of the value the entry gives.
bool isSubjectCountEntry(std::string_view entry);
bool isScaleEntry(std::string_view entry);
bool isCoefficientEntry(std::string_view entry);

}  // namespace placings
