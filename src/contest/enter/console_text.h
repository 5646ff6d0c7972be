// Texts of any script put into the console's cells, one character a cell:
// the console shows a character of one column in each, so a text is cut to
// the columns it has by its width, as the reports measure it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace placings::contest {

// The text's characters, one a cell: a character that takes no column (a
// combining mark) is left out, and one that takes two, or that a terminal
// would not show (a control), becomes '?'; cut to width columns with '~' in
// the last when something had to go.
std::u32string cellText(std::string_view text, std::size_t width = static_cast<std::size_t>(-1));

// The same, followed by blanks up to width (left aligned), or after blanks
// (right aligned).
std::u32string cellsLeft(std::string_view text, std::size_t width);
std::u32string cellsRight(std::string_view text, std::size_t width);

// The text in lines of at most width columns, broken at blanks where it
// can be, for a message on a narrow screen.
std::vector<std::u32string> wrappedCells(std::string_view text, std::size_t width);

}  // namespace placings::contest
