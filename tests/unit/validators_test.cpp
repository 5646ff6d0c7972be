/*
 * Checks the dialogue's entry validators against tables of single cases, each pairing one
 * validator and one typed entry with the verdict expected. A macro turns each table row into a
 * case, and one parameterized test body runs them all by calling the validator through its
 * pointer. The two tables instantiate the same suite under different prefixes, and the name
 * function gives each case a readable test name.
 */
#include "dialogs/validators.h"

#include <gtest/gtest.h>

#include <string>

#include "support/test_names.h"

namespace placings {
namespace {

struct ValidatorCase {
  const char* validator;
  // A plain function pointer lets validators of the same signature share one table; the entry
  // converts to a view at the call, and the case outlives it.
  bool (*accepts)(std::string_view);
  std::string entry;
  bool accepted;
  // GoogleTest finds this by argument-dependent lookup; without it a failure would show the case
  // as raw bytes.
  friend void PrintTo(const ValidatorCase& c, std::ostream* os) {
    *os << c.validator << "(\"" << c.entry << "\")";
  }
};

// Stringizing the argument that is also the function pointer keeps the printed name and the
// function called in step. The values follow the field order of ValidatorCase.
#define ROW(validator, entry, accepted) \
  ValidatorCase { #validator, validator, entry, accepted }

// The validator's name comes first because entries recur between validators, such as "0", and
// GoogleTest requires names to be unique within an instantiation.
std::string validatorTestName(const ::testing::TestParamInfo<ValidatorCase>& info) {
  return std::string(info.param.validator) + "_" + testing::spelledEntry(info.param.entry);
}

class Validator : public ::testing::TestWithParam<ValidatorCase> {};

TEST_P(Validator, DecidesOnTheEntry) { EXPECT_EQ(GetParam().accepts(GetParam().entry), GetParam().accepted); }

// The yes/no and scale/coefficient checks take the whole entry, in capitals only: "O" passes, but
// "o", "OUI" and "O " do not.
INSTANTIATE_TEST_SUITE_P(
    CharacterTests, Validator,
    ::testing::Values(ROW(startsWithCountDigit, "3", true), ROW(startsWithCountDigit, "9", true),
                      ROW(startsWithCountDigit, "2", false), ROW(startsWithCountDigit, "0", false),
                      ROW(startsWithCountDigit, "a", false),
                      // Only the first character is looked at.
                      ROW(startsWithCountDigit, "35", true), ROW(isAllDigits, "0", true),
                      ROW(isAllDigits, "007", true), ROW(isAllDigits, "12 ", false),
                      ROW(isAllDigits, "1.5", false), ROW(isAllDigits, "-1", false),
                      ROW(isAllDigits, "+1", false), ROW(isAllDigits, "1 2", false),
                      ROW(isAllDigits, "12a", false), ROW(startsWithLetterOrDigit, "A", true),
                      ROW(startsWithLetterOrDigit, "z", true), ROW(startsWithLetterOrDigit, "0", true),
                      ROW(startsWithLetterOrDigit, "b-2", true),
                      // The bytes just outside the digits and the two alphabets.
                      ROW(startsWithLetterOrDigit, "/", false), ROW(startsWithLetterOrDigit, ":", false),
                      ROW(startsWithLetterOrDigit, "@", false), ROW(startsWithLetterOrDigit, "[", false),
                      ROW(startsWithLetterOrDigit, "`", false), ROW(startsWithLetterOrDigit, "{", false),
                      ROW(startsWithLetterOrDigit, "-", false), ROW(startsWithLetterOrDigit, ".", false),
                      ROW(isYesOrNo, "O", true), ROW(isYesOrNo, "N", true), ROW(isYesOrNo, "o", false),
                      ROW(isYesOrNo, "n", false), ROW(isYesOrNo, "OUI", false), ROW(isYesOrNo, "O ", false),
                      ROW(isYesOrNo, "0", false), ROW(isScaleOrCoefficients, "E", true),
                      ROW(isScaleOrCoefficients, "C", true), ROW(isScaleOrCoefficients, "e", false),
                      ROW(isScaleOrCoefficients, "c", false), ROW(isScaleOrCoefficients, "EC", false),
                      ROW(isScaleOrCoefficients, "E ", false)),
    validatorTestName);

// A subject count is judged by more than its first character: "35" fails here though
// startsWithCountDigit accepts it, while "3x" and "3 5" pass. Scales and coefficients pass with
// eighteen nines and fail at one more, a nineteen-digit number. Zero separates the two: a
// coefficient may be 0, a scale may not, even as "000".
INSTANTIATE_TEST_SUITE_P(
    NumberEntries, Validator,
    ::testing::Values(ROW(isSubjectCountEntry, "3", true), ROW(isSubjectCountEntry, "9", true),
                      ROW(isSubjectCountEntry, "3x", true), ROW(isSubjectCountEntry, "3 5", true),
                      ROW(isSubjectCountEntry, "2", false), ROW(isSubjectCountEntry, "35", false),
                      ROW(isSubjectCountEntry, "3.5", false), ROW(isSubjectCountEntry, "3E2", false),
                      ROW(isSubjectCountEntry, "3E", false), ROW(isSubjectCountEntry, "9E99", false),
                      ROW(isScaleEntry, "1", true), ROW(isScaleEntry, "007", true),
                      ROW(isScaleEntry, "999999999999999999", true), ROW(isScaleEntry, "0", false),
                      ROW(isScaleEntry, "000", false), ROW(isScaleEntry, "1000000000000000000", false),
                      ROW(isScaleEntry, "1.5", false), ROW(isCoefficientEntry, "0", true),
                      ROW(isCoefficientEntry, "999999999999999999", true),
                      ROW(isCoefficientEntry, "1000000000000000000", false),
                      ROW(isCoefficientEntry, "1.5", false)),
    validatorTestName);

#undef ROW

}  // namespace
}  // namespace placings
