// The program's number text: the entry taken from a typed line (the field
// rule), the number at the start of an entry (textToNumber), and the text
// that every shown number takes (formatNumber).
#include "console/number_text.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <regex>
#include <string>

namespace placings {
namespace {

struct FieldCase {
  const char* name;
  const char* line;
  const char* entry;
  friend void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }
};

class FieldRule : public ::testing::TestWithParam<FieldCase> {};

// Leading blanks are skipped. If a quote comes next, the entry is all that stands before the
// closing quote, blanks and commas included, or the rest of the line if there is none. Otherwise
// it runs to the first comma and keeps its trailing blanks. So "A"B,C gives A, while ab"c",d gives
// ab"c" with its quotes.
TEST_P(FieldRule, TakesTheFirstField) { EXPECT_EQ(takeField(GetParam().line), GetParam().entry); }

// Several different lines give the empty entry: an empty line, blanks alone, a comma first, a lone
// quote and a pair of quotes. The result does not tell them apart.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldRule,
    ::testing::Values(
        FieldCase{"EmptyLine", "", ""}, FieldCase{"OneCharacter", "A", "A"}, FieldCase{"OneBlank", " ", ""},
        FieldCase{"OneComma", ",", ""}, FieldCase{"OneQuote", "\"", ""},
        FieldCase{"LeadingBlanksSkipped", "  12", "12"}, FieldCase{"TrailingBlankKept", "12 ", "12 "},
        FieldCase{"YesWithABlank", "O ", "O "}, FieldCase{"CutAtTheFirstComma", "12,5", "12"},
        FieldCase{"CutAtTheFirstOfSeveralCommas", "a b,c,d", "a b"}, FieldCase{"CommaFirst", ",5", ""},
        FieldCase{"BlanksOnly", "     ", ""}, FieldCase{"BlanksThenComma", "   ,x", ""},
        FieldCase{"QuotedCommaBelongsToTheEntry", "\"A,B\"", "A,B"},
        FieldCase{"QuotedBlanksKept", "  \" x y \"", " x y "}, FieldCase{"EmptyQuotes", "\"\"", ""},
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

// Checks parsing and storing together, since textToNumber gives an Extended and the rounding to
// Single happens in storeSingle.
TEST_P(TextToNumber, GivesTheStoredValue) {
  const Single stored = storeSingle(textToNumber(GetParam().text));
  EXPECT_EQ(stored, GetParam().stored) << GetParam().text;
  // Zero and negative zero compare equal, so the check above would let a negative zero through;
  // texts that give 0 must give the positive one.
  EXPECT_FALSE(std::signbit(stored));
}

// A stray character ends the number and keeps what came before, so 3x is 3, but an exponent letter
// without digits makes the whole number 0. At most 18 digits are taken, leading zeros and digits
// after the point included: 17 zeros and a 1 give 1, 18 zeros and a 1 give 0. Zeros at the front
// of an exponent do not count against it. 16777217 lies halfway between two singles and goes down
// to 16777216, the even one; 16777219 goes up to 16777220.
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
  // Zero stands for a text that is refused because its scale is out of range.
  Extended value;
  friend void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }
};

class TextToNumberScale : public ::testing::TestWithParam<ScaleCase> {};

// Tests the Extended before it is stored: as a Single, 7E-306 would become 0 and 1E306 infinity,
// and the two sides of the limit could not be told apart.
TEST_P(TextToNumberScale, IsKeptInsideAndGivesZeroOutside) {
  const Extended value = textToNumber(GetParam().text);
  // Zero needs its own branch, because the relative error below divides by the expected value.
  if (GetParam().value == 0) {
    EXPECT_EQ(value, 0) << GetParam().text;
  } else {
    // The error is relative because the values run from about 1e-306 to 1e307. The bound of 2 to
    // the power -61 is tighter than the rounding error of a double, up to 2 to the power -53, so
    // it notices a calculation that drops to double on the way.
    EXPECT_LE(std::fabs(value / GetParam().value - 1), 0x1p-61L) << GetParam().text;
  }
}

// The scale decides, not the size of the value. 1.5E307 has scale 307 - 1 = 306 and is kept,
// although it is larger than 1E307, whose scale of 307 gives 0. Downwards, 0.25E-304 has -304 - 2
// = -306 and is kept, while 0.125E-304 has -307 and gives 0.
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

// The scale of 9E99 is well inside the range, so the number is parsed in full; it is the store
// that overflows, the largest single being about 3.4E38.
TEST(TextToNumberStore, AValueBeyondTheSingleRangeStoresAsInfinity) {
  // The dialogs test for this and report error 6 rather than storing it.
  EXPECT_TRUE(std::isinf(storeSingle(textToNumber("9E99"))));
}

struct NumberTextCase {
  const char* name;
  Single value;
  const char* text;
  friend void PrintTo(const NumberTextCase& c, std::ostream* os) { *os << c.name; }
};

class NumberText : public ::testing::TestWithParam<NumberTextCase> {};

TEST_P(NumberText, GivesTheExactText) { EXPECT_EQ(formatNumber(GetParam().value).text(), GetParam().text); }

INSTANTIATE_TEST_SUITE_P(
    Cases, NumberText,
    ::testing::Values(
        NumberTextCase{"Zero", 0.0f, " 0 "}, NumberTextCase{"One", 1.0f, " 1 "},
        NumberTextCase{"Nine", 9.0f, " 9 "}, NumberTextCase{"Ten", 10.0f, " 10 "},
        NumberTextCase{"NineAndAHalf", 9.5f, " 9.5 "},
        NumberTextCase{"JustBelowTen", std::nextafter(10.0f, 0.0f), " 9.999999046325684 "},
        NumberTextCase{"FortyFive", 45.0f, " 45 "}, NumberTextCase{"MinusSix", -6.0f, "-6 "},
        NumberTextCase{"Hundred", 100.0f, " 100 "}, NumberTextCase{"TwelveAndAHalf", 12.5f, " 12.5 "},
        NumberTextCase{"MinusThreeQuartersHasNoZeroBeforeThePoint", -0.75f, "-.75 "},
        NumberTextCase{"OneTenthShowsItsSingleValue", 0.1f, " .1000000014901161 "},
        NumberTextCase{"ThreePointThree", 3.3f, " 3.299999952316284 "},
        NumberTextCase{"HalfRoundsDownToEvenDigit", 1234.0001f, " 1234.000122070312 "},
        NumberTextCase{"HalfRoundsUpToEvenDigit", 1000.0003662109375f, " 1000.000366210938 "},
        NumberTextCase{"SevenDigits", 1234567.0f, " 1234567 "},
        NumberTextCase{"EightDigits", 12345678.0f, " 12345678 "},
        NumberTextCase{"NineDigitsHeldAsTheNearestSingle", 123456789.0f, " 123456792 "},
        NumberTextCase{"TenToTheSixteenTakesTheExponentForm", 1e16f, " 1.000000027256422E+016 "},
        NumberTextCase{"LargestSingleBelowTenToTheSixteen", 9999999198822400.0f, " 9999999198822400 "},
        NumberTextCase{"OneSixteenthTakesTheExponentForm", 0.0625f, " 6.25E-002 "},
        NumberTextCase{"TenToTheMinusSeven", 1e-7f, " 1.000000011686097E-007 "},
        NumberTextCase{"JustBelowOneTenthTakesTheExponentForm", std::nextafter(0.1f, 0.0f),
                       " 9.999999403953552E-002 "},
        NumberTextCase{"OneHalf", 0.5f, " .5 "},
        NumberTextCase{"SmallestSubnormal", std::numeric_limits<Single>::denorm_min(),
                       " 1.401298464324817E-045 "},
        NumberTextCase{"SmallestNormal", std::numeric_limits<Single>::min(), " 1.175494350822288E-038 "},
        NumberTextCase{"LargestSingle", std::numeric_limits<Single>::max(), " 3.402823466385289E+038 "},
        NumberTextCase{"NegativeLargeValue", -1e20f, "-1.000000020040877E+020 "},
        NumberTextCase{"NegativeZeroGetsTheBlankSign", -0.0f, " 0 "},
        NumberTextCase{"TwoToTheTwentyFour", 16777216.0f, " 16777216 "}),
    [](const auto& info) { return std::string(info.param.name); });

// The texts of neighbouring singles differ, and each reads back as its value:
// 16 significant digits are more than a single needs.
TEST(NumberTextNeighbours, DifferAndReadBackExactly) {
  // Some starts lie next to a change. From 16777200 the steps go from 1 to 2 at 16777216; the
  // single after 9999999198822400 is above 1E16 and takes the exponent form. The smallest
  // subnormal and 1e-38 cover the range where singles have fewer significant bits.
  const Single starts[] = {0.1f,
                           1e-7f,
                           0.0625f,
                           3.3f,
                           1234.0001f,
                           16777200.0f,
                           9999999198822400.0f,
                           std::numeric_limits<Single>::denorm_min(),
                           1e-38f,
                           3e38f};
  for (Single start : starts) {
    Single value = start;
    // Even from 3e38, 200 steps stay far below the largest single, so next is never infinity.
    for (int step = 0; step < 200; ++step) {
      const Single next = std::nextafter(value, std::numeric_limits<Single>::infinity());
      // Copies the text into a string, which outlives the temporary that formatNumber returns and
      // provides the c_str() that strtof needs.
      const std::string text(formatNumber(value).text());
      EXPECT_NE(text, formatNumber(next).text()) << text;
      // strtof skips the blank in the sign's place and stops at the closing one, so the text can
      // be read back as it is.
      EXPECT_EQ(std::strtof(text.c_str(), nullptr), value) << text;
      value = next;
    }
  }
}

// Any finite single: the text has one of the three forms, carries no zero at
// the end of its fraction, and reads back as the value.
RC_GTEST_PROP(NumberTextProperty, HasItsFormAndReadsBack, (std::uint32_t bits)) {
  // Taking the value from its bits reaches subnormals and negative zero as readily as ordinary
  // numbers. It also yields infinities and NaNs, which the precondition discards.
  const Single value = std::bit_cast<Single>(bits);
  RC_PRE(std::isfinite(value));
  const std::string text(formatNumber(value).text());
  // The three forms are digits alone, a fraction whose last digit is not zero, and one digit with
  // an optional fraction and a three-digit exponent. It is static so that the expression is
  // compiled once and not for every generated value.
  static const std::regex form(R"(([ -])(\d+|\d*\.\d*[1-9]|\d(\.\d*[1-9])?E[+-]\d{3}) )");
  std::smatch parts;
  RC_ASSERT(std::regex_match(text, parts, form));
  // Negative zero is not less than zero, so this also requires the blank sign for it.
  RC_ASSERT((parts[1] == "-") == (value < 0));
  RC_ASSERT(std::strtof(text.c_str(), nullptr) == value);
  const std::string body = parts[2];
  int digits = 0;
  // Counts the digits before any exponent. Without an E, find() gives npos and substr() takes the
  // whole body.
  for (char c : body.substr(0, body.find('E'))) digits += c >= '0' && c <= '9';
  RC_ASSERT(digits <= 16);
  // Every single converts to double exactly, so the comparisons with 0.1 and 1e16 below see the
  // true value.
  const double magnitude = std::fabs(static_cast<double>(value));
  const bool whole = magnitude == std::floor(magnitude);
  const bool exponentForm = text.find('E') != std::string::npos;
  // The test for a whole number keeps zero in the plain form, although it is below 0.1.
  RC_ASSERT(exponentForm == (magnitude >= 1e16 || (!whole && magnitude < 0.1)));
}

}  // namespace
}  // namespace placings
