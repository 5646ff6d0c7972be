// The one numeric rule of the program.
//
// Every field is a single-precision IEEE 754 value (Single), counters and
// loop indices included. A formula is evaluated in extended precision
// (Extended: the x87 format with a 64-bit significand) and rounded to single
// precision, to nearest with ties to even, when its result is stored.
//
// On x86-64, float arithmetic runs in SSE registers at single precision, so
// a formula must convert its operands to Extended explicitly; writing it in
// float would round after every operation instead of once on store.
#pragma once

#include <cmath>
#include <limits>

namespace placings {

using Single = float;
using Extended = long double;

static_assert(std::numeric_limits<Single>::is_iec559 && std::numeric_limits<Single>::digits == 24,
              "placings needs float to be IEEE 754 single precision");
static_assert(std::numeric_limits<Extended>::digits == 64,
              "placings needs long double to be the x87 extended type with a "
              "64-bit significand (as on x86-64 Linux); this platform's long "
              "double is a different type");

// Rounds an extended result to single precision for storing. The program
// never changes the floating-point environment, so the conversion rounds to
// nearest, ties to even. A value beyond the single range becomes an infinity;
// the callers that can meet one test for it before storing.
inline Single storeSingle(Extended value) { return static_cast<Single>(value); }

// The element number of an index held in a Single: the nearest whole number,
// a tie going to the even one (the default rounding mode of lrint).
inline long elementNumber(Single index) { return std::lrint(index); }

}  // namespace placings
