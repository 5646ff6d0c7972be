// The entry taken from a typed line (the field rule) and the number at the
// start of an entry (textToNumber).
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "common/numeric.h"
#include "console/console.h"

namespace placings {
namespace {

struct FieldCase {
  const char* name;
  const char* line;
  const char* entry;
  friend void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }
};

class FieldRule : public ::testing::TestWithParam<FieldCase> {};

TEST_P(FieldRule, TakesTheFirstField) { EXPECT_EQ(takeField(GetParam().line), GetParam().entry); }

// Blanks before the entry are skipped, and an unquoted entry then runs to the first comma, keeping
// blanks at its end. If the first character after the blanks is a quote, the entry runs to the
// closing quote or the line's end: "A"B,C gives A, and B,C is dropped. A quote further in is an
// ordinary character, so ab"c",d gives ab"c".
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldRule,
    ::testing::Values(FieldCase{"EmptyLine", "", ""}, FieldCase{"LeadingBlanksSkipped", "  12", "12"},
                      FieldCase{"TrailingBlankKept", "12 ", "12 "}, FieldCase{"YesWithABlank", "O ", "O "},
                      FieldCase{"CutAtTheFirstComma", "12,5", "12"},
                      FieldCase{"CutAtTheFirstOfSeveralCommas", "a b,c,d", "a b"},
                      FieldCase{"CommaFirst", ",5", ""}, FieldCase{"BlanksOnly", "     ", ""},
                      FieldCase{"BlanksThenComma", "   ,x", ""},
                      FieldCase{"QuotedCommaBelongsToTheEntry", "\"A,B\"", "A,B"},
                      FieldCase{"QuotedBlanksKept", "  \" x y \"", " x y "},
                      FieldCase{"EmptyQuotes", "\"\"", ""},
                      FieldCase{"UnclosedQuoteTakesTheRest", "\"abc, d ", "abc, d "},
                      FieldCase{"AfterTheClosingQuoteDropped", "\"A\"B,C", "A"},
                      FieldCase{"QuoteInsideAnUnquotedEntryIsOrdinary", "ab\"c\",d", "ab\"c\""}),
    [](const auto& info) { return std::string(info.param.name); });

struct NumberCase {
  const char* name;
  const char* text;
  Single stored;  // the value as the caller stores it
  friend void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name; }
};

class TextToNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(TextToNumber, GivesTheStoredValue) {
  // storeSingle rounds the extended value to single, so the comparison with a literal such as 0.1f
  // can be exact.
  const Single stored = storeSingle(textToNumber(GetParam().text));
  EXPECT_EQ(stored, GetParam().stored) << GetParam().text;
  // Checked apart because -0 compares equal to 0, so EXPECT_EQ alone would let a negative zero
  // through.
  EXPECT_FALSE(std::signbit(stored));
}

// More than 18 digits give 0, counting leading zeros and the digits on both sides of the point but
// not the exponent's: 17 zeros and a 1 give 1, one zero more gives 0. An exponent letter with no
// digit after it makes the result 0, not 3. 16777217 lies midway between the singles 16777216 and
// 16777218 and goes to the even one; 16777219 goes up to 16777220.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextToNumber,
    ::testing::Values(
        NumberCase{"Seven", "7", 7}, NumberCase{"LeadingZeros", "007", 7}, NumberCase{"Twelve", "12", 12},
        NumberCase{"ThirtyFive", "35", 35}, NumberCase{"LeadingBlanksSkipped", "  12", 12},
        NumberCase{"EndsAtALetter", "3x", 3}, NumberCase{"EndsAtABlank", "3 5", 3},
        NumberCase{"EndsAtAComma", "3,5", 3}, NumberCase{"Point", "3.5", 3.5f},
        NumberCase{"PointWithNoDigitAfter", "3.", 3}, NumberCase{"OneTenth", "0.1", 0.1f},
        NumberCase{"Exponent", "3E2", 300}, NumberCase{"NegativeExponent", "3e-5", 3e-5f},
        NumberCase{"ExponentWithPlus", "3E+2", 300}, NumberCase{"ExponentLetterD", "3D2", 300},
        NumberCase{"ExponentLetterSmallD", "25d-1", 2.5f}, NumberCase{"ExponentAndPoint", "1.25E1", 12.5f},
        NumberCase{"ExponentLeadingZerosAreItsValue", "1E0000000000000000000002", 100},
        NumberCase{"ExponentLetterWithoutDigit", "3E", 0}, NumberCase{"ExponentSignWithoutDigit", "3E+", 0},
        NumberCase{"ExponentLetterThenLetter", "3Ex", 0},
        NumberCase{"TenDigitsStoredAsTheNearestSingle", "1234567890", 1234567936.0f},
        NumberCase{"StoreRoundsATieToEvenDown", "16777217", 16777216.0f},
        NumberCase{"StoreRoundsATieToEvenUp", "16777219", 16777220.0f},
        NumberCase{"EighteenNines", "999999999999999999", 999999984306749440.0f},
        NumberCase{"NineteenDigits", "1234567890123456789", 0},
        NumberCase{"EighteenZerosAndAOne", "0000000000000000001", 0},
        NumberCase{"SeventeenZerosAndAOne", "000000000000000001", 1},
        NumberCase{"EighteenDigitsAcrossThePoint", "123456789.123456789", 123456789.123456789f},
        NumberCase{"NineteenDigitsAcrossThePoint", "1234567890.123456789", 0},
        NumberCase{"ExponentOf324", "1E324", 0},  // the scale is out of range
        NumberCase{"ExponentOf325", "1E325", 0},
        NumberCase{"ExponentMuchTooLarge", "1E99999999999999999999999", 0},
        NumberCase{"NegativeExponentOf325", "1E-325", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The scale (the exponent less the digits after the point) must lie within
// -306..306; the value is formed in extended precision, well beyond the
// single range.
struct ScaleCase {
  const char* name;
  const char* text;
  // Zero here means that the scale is out of range and the result must be exactly 0.
  Extended value;
  friend void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }
};

class TextToNumberScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(TextToNumberScale, IsKeptInsideAndGivesZeroOutside) {
  const Extended value = textToNumber(GetParam().text);
  // Zero needs its own test, as the relative error below would divide by it.
  if (GetParam().value == 0) {
    EXPECT_EQ(value, 0) << GetParam().text;
  } else {
    // Relative, because the expected values run from 7e-306 to 1.5e307 and no fixed tolerance
    // would suit both. The bound of 2^-61 is finer than a 53-bit double can keep in general.
    EXPECT_LE(std::fabs(value / GetParam().value - 1), 0x1p-61L) << GetParam().text;
  }
}

// Digits after the point lower the scale: 1.5E307 has 307 - 1 = 306 and is kept, 1.5E308 has 307
// and gives 0. At the lower end 0.25E-304 has -304 - 2 = -306 and is kept, and 0.125E-304 has -307
// and gives 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextToNumberScale,
    ::testing::Values(ScaleCase{"Plus306", "1E306", 1e306L}, ScaleCase{"Plus307", "1E307", 0},
                      ScaleCase{"Plus306ThroughThePoint", "1.5E307", 1.5e307L},
                      ScaleCase{"Plus307ThroughThePoint", "1.5E308", 0},
                      ScaleCase{"Minus306", "7E-306", 7e-306L}, ScaleCase{"Minus307", "7E-307", 0},
                      ScaleCase{"Minus306ThroughThePoint", "0.25E-304", 0.25e-304L},
                      ScaleCase{"Minus307ThroughThePoint", "0.125E-304", 0},
                      ScaleCase{"EighteenDigitsExact", "123456789012345678", 123456789012345678.0L}),
    [](const auto& info) { return std::string(info.param.name); });

// The scale of 99 is within range, so the number itself is formed; it is storeSingle that
// overflows, the largest single being about 3.4E38.
TEST(TextToNumberStore, AValueBeyondTheSingleRangeStoresAsInfinity) {
  // The dialogs test for this and report error 6 rather than storing it.
  EXPECT_TRUE(std::isinf(storeSingle(textToNumber("9E99"))));
}

}  // namespace
}  // namespace placings
