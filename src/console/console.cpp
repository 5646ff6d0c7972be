#include "console/console.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>

#include "console/number_text.h"

namespace placings {

namespace {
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
  displayTakesCells_ = platform_.display.takesCells();
  displayPresents_ = platform_.display.presents();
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
  // The counter line of every entry, " 1 / 9 ", is made in one word and stored
  // at once: a line joined from the number texts, stored by pieces and read
  // back a word at a time, would wait for its stores to reach the cache.
  if constexpr (std::endian::native == std::endian::little) {
    constexpr int lineSize = 7;
    if (isOneDigit(first) && isOneDigit(second) && !actsOnTheCursor(static_cast<unsigned char>(between)) &&
        cursorColumn_ - 1 + lineSize <= screenWidth_) {
      auto byteAt = [](unsigned char byte, int place) { return std::uint64_t{byte} << (8 * place); };
      const std::uint64_t word =
          byteAt(' ', 0) | byteAt(static_cast<unsigned char>('0' + static_cast<int>(first)), 1) |
          byteAt(' ', 2) | byteAt(static_cast<unsigned char>(between), 3) | byteAt(' ', 4) |
          byteAt(static_cast<unsigned char>('0' + static_cast<int>(second)), 5) | byteAt(' ', 6);
      std::array<char, sizeof word> line;
      std::memcpy(line.data(), &word, sizeof word);
      writeBytes(std::string_view(line.data(), lineSize));
      return;
    }
  }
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

// Whether no byte of a word (of four or eight bytes) acts on the cursor. The
// two bytes that act differ in one bit alone: with that bit set in every
// byte, one test finds either. A byte of the word less one borrows into its
// top bit only when it was zero, that is, equal to the byte sought.
constexpr unsigned char actingBytesDifference = Console::lineEndByte ^ Console::backOneColumnByte;
static_assert(std::has_single_bit(actingBytesDifference));
template <typename Word>
bool noneActs(Word word) {
  constexpr Word ones = static_cast<Word>(~Word{0}) / 0xff;
  const Word zeroWhereActing =
      (word | (ones * actingBytesDifference)) ^ (ones * (Console::lineEndByte | actingBytesDifference));
  return ((zeroWhereActing - ones) & ~zeroWhereActing & (ones << 7)) == 0;
}

// Copies one word of bytes into the characters unless one of them acts.
template <typename Word>
bool storeIfNoneActs(const char* bytes, unsigned char* characters) {
  Word word;
  std::memcpy(&word, bytes, sizeof word);
  if (!noneActs(word)) return false;
  std::memcpy(characters, &word, sizeof word);
  return true;
}

// How many bytes from the start are stored as they stand, up to limit: those
// before the first one that acts on the cursor. Such a byte is rare, so the
// bytes are tested and stored a word at a time: eight at a time, the last
// few as the eight that end at the limit, over bytes already stored; a text
// of four to seven as two words of four. Only where a word holds a byte that
// acts, or fewer than four are left, do they go one by one. Inlined where it
// is called: a call would cost as much as a short text.
[[gnu::always_inline]] inline std::size_t storeRun(const char* bytes, std::size_t limit,
                                                   unsigned char* characters) {
  std::size_t run = 0;
  if (limit >= 8) {
    while (run + 8 <= limit && storeIfNoneActs<std::uint64_t>(bytes + run, characters + run)) run += 8;
    if (run + 8 > limit && storeIfNoneActs<std::uint64_t>(bytes + limit - 8, characters + limit - 8))
      return limit;
  } else if (limit >= 4 && storeIfNoneActs<std::uint32_t>(bytes, characters)) {
    run = 4;
    if (storeIfNoneActs<std::uint32_t>(bytes + limit - 4, characters + limit - 4)) return limit;
  }
  for (; run < limit; ++run) {
    const auto byte = static_cast<unsigned char>(bytes[run]);
    if (actsOnTheCursor(byte)) break;
    characters[run] = byte;
  }
  return run;
}

}  // namespace

void Console::writeBytes(std::string_view bytes) {
  // Nearly every text fits the rest of its row and holds no byte that acts:
  // it goes in as one run, without the bookkeeping of writeRuns.
  const int column = cursorColumn_;
  if (!bytes.empty() && bytes.size() < static_cast<std::size_t>(screenWidth_ - column + 1)) {
    const int row = cursorRow_;
    if (storeRun(bytes.data(), bytes.size(), &screen_.characters[row - 1][column - 1]) == bytes.size()) {
      noteInUse(row, column - 1 + static_cast<int>(bytes.size()));
      cursorColumn_ = column + static_cast<int>(bytes.size());
      if (displayTakesCells_) reportCells(row, column, bytes.size());
      return;
    }
  }
  // Otherwise run by run; bytes already stored before one that acts are
  // stored again as they are.
  writeRuns(bytes);
}

void Console::writeRuns(std::string_view bytes) {
  while (!bytes.empty()) {
    // One run: the bytes up to the row's end or the first one that acts.
    // The cursor is read once: the compiler would read it again after every
    // byte stored, since a character may alias anything.
    const int row = cursorRow_;
    const int column = cursorColumn_;
    const auto room = static_cast<std::size_t>(screenWidth_ - column + 1);
    const std::size_t run =
        storeRun(bytes.data(), std::min(bytes.size(), room), &screen_.characters[row - 1][column - 1]);
    if (run == 0) {
      writeByte(static_cast<unsigned char>(bytes.front()));
      bytes.remove_prefix(1);
      continue;
    }
    noteInUse(row, column - 1 + static_cast<int>(run));
    if (displayTakesCells_) reportCells(row, column, run);
    bytes.remove_prefix(run);
    if (run == room) {
      endLine();
    } else {
      cursorColumn_ += static_cast<int>(run);
    }
  }
}

void Console::reportCells(int row, int column, std::size_t count) {
  platform_.display.putCells(row, column,
                             std::span<const unsigned char>(&screen_.characters[row - 1][column - 1], count));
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
  screen_.characters[cursorRow_ - 1][cursorColumn_ - 1] = byte;
  noteInUse(cursorRow_, cursorColumn_);
  if (displayTakesCells_) platform_.display.putCell(cursorRow_, cursorColumn_, Cell{byte, lightGreyOnBlack});
  if (cursorColumn_ == screenWidth_) {
    endLine();
  } else {
    ++cursorColumn_;
  }
}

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
  platform_.display.scrollUp();
  scrollRowsUp(screen_);
}

void Console::clearScreen() {
  platform_.display.clear();
  // Whole rows: a fill of fixed size takes a few stores, where one up to each
  // row's bound would call the library.
  for (int row = 0; row < screen_.rowsInUse; ++row) {
    screen_.characters[row].fill(' ');
    screen_.columnsInUse[row] = 0;
  }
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
