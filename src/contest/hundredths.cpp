/*
 * Converts between decimal text and whole counts of hundredths in integer arithmetic, so "7.5" is
 * read as 750 and 750 is written back as "7.5". Reading is strict and signals refusal with
 * nullopt; writing also handles negative values, which reading refuses.
 */
#include "contest/hundredths.h"

namespace placings::contest {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<Hundredths> parseHundredths(std::string_view text) {
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
  // Nine whole digits bound the result at 99999999999; a third decimal is refused, not rounded.
  if (whole.size() > 9 || fraction.size() > 2) return std::nullopt;
  if (whole.empty() && fraction.empty()) return std::nullopt;
  // "5." is refused here, while ".5" passes and gives 50.
  if (point != std::string_view::npos && fraction.empty()) return std::nullopt;
  Hundredths value = 0;
  for (char c : whole) {
    if (!isDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  // A missing decimal counts as 0: "7.5" goes 7, 75, 750.
  for (std::size_t i = 0; i < 2; ++i) {
    const char c = i < fraction.size() ? fraction[i] : '0';
    if (!isDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::string formatHundredths(Hundredths value) {
  std::string text = value < 0 ? "-" : "";
  // Built from the magnitude as unsigned, so that no value overflows on negation.
  const auto magnitude =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  text += std::to_string(magnitude / 100);
  const auto cents = static_cast<unsigned>(magnitude % 100);
  if (cents != 0) {
    text += '.';
    text += static_cast<char>('0' + cents / 10);
    // 705 gives "7.05", 750 gives "7.5".
    if (cents % 10 != 0) text += static_cast<char>('0' + cents % 10);
  }
  return text;
}

}  // namespace placings::contest
