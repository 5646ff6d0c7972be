/*
 * Builds the error lines as strings and prints nothing, so callers choose when to write them.
 */
#include "common/program_end.h"

#include <cstring>

namespace placings {

std::string usageErrorLine(std::string_view program, std::string_view message) {
  std::string line(program);
  line += ": ";
  line += message;
  line += " (try '";
  line += program;
  line += " --help')\n";
  return line;
}

std::string outputErrorLine(std::string_view program, int error, std::string_view words) {
  std::string line(program);
  line += ": ";
  line += words;
  // With error 0 the line ends after words, since strerror(0) would add a meaningless reason.
  if (error != 0) {
    line += ": ";
    line += std::strerror(error);
  }
  line += '\n';
  return line;
}

}  // namespace placings
