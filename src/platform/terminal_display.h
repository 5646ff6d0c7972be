// The console's 25 rows of cells drawn at the top-left of a terminal.
//
// The display reads the cells the console wants from the console's own
// screen, and keeps one copy of its own: the cells the terminal shows.
// Clearing, printing and scrolling change only the console's cells (the
// display only counts the scrolls); present() then sends, as one write, the
// shortest of a few ways of bringing the terminal's cells to the wanted ones:
// the differences row by row (each row either written cell by cell or erased
// to its end where that is shorter), the same after letting the terminal
// scroll rows 1..24 as often as the console did, or the whole screen erased
// and drawn again. So a clear of a blank screen costs nothing, a new screen
// that shares most cells with the old one costs only the cells that differ,
// and a character typed where the cursor stands costs exactly that one byte.
//
// Every escape sequence it sends (ECMA-48 / VT100, as xterm and its kin know
// them; named in control_sequences.h):
//   ESC [ r ; c H     cursor to row r, column c (CUP; ESC [ r H for column 1,
//                     ESC [ H for 1;1)
//   ESC [ c G         cursor to column c of its row (CHA)
//   ESC [ n A         cursor n rows up (CUU; no n for 1)
//   BS (8)            cursor one column left
//   CR (13)           cursor to column 1 of its row
//   CR LF (13 10)     cursor to column 1 of the next row, above row 24 only
//   LF (10)           at row 24, the bottom of the scrolling area: scroll it
//   ESC [ 1 ; 24 r    rows 1..24 are the scrolling area (DECSTBM; homes)
//   ESC [ r           the whole screen is the scrolling area again
//   ESC [ 2 J         blank the whole screen (when it has no rows below ours);
//                     the cursor stays
//   ESC [ K           blank from the cursor to the end of its row
//   ESC [ m           default attributes: attribute 7 is the default colours
//   ESC [ ? 25 l / h  hide / show the cursor
//   CR LF (13 10)     at the end, the shell's prompt on a fresh line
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
  void open(const Screen& screen) override { wanted_ = &screen; }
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
  // close() at the last cursor position, unless close() has been called;
  // then, unless the cursor stands at column 1 of a blank row, the cursor at
  // column 1 of the next row, for the shell's prompt.
  void finish();

 private:
  using Row = ScreenCells::value_type;
  using WantedRow = ScreenCharacters::value_type;

  // A frame being built: its bytes, and what the terminal shows once they
  // are out. The ways of sending a frame are built on copies and compared.
  struct Frame {
    // The cells the terminal shows, as the previous frame left them: the
    // display's one copy of a screen, which it needs to send only what
    // differs. Cells the terminal may show anything in are `unknown`.
    ScreenCells shown;
    // The terminal's cursor; 0 when not known (also just after the last
    // column was written, when terminals wait to wrap).
    int row = 0;
    int column = 0;
    bool scrollingAreaSet = false;
    std::string bytes;
    // Jumps of the cursor in `bytes`. From the second on, the cursor would be
    // seen on its way unless hidden; writing cells and BS only slide it.
    int jumps = 0;
  };

  // The characters the console wants on a row; all are light grey on black.
  const WantedRow& wantedRow(int row) const { return wanted_->characters[row - 1]; }
  void startRepaint();
  void blankOurArea(Frame& frame) const;
  // The cheapest frame that brings the terminal to the wanted cells with the
  // cursor at row, column; closing also gives back the whole scrolling area.
  Frame cheapestFrame(int cursorRow, int cursorColumn, bool cursorVisible, bool closing) const;
  // The cells of the wanted screen that are not blank, within the terminal.
  int cellsToDraw() const;
  void finishFrame(Frame& frame, int cursorRow, int cursorColumn, bool closing) const;
  void sendChangedRows(Frame& frame) const;
  void sendChangedRow(Frame& frame, int row) const;
  void sendChangedCells(Frame& frame, int row, int fromColumn, int toColumn) const;
  void eraseToEndOfRow(Frame& frame, int row, int column) const;
  void scrollShown(Frame& frame, int count) const;
  // Takes the cursor to row, column by the way that sends the fewest bytes.
  void moveCursor(Frame& frame, int row, int column) const;
  struct CursorMove;
  static CursorMove cheapestMove(const Frame& frame, int row, int column);
  static int leftmostLanding(const Frame& frame, int row, int column);
  void sendCharacter(Frame& frame, Cell cell) const;
  // The frame's bytes with the cursor hidden and shown around them as
  // sendFrame() would send them.
  int frameCost(const Frame& frame, bool cursorVisible) const;
  bool hidesCursor(const Frame& frame) const;
  // Sends the frame built so far, with the cursor hidden while it would be
  // seen jumping about, and the cursor left shown or hidden as asked.
  void sendFrame(bool cursorVisible);
  int visibleRows() const;
  int visibleColumns() const;

  TerminalOutput& output_;
  const int width_;
  std::function<TerminalSize()> measure_;
  TerminalSize size_;
  // The console's screen from open() to close(); a blank one before and
  // after.
  const Screen* wanted_;
  Frame frame_;
  // Times the wanted rows 1..24 moved up since the last frame, not counting
  // those after a clear: the terminal may move its own as often.
  int pendingScrolls_ = 0;
  bool clearedSinceFrame_ = false;
  bool terminalCursorShown_ = true;
  bool closed_ = false;
  // Whether close() left the cursor at column 1 of a blank row.
  bool closedOnFreshLine_ = false;
  bool handedBack_ = false;
  int lastCursorRow_ = 1;
  int lastCursorColumn_ = 1;
  bool lastCursorVisible_ = false;
  std::atomic<bool> repaintWanted_{false};
};

}  // namespace placings
