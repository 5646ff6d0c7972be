#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/console.h"

namespace placings {

namespace {

// Every single-precision value is exact as a double, and glibc's printf
// converts the exact binary value, rounding a decimal half to the even digit,
// so printf gives the digits of the number text without an error of its own.

// The number text of a whole number below 10^16, zero included: every digit.
// The integer conversion gives printf's digits for it at a fraction of the
// cost, which would otherwise weigh on every counter line.
std::string wholeNumberText(char sign, std::uint64_t whole) {
  char text[24];
  text[0] = sign;
  char* end = std::to_chars(text + 1, text + sizeof text - 1, whole).ptr;
  *end++ = ' ';
  return std::string(text, end);
}

std::string threeDigits(int value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%03d", value);
  return buffer;
}

// Removes the zeros at the end of the fraction, and the point with them when
// no digit is left after it.
std::string trimFraction(std::string integerPart, std::string fraction) {
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  if (fraction.empty()) return integerPart;
  return integerPart + "." + fraction;
}

// Body of any other value: 16 significant digits d0.d1...d15 x 10^P.
std::string sixteenDigits(double magnitude) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.15e", magnitude);  // d.ddddddddddddddde+PP
  const std::string text = buffer;
  const std::size_t e = text.find('e');
  std::string digits = text.substr(0, 1) + text.substr(2, e - 2);  // 16 digits
  const int exponent = std::atoi(text.c_str() + e + 1);
  if (exponent >= 16)
    return trimFraction(digits.substr(0, 1), digits.substr(1)) + "E+" + threeDigits(exponent);
  if (exponent <= -2)
    return trimFraction(digits.substr(0, 1), digits.substr(1)) + "E-" + threeDigits(-exponent);
  // P from -1 to 15: P + 1 digits before the point (none for -1, and no "0").
  const std::size_t before = static_cast<std::size_t>(exponent + 1);
  return trimFraction(digits.substr(0, before), digits.substr(before));
}

}  // namespace

std::string formatNumber(Single value) {
  const char sign = std::signbit(value) && value != 0 ? '-' : ' ';
  const double magnitude = std::fabs(static_cast<double>(value));
  if (magnitude < 1e16) {
    const auto whole = static_cast<std::uint64_t>(magnitude);
    if (static_cast<double>(whole) == magnitude) return wholeNumberText(sign, whole);
  }
  return sign + sixteenDigits(magnitude) + ' ';
}

}  // namespace placings
