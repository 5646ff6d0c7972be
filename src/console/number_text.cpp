#include "console/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "common/text.h"

namespace placings {

std::string takeField(std::string_view line) {
  const auto start = line.find_first_not_of(' ');
  if (start == std::string_view::npos) return {};
  line.remove_prefix(start);
  if (line.front() == '"') {
    line.remove_prefix(1);
    return std::string(line.substr(0, line.find('"')));
  }
  return std::string(line.substr(0, line.find(',')));
}

namespace {

// The digits of a number's mantissa, its point and its fraction, read from
// the start of text.
struct Mantissa {
  long long digits = 0;
  std::size_t digitCount = 0;
  int fractionDigits = 0;
  std::size_t end = 0;  // where the text goes on after it
};

Mantissa readMantissa(std::string_view text) {
  Mantissa mantissa;
  std::size_t& at = mantissa.end;
  auto takeDigits = [&](bool fraction) {
    while (at < text.size() && isDigit(text[at])) {
      // Past the limit the result is 0 anyway; stop accumulating before
      // the whole number could overflow.
      if (++mantissa.digitCount <= maxNumberDigits) mantissa.digits = mantissa.digits * 10 + (text[at] - '0');
      if (fraction) ++mantissa.fractionDigits;
      ++at;
    }
  };
  takeDigits(false);
  if (at < text.size() && text[at] == '.') {
    ++at;
    takeDigits(true);
  }
  return mantissa;
}

// The exponent that follows the mantissa at `at`: 0 when there is none, and
// nothing when its letter has no digits after it or it passes 324.
std::optional<long> readExponent(std::string_view text, std::size_t at) {
  if (at >= text.size() || (text[at] != 'E' && text[at] != 'e' && text[at] != 'D' && text[at] != 'd'))
    return 0;
  ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    negative = text[at] == '-';
    ++at;
  }
  if (at >= text.size() || !isDigit(text[at])) return std::nullopt;
  long magnitude = 0;
  while (at < text.size() && isDigit(text[at])) {
    if (magnitude <= 324) magnitude = magnitude * 10 + (text[at] - '0');
    ++at;
  }
  if (magnitude > 324) return std::nullopt;
  return negative ? -magnitude : magnitude;
}

}  // namespace

Extended textToNumber(std::string_view text) {
  const auto start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return 0;
  text.remove_prefix(start);

  const Mantissa mantissa = readMantissa(text);
  if (mantissa.digitCount > maxNumberDigits) return 0;
  const std::optional<long> exponent = readExponent(text, mantissa.end);
  if (!exponent) return 0;

  const long scale = *exponent - mantissa.fractionDigits;
  if (scale < -306 || scale > 306) return 0;
  const Extended whole = static_cast<Extended>(mantissa.digits);
  // Dividing by an exact power of ten rounds once, where multiplying by an
  // inexact negative power would round twice.
  if (scale >= 0) return whole * std::pow(10.0L, static_cast<Extended>(scale));
  return whole / std::pow(10.0L, static_cast<Extended>(-scale));
}

namespace {

// Every single-precision value is exact as a double, and glibc's printf
// converts the exact binary value, rounding a decimal half to the even digit,
// so printf gives the digits of the number text without an error of its own.

// The number text of a whole number below 10^16, zero included: every digit,
// as the integer conversion gives them, the same digits as printf's.
FormattedNumber wholeNumberText(char sign, std::uint64_t whole) {
  FormattedNumber number;
  char* const text = number.characters.data();
  text[0] = sign;
  char* end = std::to_chars(text + 1, text + FormattedNumber::longest - 1, whole).ptr;
  *end++ = ' ';
  number.size = static_cast<std::size_t>(end - text);
  return number;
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

// The number text of any other value.
FormattedNumber otherNumberText(char sign, double magnitude) {
  const std::string text = sign + sixteenDigits(magnitude) + ' ';
  FormattedNumber number;
  number.size = std::min(text.size(), FormattedNumber::longest);
  std::copy_n(text.begin(), number.size, number.characters.begin());
  return number;
}

}  // namespace

FormattedNumber formatNumber(Single value) {
  const char sign = std::signbit(value) && value != 0 ? '-' : ' ';
  const double magnitude = std::fabs(static_cast<double>(value));
  if (magnitude < 1e16) {
    const auto whole = static_cast<std::uint64_t>(magnitude);
    if (static_cast<double>(whole) == magnitude) return wholeNumberText(sign, whole);
  }
  return otherNumberText(sign, magnitude);
}

}  // namespace placings
