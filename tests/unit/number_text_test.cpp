// The number text that every shown number takes.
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

#include "console/console.h"

namespace placings {
namespace {

struct NumberTextCase {
  const char* name;
  Single value;
  const char* text;
  friend void PrintTo(const NumberTextCase& c, std::ostream* os) { *os << c.name; }
};

class NumberText : public ::testing::TestWithParam<NumberTextCase> {};

TEST_P(NumberText, GivesTheExactText) { EXPECT_EQ(formatNumber(GetParam().value), GetParam().text); }

INSTANTIATE_TEST_SUITE_P(
    Cases, NumberText,
    ::testing::Values(
        NumberTextCase{"Zero", 0.0f, " 0 "}, NumberTextCase{"One", 1.0f, " 1 "},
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
    for (int step = 0; step < 200; ++step) {
      const Single next = std::nextafter(value, std::numeric_limits<Single>::infinity());
      const std::string text = formatNumber(value);
      EXPECT_NE(text, formatNumber(next)) << text;
      EXPECT_EQ(std::strtof(text.c_str(), nullptr), value) << text;
      value = next;
    }
  }
}

// Any finite single: the text has one of the three forms, carries no zero at
// the end of its fraction, and reads back as the value.
RC_GTEST_PROP(NumberTextProperty, HasItsFormAndReadsBack, (std::uint32_t bits)) {
  const Single value = std::bit_cast<Single>(bits);
  RC_PRE(std::isfinite(value));
  const std::string text = formatNumber(value);
  static const std::regex form(R"(([ -])(\d+|\d*\.\d*[1-9]|\d(\.\d*[1-9])?E[+-]\d{3}) )");
  std::smatch parts;
  RC_ASSERT(std::regex_match(text, parts, form));
  RC_ASSERT((parts[1] == "-") == (value < 0));
  RC_ASSERT(std::strtof(text.c_str(), nullptr) == value);
  const std::string body = parts[2];
  int digits = 0;
  for (char c : body.substr(0, body.find('E'))) digits += c >= '0' && c <= '9';
  RC_ASSERT(digits <= 16);
  const double magnitude = std::fabs(static_cast<double>(value));
  const bool whole = magnitude == std::floor(magnitude);
  const bool exponentForm = text.find('E') != std::string::npos;
  RC_ASSERT(exponentForm == (magnitude >= 1e16 || (!whole && magnitude < 0.1)));
}

}  // namespace
}  // namespace placings
