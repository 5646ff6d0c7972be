// Screens as text, for comparisons whose failures read as the screen: the
// one way a test renders a screen it looks at (a fake display, an emulated
// terminal), and the screens a test expects.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace placings::testing {

// A row as a screen's text shows it: its trailing blanks removed.
std::string trimmedRow(std::string row);

// Rows 1 to rowCount of a screen, each as trimmedRow gives it, one per line.
std::string screenAsText(int rowCount, const std::function<std::string(int row)>& rowText);

// The text of a 25-row screen with the given rows holding text, as written,
// and every other row blank.
std::string screenWith(const std::vector<std::pair<int, std::string>>& rows);
// The same with the top rows given, from row 1 down.
std::string screenText(const std::vector<std::string>& topRows);

// Distinct printable characters, so that a misplaced one shows.
inline std::string sample(int length, char first = 'a') {
  std::string text;
  for (int i = 0; i < length; ++i) text += static_cast<char>(first + i % 26);
  return text;
}

}  // namespace placings::testing
