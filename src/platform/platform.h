// What the console needs of the machine: a text display, a keyboard, a
// speaker and a clock. The console (src/console/) is written against these
// interfaces only; src/platform/ implements them on a POSIX terminal and the
// tests implement them with fakes.
#pragma once

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>

namespace placings {

inline constexpr int screenRows = 25;     // rows 1..25
inline constexpr int scrollingRows = 24;  // rows 1..24 scroll; row 25 is never printed on
inline constexpr int maxScreenWidth = 80;
inline constexpr unsigned char lightGreyOnBlack = 7;

// A cell holds one character that a terminal shows in one column, by its
// code point: placings' own texts are printable ASCII, and the contest
// tool's entry console shows names in any script, each character cut to
// what one column shows before it reaches the console.
struct Cell {
  char32_t character = ' ';
  unsigned char attribute = lightGreyOnBlack;
  friend bool operator==(Cell, Cell) = default;
};

// The printable ASCII characters, 32 to 126: the keys that type text into an
// entry, the bytes a terminal is sent as they are and the keys it sends as
// text. Here, in the one header the console and the platform share, so that
// both sides draw the line in the same place.
inline constexpr bool isPrintable(unsigned char character) { return character >= 32 && character <= 126; }
// The other ASCII codes: the controls 0 to 31 and 127 (DEL).
inline constexpr bool isControlCode(unsigned char character) {
  return character < 128 && !isPrintable(character);
}

// The cells of a whole text screen, row 1 first.
using ScreenCells = std::array<std::array<Cell, maxScreenWidth>, screenRows>;
// The characters of a whole text screen, row 1 first, a byte a cell: each
// one's code point when it is below U+0100 (ASCII and Latin-1), else
// otherCharacterMark (Screen says where).
using ScreenCharacters = std::array<std::array<unsigned char, maxScreenWidth>, screenRows>;
// U+0080, a control that no text shows, marks a cell whose character is
// kept beside the byte plane (Screen::otherCharacters).
inline constexpr unsigned char otherCharacterMark = 0x80;

// What a line end on row 24 does to the screen: rows 1..24 move up by one,
// row 24 becomes blank and row 25 stays as it is.
template <typename Rows>
void scrollRowsUp(Rows& rows, typename Rows::value_type::value_type blank) {
  std::move(rows.begin() + 1, rows.begin() + scrollingRows, rows.begin());
  rows[scrollingRows - 1].fill(blank);
}
inline void scrollRowsUp(ScreenCells& cells) { scrollRowsUp(cells, Cell{}); }

// The console's screen as the displays read it: its characters, and how far
// its text can reach, so that a display writing rows out need not walk the
// rest. Every cell the console writes, and every blank, is light grey on
// black: one plane of characters keeps the screen exactly. A character
// beyond ASCII, which only the contest tool's entry console writes, marks
// its row, and one from U+0100 on is kept in a second plane, so that a
// screen of ASCII is moved, cleared and written out a byte a cell.
struct Screen {
  ScreenCharacters characters = [] {
    ScreenCharacters blank;
    for (auto& row : blank) row.fill(' ');
    return blank;
  }();
  // Past its bound every cell of a row is blank, and so is every row past
  // rowsInUse.
  std::array<int, screenRows> columnsInUse{};
  int rowsInUse = 0;
  // The rows that hold a character beyond ASCII (bit 0 for row 1): only
  // there may characters hold a byte from 0x80 on, each byte its own code
  // point but otherCharacterMark, whose character is in otherCharacters.
  std::uint32_t rowsBeyondAscii = 0;
  std::array<std::array<char32_t, maxScreenWidth>, screenRows> otherCharacters{};

  bool beyondAscii(int row) const { return (rowsBeyondAscii & (1u << (row - 1))) != 0; }
  char32_t character(int row, int column) const {
    const unsigned char byte = characters[row - 1][column - 1];
    return byte == otherCharacterMark && beyondAscii(row) ? otherCharacters[row - 1][column - 1] : byte;
  }
  Cell cell(int row, int column) const { return Cell{character(row, column), lightGreyOnBlack}; }
  // Stores any character in a cell.
  void store(int row, int column, char32_t character) {
    unsigned char& byte = characters[row - 1][column - 1];
    if (character < 0x80) {
      byte = static_cast<unsigned char>(character);
      return;
    }
    rowsBeyondAscii |= 1u << (row - 1);
    if (character < 0x100 && character != otherCharacterMark) {
      byte = static_cast<unsigned char>(character);
      return;
    }
    byte = otherCharacterMark;
    otherCharacters[row - 1][column - 1] = character;
  }
};

// scrollRowsUp, the bounds and the other characters moving with their rows.
inline void scrollRowsUp(Screen& screen) {
  scrollRowsUp(screen.characters, ' ');
  std::move(screen.columnsInUse.begin() + 1, screen.columnsInUse.begin() + scrollingRows,
            screen.columnsInUse.begin());
  screen.columnsInUse[scrollingRows - 1] = 0;
  if (screen.rowsBeyondAscii == 0) return;
  scrollRowsUp(screen.otherCharacters, U' ');
  constexpr std::uint32_t scrolling = (1u << scrollingRows) - 1;
  screen.rowsBeyondAscii =
      ((screen.rowsBeyondAscii >> 1) & (scrolling >> 1)) | (screen.rowsBeyondAscii & ~scrolling);
}

// A key as the PC keyboard reports it: the character code, or 0 for a key
// that gives no character, in which case keyCode tells which key it was.
struct Key {
  unsigned char character = 0;
  unsigned char keyCode = 0;
  friend bool operator==(Key, Key) = default;
};

namespace keys {
inline constexpr Key enter{13, 28};
inline constexpr Key escape{27, 1};
inline constexpr Key backspace{8, 14};
inline constexpr Key leftArrow{0, 75};
inline constexpr Key printable(unsigned char c) { return Key{c, 0}; }
}  // namespace keys

// The display: it shows the console's screen. The console's Screen is the one
// copy of the screen: from open() to close() the display reads it when it
// presents, and when it is told that rows are about to move or be blanked,
// and keeps of its own only what it needs to know what changed. Rows and
// columns count from 1.
class Display {
 public:
  virtual ~Display() = default;
  // Columns of the text mode found at start-up, 40 to 80.
  virtual int width() const = 0;
  // The console's screen, which stays in place and may be read until close().
  virtual void open(const Screen& screen) = 0;
  // Rows 1..24 move up by one; row 24 becomes blank; row 25 stays. Reported
  // just before the console's screen changes, so that the row leaving it can
  // still be read.
  virtual void scrollUp() = 0;
  // All 25 rows blank. Reported just before the console's screen changes,
  // like scrollUp().
  virtual void clear() = 0;
  // Shows the console's screen as it is now, with the cursor at row, column,
  // visible or hidden. Called before every wait for a key.
  virtual void present(int cursorRow, int cursorColumn, bool cursorVisible) = 0;
  // The end of the run: the screen shown as it is now, and the cursor at
  // row, column with the shape it had at start-up; the screen content stays.
  // The console's screen is not read after it.
  virtual void close(int cursorRow, int cursorColumn) = 0;
};

struct KeyEvent {
  enum class Kind : std::uint8_t {
    key,             // a key pressed, in `key`
    breakRequested,  // Ctrl+Break (or an ending signal); the mark is taken
    inputEnded,      // no key can ever come again
  };
  Kind kind = Kind::key;
  Key key{};
  friend bool operator==(KeyEvent, KeyEvent) = default;
};

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // The next key, in the order pressed; keys typed ahead come first. Blocks
  // while there is none. Returns breakRequested, and takes the mark, as soon
  // as Ctrl+Break has been pressed, and inputEnded once no key is queued and
  // none can come.
  virtual KeyEvent waitKey() = 0;
  // Tests and clears the Ctrl+Break mark.
  virtual bool takeBreakRequest() = 0;
  // Drops every key typed and not yet read.
  virtual void discardTypedAhead() = 0;
};

class Speaker {
 public:
  virtual ~Speaker() = default;
  virtual void startTone(double frequencyHz) = 0;
  virtual void silence() = 0;
};

// Time for the beep player, so that tests can run it on a clock of their own.
class Clock {
 public:
  using Duration = std::chrono::nanoseconds;
  virtual ~Clock() = default;
  virtual Duration now() = 0;
  // Returns once now() has reached the deadline.
  virtual void sleepUntil(Duration deadline) = 0;
};

// Starts the threads the console runs beside the flow (the beep player). On
// a POSIX terminal such a thread must leave the signals the handlers note to
// the flow's thread, so the platform starts it; the tests start plain ones.
class ThreadStarter {
 public:
  virtual ~ThreadStarter() = default;
  virtual std::thread start(std::function<void()> run) = 0;
};

struct Platform {
  Display& display;
  Keyboard& keyboard;
  Speaker& speaker;
  Clock& clock;
  ThreadStarter& threads;
};

}  // namespace placings
