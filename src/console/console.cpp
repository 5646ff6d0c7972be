/*
 * Text is turned into cells of the one screen copy, with the cursor moved along and the display
 * told only of scrolls and clearings. Printing calls test for a break, apply the placement rule
 * and then hand the text to writeBytes, which sends line ends and backward moves to the cursor and
 * everything else to storeRun. The bounds noted with each stored run are what clearScreen relies
 * on to skip blank rows. Opening comes before use, and closing acts once, after the queued tones.
 */
#include "console/console.h"

#include <algorithm>
#include <type_traits>

#include "common/text.h"
#include "console/number_text.h"

namespace placings {

Console::Console(Platform platform)
    : platform_(platform), beeps_(platform.speaker, platform.clock, platform.threads) {}

Console::~Console() { closeConsole(); }

void Console::openConsole() {
  // The cells hold 80 columns; a display can never claim more.
  screenWidth_ = std::clamp(platform_.display.width(), 1, maxScreenWidth);
  cursorRow_ = 1;
  cursorColumn_ = 1;
  setCursorVisible(false);
  platform_.display.open(screen_);
  // The result is dropped on purpose: a break pressed before opening must not end the run at its
  // first print.
  platform_.keyboard.takeBreakRequest();
  open_ = true;
}

void Console::closeConsole() {
  if (!open_ || closed_) return;
  // Set before the wait, so a later call, the destructor's included, returns at once.
  closed_ = true;
  beeps_.drain();
  cursorVisible_ = true;
  platform_.display.close(cursorRow_, cursorColumn_);
}

void Console::endIfBreakRequested() {
  if (!platform_.keyboard.takeBreakRequest()) return;
  platform_.keyboard.discardTypedAhead();
  throw ProgramEnd{};
}

void Console::printText(std::string_view text) {
  endIfBreakRequested();
  placeAndWrite(text);
}

void Console::printText(std::u32string_view text) {
  endIfBreakRequested();
  placeAndWrite(text);
}

void Console::printNumber(Single value) {
  endIfBreakRequested();
  placeAndWrite(formatNumber(value).text());
}

// One break test covers all three parts, so a break cannot split the pair, though each part is
// placed by itself and may start a new row.
void Console::printNumberPair(Single first, char between, Single second) {
  endIfBreakRequested();
  placeAndWrite(formatNumber(first).text());
  placeAndWrite(std::string_view(&between, 1));
  placeAndWrite(formatNumber(second).text());
}

// With 80 columns and the cursor in column 75, six characters fit (74 + 6 = 80), while seven start
// on the next row.
template <typename Char>
void Console::placeAndWrite(std::basic_string_view<Char> text) {
  if (text.empty()) return;
  // A text that does not fit the rest of the row starts on the next one,
  // even from column 1: a text longer than the row leaves its row as it was.
  if (static_cast<long>(cursorColumn_ - 1) + static_cast<long>(text.size()) > screenWidth_) endLine();
  writeBytes(text);
}

template <typename Char>
void Console::writeBytes(std::basic_string_view<Char> bytes) {
  const Char* next = bytes.data();
  const Char* const end = next + bytes.size();
  while (next != end) {
    const auto byte = static_cast<std::make_unsigned_t<Char>>(*next);
    if (byte == lineEndByte) {
      endLine();
      ++next;
    } else if (byte == backOneColumnByte) {
      moveBackOneColumn();
      ++next;
    } else {
      // This takes at least one byte, since the byte does not act and the cursor's column never
      // passes the width, so the loop ends.
      next = storeRun(next, end);
    }
  }
}

void Console::writeByte(unsigned char byte) {
  const char character = static_cast<char>(byte);
  writeBytes(std::string_view(&character, 1));
}

void Console::moveBackOneColumn() {
  if (cursorColumn_ > 1) {
    --cursorColumn_;
  } else if (cursorRow_ > 1) {
    --cursorRow_;
    // A character stored in the last column has already moved the cursor down a row, so erasing it
    // has to step back up here. At row 1, column 1 the cursor stays put.
    cursorColumn_ = screenWidth_;
  }
}

// The bytes stored in the cursor's row are taken as one run, up to the next
// byte that acts or the row's end, so that the row's bound is noted once.
template <typename Char>
const Char* Console::storeRun(const Char* next, const Char* end) {
  using Unsigned = std::make_unsigned_t<Char>;
  // Counts the cursor's own column: column 78 of 80 leaves 3.
  const int room = screenWidth_ - cursorColumn_ + 1;
  const Char* const limit = end - next > room ? next + room : end;
  const Char* byte = next;
  if constexpr (sizeof(Char) == 1) {
    unsigned char* cell = &screen_.characters[cursorRow_ - 1][cursorColumn_ - 1];
    for (; byte != limit && !actsInstead(static_cast<Unsigned>(*byte)); ++byte)
      *cell++ = static_cast<Unsigned>(*byte);
  } else {
    for (int column = cursorColumn_; byte != limit && !actsInstead(static_cast<Unsigned>(*byte)); ++byte)
      screen_.store(cursorRow_, column++, *byte);
  }
  const int length = static_cast<int>(byte - next);
  noteInUse(cursorRow_, cursorColumn_ + length - 1);
  // A full row ends at once, so a line end byte right after it leaves an empty row.
  if (length == room) {
    endLine();
  } else {
    cursorColumn_ += length;
  }
  return byte;
}

// Blanks written over erased characters still count as in use, as the bounds only grow here.
void Console::noteInUse(int row, int lastColumn) {
  int& columns = screen_.columnsInUse[row - 1];
  columns = std::max(columns, lastColumn);
  screen_.rowsInUse = std::max(screen_.rowsInUse, row);
}

void Console::endLine() {
  cursorColumn_ = 1;
  if (cursorRow_ < scrollingRows) {
    ++cursorRow_;
    return;
  }
  // On the last scrolling row the text moves up and the cursor's row stays the same.
  platform_.display.scrollUp();
  scrollRowsUp(screen_);
}

void Console::clearScreen() {
  platform_.display.clear();
  for (int row = 0; row < screen_.rowsInUse; ++row) {
    screen_.characters[row].fill(' ');
    screen_.columnsInUse[row] = 0;
  }
  screen_.rowsInUse = 0;
  screen_.rowsBeyondAscii = 0;
  cursorRow_ = 1;
  cursorColumn_ = 1;
}

void Console::beep() { beeps_.beep(); }

void Console::reportFatalError(int errorNumber, int place) {
  // Errors 5 at place 120 reads "Error 5  at pgm-ctr: 120 ", the blanks coming from the number
  // texts.
  endLine();
  printText("Error");
  printNumber(static_cast<Single>(errorNumber));
  printText(" at pgm-ctr:");
  printNumber(static_cast<Single>(place));
  throw ProgramEnd{};
}

void Console::setCursorVisible(bool visible) { cursorVisible_ = visible; }

// Characters beyond ASCII take several bytes, so the result can be longer than the screen is wide.
std::string Console::rowText(int row) const {
  std::string text;
  for (int column = 1; column <= screenWidth_; ++column) appendUtf8(text, cell(row, column).character);
  return text;
}

// The two kinds of text, which line_input.cpp writes too.
template void Console::writeBytes(std::string_view);
template void Console::writeBytes(std::u32string_view);

}  // namespace placings
