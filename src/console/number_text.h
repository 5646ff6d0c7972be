// The program's number text: the field rule that takes an entry from a typed
// line, the value of the number an entry starts with, and the text a value is
// shown as.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "common/numeric.h"

namespace placings {

// The most digits a number's mantissa may have: past them textToNumber gives
// 0, and the dialogs refuse an entry that would read so.
inline constexpr std::size_t maxNumberDigits = 18;

// The field rule: the entry that a typed line gives.
std::string takeField(std::string_view line);

// The value of the number at the start of a text that begins with a digit,
// in extended precision; the caller rounds it to single when it stores it.
// Gives 0 for more than maxNumberDigits mantissa digits and for
// out-of-range exponents.
Extended textToNumber(std::string_view text);

// A number text, held in place rather than on the heap: a counter line
// shows two, and every answer shows several.
struct FormattedNumber {
  // A sign, 16 digits, a point, "E+ddd" and the trailing blank.
  static constexpr std::size_t longest = 24;

  std::string_view text() const { return {characters.data(), size}; }

  std::array<char, longest> characters;
  std::size_t size;
};

// The number text of a value: a sign character ("-" or a blank), the body
// (every digit of a whole number below 10^16, otherwise 16 significant
// digits in point or exponent form) and one trailing blank. Zero with its
// sign set shows as zero.
FormattedNumber formatNumber(Single value);

}  // namespace placings
