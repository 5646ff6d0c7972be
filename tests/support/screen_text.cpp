/*
 * Builds both sides of a screen comparison in one form, each row ended by a newline: the screen
 * seen, trimmed row by row, and the screen expected, padded to full height.
 */
#include "support/screen_text.h"

#include "platform/platform.h"

namespace placings::testing {

std::string trimmedRow(std::string row) {
  // In a row of blanks the search gives npos, and npos + 1 wraps to 0, so the whole row is erased.
  row.erase(row.find_last_not_of(' ') + 1);
  return row;
}

std::string screenAsText(int rowCount, const std::function<std::string(int row)>& rowText) {
  std::string text;
  for (int row = 1; row <= rowCount; ++row) text += trimmedRow(rowText(row)) + '\n';
  return text;
}

namespace {

// The lines as given, then blank ones down to row 25.
std::string screenOf(std::vector<std::string> lines) {
  lines.resize(screenRows);
  std::string screen;
  for (const auto& line : lines) screen += line + '\n';
  return screen;
}

}  // namespace

std::string screenWith(const std::vector<std::pair<int, std::string>>& rows) {
  std::vector<std::string> lines(screenRows);
  // at() throws for a row outside 1 to screenRows; a row given twice keeps its later text.
  for (const auto& [row, text] : rows) lines.at(static_cast<std::size_t>(row - 1)) = text;
  return screenOf(std::move(lines));
}

std::string screenText(const std::vector<std::string>& topRows) { return screenOf(topRows); }

}  // namespace placings::testing
