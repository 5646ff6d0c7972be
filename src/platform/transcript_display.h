// The display when standard output is not a terminal: a plain transcript.
// Every row that leaves the screen (scrolled off the top, or cleared) is
// written as one line with its trailing blanks removed, and so are the rows
// of the final screen at the end. A clearing writes the rows up to the last
// one that held text, then a line holding a single form feed; a screen with
// no text leaves nothing. No escape sequence, no bell: a file or a pipe reads
// it as it is.
#pragma once

#include <array>
#include <string>

#include "platform/platform.h"
#include "platform/terminal_output.h"

namespace placings {

class TranscriptDisplay final : public Display {
 public:
  explicit TranscriptDisplay(TerminalOutput& output) : output_(output) {}

  int width() const override { return maxScreenWidth; }
  void putCell(int row, int column, Cell cell) override;
  void scrollUp() override;
  void clear() override;
  void present(int cursorRow, int cursorColumn, bool cursorVisible) override;
  void close(int cursorRow, int cursorColumn) override;
  // close(), unless it has been called.
  void finish();

 private:
  void writeRows(int lastRow);
  int lastRowHoldingText() const;
  void flush();

  TerminalOutput& output_;
  ScreenCells cells_{};
  std::string pending_;
  bool closed_ = false;
};

}  // namespace placings
