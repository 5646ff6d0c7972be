// The console's 25 rows of cells drawn at the top-left of a terminal.
//
// The display keeps two copies of the screen: the cells the console wants and
// the cells the terminal shows. present() sends only the cells that differ, as
// one write; scrolling uses the terminal's own scrolling of rows 1..24, so a
// scrolled screen costs one line feed and the new row, and a character typed
// where the cursor stands costs exactly that one byte.
//
// Every escape sequence it sends (ECMA-48 / VT100, as xterm and its kin know
// them):
//   ESC [ r ; c H     cursor to row r, column c (CUP; ESC [ H for 1;1)
//   ESC [ c G         cursor to column c of its row (CHA)
//   BS (8)            cursor one column left
//   LF (10)           at row 24, the bottom of the scrolling area: scroll it
//   ESC [ 1 ; 24 r    rows 1..24 are the scrolling area (DECSTBM; homes)
//   ESC [ r           the whole screen is the scrolling area again
//   ESC [ 2 J         blank the whole screen (when it has no rows below ours)
//   ESC [ K           blank from the cursor to the end of its row
//   ESC [ m           default attributes: attribute 7 is the default colours
//   ESC [ ? 25 l / h  hide / show the cursor
// No alternate screen: what the program leaves on the screen stays.
#pragma once

#include <array>
#include <atomic>
#include <functional>
#include <string>

#include "platform/platform.h"
#include "platform/terminal_output.h"

namespace placings {

class TerminalDisplay final : public Display {
 public:
  // width: the console's width, taken once at start-up. measure: the
  // terminal's size now, asked again before each repaint.
  TerminalDisplay(TerminalOutput& output, int width, std::function<TerminalSize()> measure);

  int width() const override { return width_; }
  void putCell(int row, int column, Cell cell) override;
  void scrollUp() override;
  void clear() override;
  void present(int cursorRow, int cursorColumn, bool cursorVisible) override;
  void close(int cursorRow, int cursorColumn) override;

  // From any thread: the terminal changed size or lost what it showed. The
  // next present(), or repaintIfWanted(), draws everything again.
  void requestRepaint() { repaintWanted_ = true; }
  // On the flow's thread while it waits for a key: the repaint asked for, if
  // any, with the cursor as the last present() left it.
  void repaintIfWanted();
  // close() at the last cursor position, unless close() has been called.
  void finish();

 private:
  using Screen = std::array<std::array<Cell, maxScreenWidth>, screenRows>;

  void startRepaint();
  void blankOurArea();
  void sendChangedCells();
  void moveCursor(int row, int column);
  void sendCharacter(Cell cell);
  // Sends the frame built so far, with the cursor hidden if anything in it
  // jumps, and the cursor left shown or hidden as asked.
  void sendFrame(bool cursorVisible);
  int visibleRows() const;
  int visibleColumns() const;

  TerminalOutput& output_;
  const int width_;
  std::function<TerminalSize()> measure_;
  TerminalSize size_;
  Screen wanted_{};
  Screen shown_;  // cells the terminal may show anything in are `unknown`
  std::string frame_;
  bool frameJumps_ = false;
  // The terminal's cursor once frame_ is out; 0 when not known (also just
  // after the last column was written, when terminals wait to wrap).
  int terminalRow_ = 0;
  int terminalColumn_ = 0;
  bool terminalCursorShown_ = true;
  bool scrollingAreaSet_ = false;
  bool closed_ = false;
  int lastCursorRow_ = 1;
  int lastCursorColumn_ = 1;
  bool lastCursorVisible_ = false;
  std::atomic<bool> repaintWanted_{false};
};

}  // namespace placings
