// The program's fatal errors: an arithmetic, number-range or memory limit.
//
// Code that meets one throws FatalError; runClass catches it, shows the
// report ("Error 7  at pgm-ctr: 120 ") and ends the run in order.
#pragma once

namespace placings {

enum class ErrorNumber : int {
  numberTooLarge = 6,   // a value out of range for its destination
  outOfMemory = 7,      // no memory for an array
  divisionByZero = 11,  // including 0 divided by 0
};

// Where in the program an error was detected: the number shown after
// "pgm-ctr:". Every place that can report an error has its own number here.
enum class ErrorPlace : int {
  sizeArraysCountRange = 110,  // subject count does not round into -32768..32767, or rounds below 0
  sizeArraysTooLarge = 120,    // an array would exceed 65535 bytes
  resultOn100ScaleZero = 310,  // result on 100 divides by a scale of 0
  memoryExhausted = 900,       // the system refused memory
};

struct FatalError {
  ErrorNumber errorNumber;
  ErrorPlace place;
};

}  // namespace placings
