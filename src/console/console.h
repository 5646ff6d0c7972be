// The Console: the one text screen of the program, with its cursor, its beep
// queue and its Ctrl+Break mark, and the line input that reads the operator's
// entries. It knows nothing of terminals: it keeps the screen as 25 rows of
// cells, the one copy of it, which the platform's Display reads when it
// presents; the console tells the display only of scrolls and clearings.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "common/numeric.h"
#include "console/beep_player.h"
#include "platform/platform.h"

namespace placings {

// Thrown to end the program in order: on Ctrl+Break, at the end of input and
// after a fatal error report. runClass catches it and closes the console.
struct ProgramEnd {
  bool inputEnded = false;  // no key could come any more
};

class Console {
 public:
  // The longest entry line the operator can type.
  static constexpr int maxEntryLength = 255;
  // The two bytes that act instead of being stored (see writeByte). They are
  // the console's own: the platform never sees them, it is told of the line
  // ends and cursor moves they make.
  static constexpr unsigned char lineEndByte = 13;
  static constexpr unsigned char backOneColumnByte = 29;

  explicit Console(Platform platform);
  ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // Takes the display's width, hides the cursor, empties the beep queue and
  // clears the Ctrl+Break mark. Does not clear the screen.
  void openConsole();
  // Waits for the queued beeps, then shows the cursor where it stands.
  // Safe to call more than once; only the first call acts.
  void closeConsole();

  // Both test the Ctrl+Break mark first, then write under the placement rule.
  // A text of bytes puts each byte in a cell; one of characters each
  // character, which the caller has cut to what one column shows.
  void printText(std::string_view text);
  void printText(std::u32string_view text);
  void printNumber(Single value);
  // printNumber(first), printText of the one character between and
  // printNumber(second) in turn.
  void printNumberPair(Single first, char between, Single second);
  void endLine();
  void clearScreen();
  // Queues one tone and returns at once, unless 32 are already waiting.
  void beep();

  // Writes one byte at the cursor with no placement rule and no Ctrl+Break
  // test: lineEndByte (13) is a line end, backOneColumnByte (29) moves one
  // column back, any other byte is stored in the cell at the cursor.
  void writeByte(unsigned char byte);

  // Shows the prompt followed by "? ", lets the operator type and edit one
  // line, and returns the entry taken from it by the field rule.
  std::string readEntry(std::string_view prompt);
  // The same for a prompt of characters, and the line returned as typed,
  // printable ASCII, with no field taken from it.
  std::string readLine(std::u32string_view prompt);

  // Prints "Error", the error number, " at pgm-ctr:" and the place number on
  // a new row, then ends the program in order (ProgramEnd): nothing after the
  // report is printed.
  [[noreturn]] void reportFatalError(int errorNumber, int place);

  int screenWidth() const { return screenWidth_; }
  int cursorRow() const { return cursorRow_; }
  int cursorColumn() const { return cursorColumn_; }
  bool cursorVisible() const { return cursorVisible_; }
  Cell cell(int row, int column) const { return screen_.cell(row, column); }
  // The characters of one row, as wide as the screen.
  std::string rowText(int row) const;

 private:
  // Ctrl+Break found: drop the typed-ahead keys and end the program.
  void endIfBreakRequested();
  template <typename Char>
  void placeAndWrite(std::basic_string_view<Char> text);
  // Each byte (or character) in turn as writeByte says; those that go into
  // one row are stored together.
  template <typename Char>
  void writeBytes(std::basic_string_view<Char> bytes);
  static bool actsInstead(char32_t byte) { return byte == lineEndByte || byte == backOneColumnByte; }
  // The cursor one column back, to the end of the row above from column 1.
  void moveBackOneColumn();
  // Stores the bytes from next that go in the cursor's row, up to end or a
  // byte that acts, and moves the cursor past them; returns the first byte
  // left.
  template <typename Char>
  const Char* storeRun(const Char* next, const Char* end);
  // The row holds text up to lastColumn.
  void noteInUse(int row, int lastColumn);
  // writeBytes of the prompt, then of "? ".
  template <typename Char>
  void writePrompt(std::basic_string_view<Char> prompt);
  // The prompt, then the line as typed and edited, in typedLine_ until the
  // next line.
  template <typename Char>
  std::string_view typeLine(std::basic_string_view<Char> prompt);
  void setCursorVisible(bool visible);
  // Shows the screen and waits for the next key; ends the program on
  // Ctrl+Break or at the end of input.
  Key waitKey();
  [[noreturn]] void endAtWait(KeyEvent::Kind kind);

  Platform platform_;
  BeepPlayer beeps_;
  int screenWidth_ = maxScreenWidth;
  int cursorRow_ = 1;
  int cursorColumn_ = 1;
  bool cursorVisible_ = false;
  bool open_ = false;
  bool closed_ = false;
  // The screen, the one copy of it: the display reads it (Display::open).
  // Its bounds spare a clearing and the transcript the walk over blank rows.
  Screen screen_{};
  // The line as typed, at most maxEntryLength characters; only the field
  // taken from it is kept.
  std::array<char, maxEntryLength> typedLine_;
};

}  // namespace placings
