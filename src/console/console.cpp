#include "console/console.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>

#include "console/number_text.h"

namespace placings {

namespace {
// Copied whole: filling cell by cell costs more than the rest of a screen.
constexpr std::array<Cell, maxScreenWidth> blankRow{};

bool actsOnTheCursor(unsigned char byte) {
  return byte == Console::lineEndByte || byte == Console::backOneColumnByte;
}
}  // namespace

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
  placeAndWrite(formatNumber(value).text());
}

void Console::printNumberPair(Single first, char between, Single second) {
  endIfBreakRequested();
  const FormattedNumber firstText = formatNumber(first);
  const FormattedNumber secondText = formatNumber(second);
  // When the three fit the rest of the row and no byte moves the cursor, each
  // lands where it would alone: they go in as one run, which costs less than
  // three. Number texts hold no such byte.
  const std::size_t total = firstText.size + 1 + secondText.size;
  if (actsOnTheCursor(static_cast<unsigned char>(between)) ||
      static_cast<long>(cursorColumn_ - 1) + static_cast<long>(total) > screenWidth_) {
    placeAndWrite(firstText.text());
    placeAndWrite(std::string_view(&between, 1));
    placeAndWrite(secondText.text());
    return;
  }
  // The number texts are copied whole, a fixed size, which takes a few moves
  // where a copy of their own size would call the library.
  std::array<char, 2 * FormattedNumber::longest + 1> line;
  std::copy(firstText.characters.begin(), firstText.characters.end(), line.begin());
  line[firstText.size] = between;
  std::copy(secondText.characters.begin(), secondText.characters.end(), line.begin() + firstText.size + 1);
  writeBytes(std::string_view(line.data(), total));
}

void Console::placeAndWrite(std::string_view text) {
  if (text.empty()) return;
  // A text that does not fit the rest of the row starts on the next one,
  // even from column 1: a text longer than the row leaves its row as it was.
  if (static_cast<long>(cursorColumn_ - 1) + static_cast<long>(text.size()) > screenWidth_) endLine();
  writeBytes(text);
}

namespace {

// Whether one of the eight bytes of a word equals byte: the word's bytes
// less one borrow into their top bit only from a byte that was zero.
constexpr std::uint64_t ones = 0x0101010101010101;
bool holdsByte(std::uint64_t word, unsigned char byte) {
  const std::uint64_t zeroWhereEqual = word ^ (ones * byte);
  return ((zeroWhereEqual - ones) & ~zeroWhereEqual & (ones << 7)) != 0;
}

// The two bytes that act differ in one bit alone: with that bit set in every
// byte, one test finds either.
constexpr unsigned char actingBytesDifference = Console::lineEndByte ^ Console::backOneColumnByte;
static_assert(std::has_single_bit(actingBytesDifference));

// Whether none of the first count bytes (at most eight) acts on the cursor.
// The bytes of the word beyond count stay zero, which acts on nothing.
template <std::size_t count>
bool noneActs(const char* bytes) {
  std::uint64_t word = 0;
  std::memcpy(&word, bytes, count);
  return !holdsByte(word | (ones * actingBytesDifference), Console::lineEndByte | actingBytesDifference);
}

// The cells of count bytes, made whole apart from the screen (which the
// compiler then need not fear the bytes share) and stored at once: a few
// vector instructions, which the compiler finds only in a function of its
// own.
template <std::size_t count>
[[gnu::noinline]] void storeCells(const char* bytes, Cell* cells) {
  std::array<unsigned char, count> some;
  std::memcpy(some.data(), bytes, some.size());
  std::array<Cell, count> stored;
  std::transform(some.begin(), some.end(), stored.begin(), [](unsigned char byte) {
    return Cell{byte, lightGreyOnBlack};
  });
  std::memcpy(cells, stored.data(), sizeof stored);
}

// How many bytes from the start are stored as they stand, up to limit: those
// before the first one that acts on the cursor. Such a byte is rare, so
// eight are tested at a time as long as eight are left, and stored as they
// are tested; then four, since most texts end in a few bytes that would
// otherwise go one by one.
std::size_t storeRun(std::string_view bytes, std::size_t limit, Cell* cells) {
  std::size_t run = 0;
  for (; run + 8 <= limit && noneActs<8>(bytes.data() + run); run += 8)
    storeCells<8>(bytes.data() + run, cells + run);
  if (run + 4 <= limit && noneActs<4>(bytes.data() + run)) {
    storeCells<4>(bytes.data() + run, cells + run);
    run += 4;
  }
  for (; run < limit; ++run) {
    const auto byte = static_cast<unsigned char>(bytes[run]);
    if (actsOnTheCursor(byte)) break;
    cells[run] = Cell{byte, lightGreyOnBlack};
  }
  return run;
}

}  // namespace

void Console::writeBytes(std::string_view bytes) {
  while (!bytes.empty()) {
    // One run: the bytes up to the row's end or the first one that acts.
    const auto room = static_cast<std::size_t>(screenWidth_ - cursorColumn_ + 1);
    Cell* const cells = &screen_.cells[cursorRow_ - 1][cursorColumn_ - 1];
    const std::size_t run = storeRun(bytes, std::min(bytes.size(), room), cells);
    if (run == 0) {
      writeByte(static_cast<unsigned char>(bytes.front()));
      bytes.remove_prefix(1);
      continue;
    }
    noteInUse(cursorColumn_ - 1 + static_cast<int>(run));
    platform_.display.putCells(cursorRow_, cursorColumn_, std::span<const Cell>(cells, run));
    bytes.remove_prefix(run);
    if (run == room) {
      endLine();
    } else {
      cursorColumn_ += static_cast<int>(run);
    }
  }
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
  screen_.cells[cursorRow_ - 1][cursorColumn_ - 1] = cell;
  noteInUse(cursorColumn_);
  platform_.display.putCell(cursorRow_, cursorColumn_, cell);
  if (cursorColumn_ == screenWidth_) {
    endLine();
  } else {
    ++cursorColumn_;
  }
}

void Console::noteInUse(int lastColumn) {
  int& columns = screen_.columnsInUse[cursorRow_ - 1];
  columns = std::max(columns, lastColumn);
  screen_.rowsInUse = std::max(screen_.rowsInUse, cursorRow_);
}

void Console::endLine() {
  cursorColumn_ = 1;
  if (cursorRow_ < scrollingRows) {
    ++cursorRow_;
    return;
  }
  platform_.display.scrollUp();
  scrollRowsUp(screen_);
}

void Console::clearScreen() {
  platform_.display.clear();
  std::fill_n(screen_.cells.begin(), screen_.rowsInUse, blankRow);
  std::fill_n(screen_.columnsInUse.begin(), screen_.rowsInUse, 0);
  screen_.rowsInUse = 0;
  cursorRow_ = 1;
  cursorColumn_ = 1;
}

void Console::beep() { beeps_.beep(); }

void Console::reportFatalError(int errorNumber, int place) {
  endLine();
  printText("Error");
  printNumber(static_cast<Single>(errorNumber));
  printText(" at pgm-ctr:");
  printNumber(static_cast<Single>(place));
  throw ProgramEnd{};
}

void Console::setCursorVisible(bool visible) { cursorVisible_ = visible; }

std::string Console::rowText(int row) const {
  std::string text;
  for (int column = 1; column <= screenWidth_; ++column)
    text += static_cast<char>(cell(row, column).character);
  return text;
}

}  // namespace placings
