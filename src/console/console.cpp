#include "console/console.h"

#include <algorithm>

namespace placings {

namespace {
constexpr unsigned char lineEndByte = 13;
constexpr unsigned char backOneColumnByte = 29;
constexpr Cell blankCell{};
}  // namespace

Console::Console(Platform platform) : platform_(platform), beeps_(platform.speaker, platform.clock) {}

Console::~Console() { closeConsole(); }

void Console::openConsole() {
  // The cells hold 80 columns; a display can never claim more.
  screenWidth_ = std::clamp(platform_.display.width(), 1, maxScreenWidth);
  cursorRow_ = 1;
  cursorColumn_ = 1;
  setCursorVisible(false);
  platform_.keyboard.takeBreakRequest();
  open_ = true;
}

void Console::closeConsole() {
  if (!open_ || closed_) return;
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

void Console::printNumber(Single value) {
  endIfBreakRequested();
  placeAndWrite(formatNumber(value));
}

void Console::placeAndWrite(std::string_view text) {
  if (text.empty()) return;
  // A text that does not fit the rest of the row starts on the next one,
  // even from column 1: a text longer than the row leaves its row as it was.
  if (static_cast<long>(cursorColumn_ - 1) + static_cast<long>(text.size()) > screenWidth_) endLine();
  for (unsigned char byte : text) writeByte(byte);
}

void Console::writeByte(unsigned char byte) {
  if (byte == lineEndByte) {
    endLine();
    return;
  }
  if (byte == backOneColumnByte) {
    if (cursorColumn_ > 1) {
      --cursorColumn_;
    } else if (cursorRow_ > 1) {
      --cursorRow_;
      cursorColumn_ = screenWidth_;
    }
    return;
  }
  const Cell cell{byte, lightGreyOnBlack};
  cells_[cursorRow_ - 1][cursorColumn_ - 1] = cell;
  platform_.display.putCell(cursorRow_, cursorColumn_, cell);
  if (cursorColumn_ == screenWidth_) {
    endLine();
  } else {
    ++cursorColumn_;
  }
}

void Console::endLine() {
  cursorColumn_ = 1;
  if (cursorRow_ < scrollingRows) {
    ++cursorRow_;
    return;
  }
  scrollRowsUp(cells_);
  platform_.display.scrollUp();
}

void Console::clearScreen() {
  for (auto& row : cells_) row.fill(blankCell);
  platform_.display.clear();
  cursorRow_ = 1;
  cursorColumn_ = 1;
}

void Console::beep() { beeps_.beep(); }

void Console::setCursorVisible(bool visible) { cursorVisible_ = visible; }

Key Console::waitKey() {
  platform_.display.present(cursorRow_, cursorColumn_, cursorVisible_);
  const KeyEvent event = platform_.keyboard.waitKey();
  if (event.kind == KeyEvent::Kind::key) return event.key;
  platform_.keyboard.discardTypedAhead();
  throw ProgramEnd{event.kind == KeyEvent::Kind::inputEnded};
}

std::string Console::rowText(int row) const {
  std::string text;
  for (int column = 1; column <= screenWidth_; ++column)
    text += static_cast<char>(cell(row, column).character);
  return text;
}

}  // namespace placings
