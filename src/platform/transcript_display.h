// The display when standard output is not a terminal: a plain transcript.
// Every row that leaves the screen (scrolled off the top, or cleared) is
// written as one line with its trailing blanks removed, and so are the rows
// of the final screen at the end. A clearing writes the rows up to the last
// one that held text, then a line holding a single form feed; a screen with
// no text leaves nothing. No escape sequence, no bell: a file or a pipe reads
// it as it is.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/platform.h"
#include "platform/terminal_output.h"

namespace placings {

// When the transcript is written out, besides whenever its buffer fills and
// at the end.
enum class TranscriptFlush : std::uint8_t {
  // An operator types: before each wait for a key, so that `tail -f` follows
  // the session.
  beforeEachKey,
  // Keys come from a pipe or a file: nobody watches between two keys, and
  // the transcript goes out in large blocks.
  whenFull,
};

class TranscriptDisplay final : public Display {
 public:
  TranscriptDisplay(TerminalOutput& output, TranscriptFlush flush);

  int width() const override { return maxScreenWidth; }
  void open(const Screen& screen) override { screen_ = &screen; }
  void scrollUp() override;
  void clear() override;
  void present(int cursorRow, int cursorColumn, bool cursorVisible) override;
  void close(int cursorRow, int cursorColumn) override;
  // close(), unless it has been called.
  void finish();

 private:
  // The columns of a row up to its last character other than a blank.
  int textLength(int row) const;
  // A row leaving the top is a line, blank or not; a clearing or the end
  // writes the rows up to the last one holding text.
  enum class BlankRowsAtEnd : std::uint8_t { written, dropped };
  // Rows 1 to lastRow, each a line; whether one of them held text.
  bool writeRows(int lastRow, BlankRowsAtEnd blankRowsAtEnd);
  void flush();

  TerminalOutput& output_;
  TranscriptFlush flushPolicy_;
  // The console's screen from open() to close(), whose rows are written as
  // they leave it, never past its bounds; a blank one before and after.
  const Screen* screen_;
  // The transcript not yet written: a buffer of fixed size, filled in place,
  // with room past flushSize for a whole screen and a form feed line.
  std::vector<char> pending_;
  std::size_t pendingSize_ = 0;
  bool closed_ = false;
};

}  // namespace placings
