// Expected screens and sample texts for the console tests.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"

namespace placings::testing {

// The screen as FakeDisplay::screenText shows it, with the given rows holding
// text and every other row blank.
inline std::string screenWith(const std::vector<std::pair<int, std::string>>& rows) {
  std::vector<std::string> lines(screenRows);
  for (const auto& [row, text] : rows) lines[row - 1] = text;
  std::string screen;
  for (const auto& line : lines) screen += line + '\n';
  return screen;
}

// Distinct printable characters, so that a misplaced one shows.
inline std::string sample(int length, char first = 'a') {
  std::string text;
  for (int i = 0; i < length; ++i) text += static_cast<char>(first + i % 26);
  return text;
}

}  // namespace placings::testing
