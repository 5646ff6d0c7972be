#include "platform/terminal_display.h"

#include <algorithm>

namespace placings {

namespace {

// Attribute 0 is never drawn, so this cell differs from every real one: the
// terminal may show anything there.
constexpr Cell unknown{' ', 0};
constexpr Cell blank{};
// Jumps shorter than this are made by writing the cells in between again.
constexpr int longestRewrite = 4;

void appendNumber(std::string& out, int value) { out += std::to_string(value); }

// Bytes outside the printable range would act on the terminal instead of
// being shown; the system's own texts never hold them.
char glyph(unsigned char character) {
  return character >= 32 && character <= 126 ? static_cast<char>(character) : '?';
}

}  // namespace

TerminalDisplay::TerminalDisplay(TerminalOutput& output, int width, std::function<TerminalSize()> measure)
    : output_(output), width_(width), measure_(std::move(measure)), size_(measure_()) {
  for (auto& row : wanted_) row.fill(blank);
  for (auto& row : shown_) row.fill(unknown);
  // The attributes another program may have left would colour what is blanked.
  frame_ = "\x1b[m";
}

int TerminalDisplay::visibleRows() const { return std::min(screenRows, size_.rows); }

int TerminalDisplay::visibleColumns() const { return std::min(width_, size_.columns); }

void TerminalDisplay::putCell(int row, int column, Cell cell) {
  if (row < 1 || row > screenRows || column < 1 || column > width_) return;
  wanted_[row - 1][column - 1] = cell;
}

void TerminalDisplay::scrollUp() {
  std::move(wanted_.begin() + 1, wanted_.begin() + scrollingRows, wanted_.begin());
  wanted_[scrollingRows - 1].fill(blank);
  // A terminal shorter than the scrolling area cannot scroll it: the changed
  // cells are simply sent again.
  if (size_.rows < scrollingRows) return;
  // Scrolling rows the terminal shows blank changes nothing there.
  const bool shownBlank = std::all_of(shown_.begin(), shown_.begin() + scrollingRows, [&](const auto& row) {
    return std::all_of(row.begin(), row.begin() + visibleColumns(), [](Cell cell) { return cell == blank; });
  });
  if (shownBlank) return;
  if (!scrollingAreaSet_) {
    frame_ += "\x1b[1;24r";
    scrollingAreaSet_ = true;
    terminalRow_ = 1;
    terminalColumn_ = 1;
  }
  if (terminalRow_ != scrollingRows || terminalColumn_ == 0) moveCursor(scrollingRows, 1);
  frame_ += '\n';
  frameJumps_ = true;
  std::move(shown_.begin() + 1, shown_.begin() + scrollingRows, shown_.begin());
  shown_[scrollingRows - 1].fill(blank);
}

void TerminalDisplay::clear() {
  for (auto& row : wanted_) row.fill(blank);
  blankOurArea();
}

void TerminalDisplay::blankOurArea() {
  if (size_.rows <= screenRows) {
    frame_ += "\x1b[H\x1b[2J";
    terminalRow_ = 1;
    terminalColumn_ = 1;
  } else {
    // Rows below ours keep whatever was there before. Our rows are blanked
    // whole: what a wider terminal held past column 80 would otherwise
    // scroll along with them.
    for (int row = 1; row <= visibleRows(); ++row) {
      moveCursor(row, 1);
      frame_ += "\x1b[K";
    }
  }
  frameJumps_ = true;
  for (auto& row : shown_) row.fill(blank);
}

void TerminalDisplay::present(int cursorRow, int cursorColumn, bool cursorVisible) {
  if (closed_) return;
  lastCursorRow_ = cursorRow;
  lastCursorColumn_ = cursorColumn;
  lastCursorVisible_ = cursorVisible;
  if (repaintWanted_.exchange(false)) startRepaint();
  sendChangedCells();
  moveCursor(std::min(cursorRow, size_.rows), std::min(cursorColumn, size_.columns));
  sendFrame(cursorVisible);
}

void TerminalDisplay::repaintIfWanted() {
  if (closed_ || !repaintWanted_) return;
  present(lastCursorRow_, lastCursorColumn_, lastCursorVisible_);
}

void TerminalDisplay::close(int cursorRow, int cursorColumn) {
  if (closed_) return;
  lastCursorRow_ = cursorRow;
  lastCursorColumn_ = cursorColumn;
  if (repaintWanted_.exchange(false)) startRepaint();
  sendChangedCells();
  if (scrollingAreaSet_) {
    frame_ += "\x1b[r";
    scrollingAreaSet_ = false;
    terminalRow_ = 1;
    terminalColumn_ = 1;
  }
  moveCursor(std::min(cursorRow, size_.rows), std::min(cursorColumn, size_.columns));
  frame_ += "\x1b[m";
  // Shown whatever the display believes: the terminal is handed back.
  terminalCursorShown_ = false;
  sendFrame(true);
  closed_ = true;
}

void TerminalDisplay::finish() {
  if (!closed_) close(lastCursorRow_, lastCursorColumn_);
}

void TerminalDisplay::startRepaint() {
  if (const TerminalSize size = measure_(); size.rows > 0 && size.columns > 0) size_ = size;
  // What was about to be sent is drawn again anyway, from the wanted cells.
  frame_ = "\x1b[r\x1b[m";
  scrollingAreaSet_ = false;
  terminalRow_ = 1;
  terminalColumn_ = 1;
  terminalCursorShown_ = true;  // whatever it is, hiding it again is harmless
  for (auto& row : shown_) row.fill(unknown);
  blankOurArea();
}

void TerminalDisplay::sendChangedCells() {
  for (int row = 1; row <= visibleRows(); ++row) {
    for (int column = 1; column <= visibleColumns(); ++column) {
      const Cell wanted = wanted_[row - 1][column - 1];
      if (wanted == shown_[row - 1][column - 1]) continue;
      moveCursor(row, column);
      sendCharacter(wanted);
    }
  }
}

void TerminalDisplay::sendCharacter(Cell cell) {
  frame_ += glyph(cell.character);
  shown_[terminalRow_ - 1][terminalColumn_ - 1] = cell;
  // In the last column the terminal holds the cursor there until the next
  // character: where it stands is best not assumed.
  if (++terminalColumn_ > size_.columns) terminalRow_ = terminalColumn_ = 0;
}

void TerminalDisplay::moveCursor(int row, int column) {
  if (row == terminalRow_ && column == terminalColumn_) return;
  if (row == terminalRow_ && terminalColumn_ > 0) {
    if (column == terminalColumn_ - 1) {
      frame_ += '\b';
      terminalColumn_ = column;
      return;
    }
    // Cells between here and there that the terminal shows rightly can be
    // written again: cheaper than a jump, and the cursor does not leap.
    const int gap = column - terminalColumn_;
    if (gap > 0 && gap <= longestRewrite) {
      const auto& shownRow = shown_[row - 1];
      const bool known = std::none_of(shownRow.begin() + terminalColumn_ - 1, shownRow.begin() + column - 1,
                                      [](Cell cell) { return cell == unknown; });
      if (known) {
        for (int at = terminalColumn_; at < column; ++at) frame_ += glyph(shownRow[at - 1].character);
        terminalColumn_ = column;
        return;
      }
    }
    frame_ += "\x1b[";
    appendNumber(frame_, column);
    frame_ += 'G';
  } else if (row == 1 && column == 1) {
    frame_ += "\x1b[H";
  } else {
    frame_ += "\x1b[";
    appendNumber(frame_, row);
    if (column != 1) {
      frame_ += ';';
      appendNumber(frame_, column);
    }
    frame_ += 'H';
  }
  terminalRow_ = row;
  terminalColumn_ = column;
  frameJumps_ = true;
}

void TerminalDisplay::sendFrame(bool cursorVisible) {
  if (frameJumps_ && terminalCursorShown_) {
    frame_.insert(0, "\x1b[?25l");
    terminalCursorShown_ = false;
  }
  if (cursorVisible != terminalCursorShown_) {
    frame_ += cursorVisible ? "\x1b[?25h" : "\x1b[?25l";
    terminalCursorShown_ = cursorVisible;
  }
  if (!frame_.empty()) output_.write(frame_);
  frame_.clear();
  frameJumps_ = false;
}

}  // namespace placings
