// Every number of a contest is held in whole hundredths: the files give at
// most two decimal places, so sums and comparisons stay exact integers and
// no binary fraction ever rounds a score.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace placings::contest {

using Hundredths = std::int64_t;

// The value of a decimal written with digits, at most one decimal point or
// comma and at most two digits after it ("12", "12.5", "12,5", "0.25",
// ".5"); nothing else is taken, a sign included. The whole part is limited to nine digits, so that the sum
// of every score of the largest contest stays far inside 64 bits.
inline constexpr std::size_t mostWholeDigits = 9;
std::optional<Hundredths> parseHundredths(std::string_view text);
// Whether parseHundredths refuses the text for its whole part alone: a
// number of more than mostWholeDigits digits before its decimals.
bool hasTooManyWholeDigits(std::string_view text);

// The largest scale, cut, reasons scale or reasons score: 10^6, in
// hundredths. With at most mostAnswers answers to a key and mostRows cards
// and reasons scores to a contest (contest_model.h), a card scores less
// than 10^11 hundredths and more than -1.2 * 10^10 (120 gaps cut at most),
// so that a total of any cards and reasons stays below 1.001 * 10^18, inside
// the 9.2 * 10^18 of 64 bits.
inline constexpr Hundredths largestValue = 100'000'000;

// The shortest decimal text of a value: "12", "12.5", "12.25", "-3.5".
std::string formatHundredths(Hundredths value);
// The same text written at out, which has room for longestHundredths
// characters, for a report built in place; returns the end of the text.
inline constexpr std::size_t longestHundredths = 24;
char* writeHundredths(char* out, Hundredths value);

}  // namespace placings::contest
