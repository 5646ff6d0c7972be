/*
 * Decimal text is turned into integer hundredths digit by digit, and back, with no floating point
 * between. Parsing fills missing decimals with zeros, so "12.5" and "12.50" both give 1250.
 * hasTooManyWholeDigits borrows the parser to judge the decimals alone, and formatHundredths wraps
 * writeHundredths in a local buffer.
 */
#include "contest/model/hundredths.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>

#include "common/text.h"

namespace placings::contest {

std::optional<Hundredths> parseHundredths(std::string_view text) {
  // A decimal point or, as French spreadsheets write it, a decimal comma.
  const std::size_t point = text.find_first_of(".,");
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
  // Checked before any digit is added up, so the value stays below 10^11 and cannot overflow.
  if (whole.size() > mostWholeDigits || fraction.size() > 2) return std::nullopt;
  if (whole.empty() && fraction.empty()) return std::nullopt;
  // "12." is refused, while ".5" passes with an empty whole part and gives 50.
  if (point != std::string_view::npos && fraction.empty()) return std::nullopt;
  Hundredths value = 0;
  for (char c : whole) {
    if (!isDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  for (std::size_t i = 0; i < 2; ++i) {
    const char c = i < fraction.size() ? fraction[i] : '0';
    if (!isDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

bool hasTooManyWholeDigits(std::string_view text) {
  const std::size_t point = text.find_first_of(".,");
  const std::string_view whole = text.substr(0, point);
  // The point stays with the decimals, so "1234567890.5" is judged by ".5" and "1234567890." fails
  // on ".". Without a point "0" stands in, as the parser refuses an empty text.
  const std::string_view decimals = point == std::string_view::npos ? "0" : text.substr(point);
  return whole.size() > mostWholeDigits && std::all_of(whole.begin(), whole.end(), isDigit) &&
         parseHundredths(decimals).has_value();
}

std::string formatHundredths(Hundredths value) {
  std::array<char, longestHundredths> text{};
  return std::string(text.data(), writeHundredths(text.data(), value));
}

char* writeHundredths(char* out, Hundredths value) {
  // Built from the magnitude as unsigned, so that no value overflows on negation.
  const auto magnitude =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  if (value < 0) *out++ = '-';
  // Twenty digits at most, then the point and two decimals.
  out = std::to_chars(out, out + 20, magnitude / 100).ptr;
  const auto cents = static_cast<unsigned>(magnitude % 100);
  // 1200 gives "12", 1250 gives "12.5" and 1205 gives "12.05". No null character is written, so
  // callers need the returned end.
  if (cents != 0) {
    *out++ = '.';
    *out++ = static_cast<char>('0' + cents / 10);
    if (cents % 10 != 0) *out++ = static_cast<char>('0' + cents % 10);
  }
  return out;
}

}  // namespace placings::contest
