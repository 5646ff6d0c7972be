// The two ends that both programs announce alike, each one line for
// standard error.
#pragma once

#include <string>
#include <string_view>

namespace placings {

// An argument the program does not take.
inline constexpr int usageErrorStatus = 2;
// "<program>: <message> (try '<program> --help')", with its line end.
std::string usageErrorLine(std::string_view program, std::string_view message);

// Standard output could not be written: what the program printed is lost.
inline constexpr int outputErrorStatus = 1;
inline constexpr std::string_view cannotWriteToStandardOutput = "cannot write to standard output";
// "<program>: <words>", then ": " and the reason when error is an errno
// value rather than 0, with its line end. words: the English above, or its
// translation.
std::string outputErrorLine(std::string_view program, int error,
                            std::string_view words = cannotWriteToStandardOutput);

}  // namespace placings
