#include "contest/enter/console_text.h"

#include "common/text.h"
#include "contest/model/text.h"

namespace placings::contest {

namespace {

// The character at text[at] as it takes one cell, 0 when it takes none;
// at moves past it.
char32_t nextCell(std::string_view text, std::size_t& at) {
  std::size_t length = 0;
  const char32_t code = decodeAt(text, at, length);
  const std::string_view character = text.substr(at, length);
  at += length;
  // A control is one of the characters that a text field refuses.
  if (firstRefusedCharacter(character) != std::string_view::npos ||
      firstInvalidUtf8(character) != std::string_view::npos)
    return U'?';
  switch (displayWidth(character)) {
    case 0:
      return 0;
    case 1:
      return code;
    default:
      return U'?';
  }
}

}  // namespace

std::u32string cellText(std::string_view text, std::size_t width) {
  std::u32string cells;
  for (std::size_t at = 0; at < text.size();) {
    if (const char32_t cell = nextCell(text, at); cell != 0) cells += cell;
  }
  if (cells.size() > width) {
    cells.resize(width);
    if (width > 0) cells.back() = U'~';
  }
  return cells;
}

std::u32string cellsLeft(std::string_view text, std::size_t width) {
  std::u32string cells = cellText(text, width);
  cells.append(width - cells.size(), U' ');
  return cells;
}

std::u32string cellsRight(std::string_view text, std::size_t width) {
  std::u32string cells = cellText(text, width);
  cells.insert(0, width - cells.size(), U' ');
  return cells;
}

std::vector<std::u32string> wrappedCells(std::string_view text, std::size_t width) {
  std::vector<std::u32string> lines;
  const std::u32string cells = cellText(text);
  if (width == 0) return lines;
  std::size_t start = 0;
  while (start < cells.size()) {
    std::size_t end = std::min(cells.size(), start + width);
    if (end < cells.size()) {
      // The last blank that lets the line end inside the width.
      const std::size_t blank = cells.rfind(U' ', end);
      if (blank != std::u32string::npos && blank > start) end = blank;
    }
    lines.push_back(cells.substr(start, end - start));
    start = end;
    while (start < cells.size() && cells[start] == U' ') ++start;
  }
  return lines;
}

}  // namespace placings::contest
