#include "platform/terminal_display.h"

#include <algorithm>

#include "platform/control_sequences.h"

namespace placings {

namespace {

// Attribute 0 is never drawn, so this cell differs from every real one: the
// terminal may show anything there.
constexpr Cell unknown{' ', 0};
constexpr Cell blank{};
constexpr Screen blankScreen{};
// The cursor may land this many cells short of where it goes and write the
// cells in between again: no sequence that moves it is longer.
constexpr int longestRewrite = 8;
// CR and this many LFs at most take the cursor down; a jump is as short.
constexpr int mostLineFeeds = 3;
// Hiding the cursor costs as much as showing it.
static_assert(control::hideCursor.size() == control::showCursor.size());
constexpr int cursorSwitchCost = static_cast<int>(control::hideCursor.size());
constexpr int eraseScreenCost = static_cast<int>(control::eraseScreen.size());

}  // namespace

// One way of taking the cursor where it goes: a sequence that takes it to a
// column at or before that one on its row, then the cells from there up to
// the column written again as the terminal shows them.
struct TerminalDisplay::CursorMove {
  std::string sequence;
  int from = 1;
  // False when the cursor slides there, written over or backspaced: it is not
  // seen on its way.
  bool jumps = true;

  std::size_t size(int column) const { return sequence.size() + static_cast<std::size_t>(column - from); }
};

TerminalDisplay::TerminalDisplay(TerminalOutput& output, int width, std::function<TerminalSize()> measure)
    : output_(output), width_(width), measure_(std::move(measure)), size_(measure_()), wanted_(&blankScreen) {
  for (auto& row : frame_.shown) row.fill(unknown);
  // The attributes another program may have left would colour what is blanked.
  frame_.bytes = control::defaultAttributes;
  blankOurArea(frame_);
}

int TerminalDisplay::visibleRows() const { return std::min(screenRows, size_.rows); }

int TerminalDisplay::visibleColumns() const { return std::min(width_, size_.columns); }

void TerminalDisplay::scrollUp() {
  // Scrolling the area more often than it has rows blanks it all the same.
  if (!clearedSinceFrame_) pendingScrolls_ = std::min(pendingScrolls_ + 1, scrollingRows);
}

void TerminalDisplay::clear() {
  // Rows printed after a clear have nothing to do with what the terminal
  // shows: scrolling its rows would only move cells that are all replaced.
  pendingScrolls_ = 0;
  clearedSinceFrame_ = true;
}

void TerminalDisplay::present(int cursorRow, int cursorColumn, bool cursorVisible) {
  if (closed_) return;
  lastCursorRow_ = cursorRow;
  lastCursorColumn_ = cursorColumn;
  lastCursorVisible_ = cursorVisible;
  if (repaintWanted_.exchange(false)) startRepaint();
  frame_ = cheapestFrame(cursorRow, cursorColumn, cursorVisible, false);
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
  frame_ = cheapestFrame(cursorRow, cursorColumn, true, true);
  frame_.bytes += control::defaultAttributes;
  // Shown whatever the display believes: the terminal is handed back.
  terminalCursorShown_ = false;
  sendFrame(true);
  closed_ = true;
  const WantedRow& rowOfCursor = wantedRow(std::clamp(cursorRow, 1, screenRows));
  closedOnFreshLine_ =
      cursorColumn == 1 && std::all_of(rowOfCursor.begin(), rowOfCursor.end(),
                                       [](unsigned char character) { return character == ' '; });
  wanted_ = &blankScreen;
}

void TerminalDisplay::finish() {
  if (handedBack_) return;
  if (!closed_) close(lastCursorRow_, lastCursorColumn_);
  handedBack_ = true;
  // The whole screen scrolls again after close(): from the last row, the
  // line feed brings up a new one.
  if (!closedOnFreshLine_) output_.write(control::newLine);
}

void TerminalDisplay::startRepaint() {
  if (const TerminalSize size = measure_(); size.rows > 0 && size.columns > 0) size_ = size;
  // What was about to be sent is drawn again anyway, from the wanted cells.
  frame_.bytes = control::scrollingAreaWholeScreen;
  frame_.bytes += control::defaultAttributes;
  frame_.scrollingAreaSet = false;
  frame_.row = 1;
  frame_.column = 1;
  frame_.jumps = 1;
  terminalCursorShown_ = true;  // whatever it is, hiding it again is harmless
  for (auto& row : frame_.shown) row.fill(unknown);
  pendingScrolls_ = 0;
  blankOurArea(frame_);
}

void TerminalDisplay::blankOurArea(Frame& frame) const {
  if (size_.rows <= screenRows) {
    frame.bytes += control::eraseScreen;
    for (auto& row : frame.shown) row.fill(blank);
  } else {
    // Rows below ours keep whatever was there before. Our rows are blanked
    // whole: what a wider terminal held past column 80 would otherwise
    // scroll along with them.
    for (int row = 1; row <= visibleRows(); ++row) eraseToEndOfRow(frame, row, 1);
  }
}

TerminalDisplay::Frame TerminalDisplay::cheapestFrame(int cursorRow, int cursorColumn, bool cursorVisible,
                                                      bool closing) const {
  Frame best = frame_;
  finishFrame(best, cursorRow, cursorColumn, closing);
  int bestCost = frameCost(best, cursorVisible);
  const auto keepIfCheaper = [&](Frame& frame) {
    finishFrame(frame, cursorRow, cursorColumn, closing);
    if (const int cost = frameCost(frame, cursorVisible); cost < bestCost) {
      best = std::move(frame);
      bestCost = cost;
    }
  };

  // The terminal scrolls its rows as the console scrolled its own: the rows
  // that moved need not be sent again. A terminal shorter than the scrolling
  // area cannot.
  if (pendingScrolls_ > 0 && size_.rows >= scrollingRows) {
    Frame scrolled = frame_;
    scrollShown(scrolled, pendingScrolls_);
    keepIfCheaper(scrolled);
  }

  // Blanking the whole screen would blank rows below ours on a taller
  // terminal. It costs at least its own bytes and one for every cell to be
  // drawn after it: not worth trying when the differences cost no more.
  if (size_.rows <= screenRows && bestCost > static_cast<int>(frame_.bytes.size()) + eraseScreenCost) {
    if (bestCost > static_cast<int>(frame_.bytes.size()) + eraseScreenCost + cellsToDraw()) {
      Frame erased = frame_;
      erased.bytes += control::eraseScreen;
      for (auto& row : erased.shown) row.fill(blank);
      keepIfCheaper(erased);
    }
  }
  return best;
}

int TerminalDisplay::cellsToDraw() const {
  int cells = 0;
  for (int row = 1; row <= visibleRows(); ++row) {
    const WantedRow& wanted = wantedRow(row);
    cells += static_cast<int>(std::count_if(wanted.begin(), wanted.begin() + visibleColumns(),
                                            [](unsigned char character) { return character != ' '; }));
  }
  return cells;
}

void TerminalDisplay::finishFrame(Frame& frame, int cursorRow, int cursorColumn, bool closing) const {
  sendChangedRows(frame);
  if (closing && frame.scrollingAreaSet) {
    frame.bytes += control::scrollingAreaWholeScreen;
    frame.scrollingAreaSet = false;
    frame.row = 1;
    frame.column = 1;
    ++frame.jumps;
  }
  moveCursor(frame, std::min(cursorRow, size_.rows), std::min(cursorColumn, size_.columns));
}

void TerminalDisplay::sendChangedRows(Frame& frame) const {
  for (int row = 1; row <= visibleRows(); ++row) sendChangedRow(frame, row);
}

// The row cell by cell, or erased to its end from one of the columns where
// that may be cheaper: each way built whole on a copy of the frame, and the
// one that sends the fewest bytes taken (cell by cell on a tie).
void TerminalDisplay::sendChangedRow(Frame& frame, int row) const {
  const WantedRow& wanted = wantedRow(row);
  const Row& shown = frame.shown[row - 1];
  const int last = visibleColumns();
  int first = 1;
  while (first <= last && wanted_->cell(row, first) == shown[first - 1]) ++first;
  if (first > last) return;
  int lastShown = last;  // the last cell shown that is not blank
  while (lastShown > 0 && shown[lastShown - 1] == blank) --lastShown;
  if (lastShown < first) {  // nothing to erase
    sendChangedCells(frame, row, first, last);
    return;
  }

  // Erasing from the first change, from where the wanted blanks at the end
  // begin, or from the first cell among those that the terminal does not
  // show blank.
  int wantedBlanksFrom = last + 1;
  while (wantedBlanksFrom > 1 && wanted[wantedBlanksFrom - 2] == ' ') --wantedBlanksFrom;
  const int blanksFrom = std::max(first, wantedBlanksFrom);
  int shownFrom = blanksFrom;
  while (shownFrom <= last && shown[shownFrom - 1] == blank) ++shownFrom;

  Frame best = frame;
  sendChangedCells(best, row, first, last);
  int tried = 0;
  for (const int eraseFrom : {first, blanksFrom, shownFrom}) {
    if (eraseFrom == tried || eraseFrom > lastShown) continue;
    tried = eraseFrom;
    Frame erasing = frame;
    sendChangedCells(erasing, row, first, eraseFrom - 1);
    eraseToEndOfRow(erasing, row, eraseFrom);
    sendChangedCells(erasing, row, eraseFrom, last);
    if (erasing.bytes.size() < best.bytes.size()) best = std::move(erasing);
  }
  frame = std::move(best);
}

void TerminalDisplay::sendChangedCells(Frame& frame, int row, int fromColumn, int toColumn) const {
  for (int column = fromColumn; column <= toColumn; ++column) {
    const Cell wanted = wanted_->cell(row, column);
    if (wanted == frame.shown[row - 1][column - 1]) continue;
    moveCursor(frame, row, column);
    sendCharacter(frame, wanted);
  }
}

void TerminalDisplay::eraseToEndOfRow(Frame& frame, int row, int column) const {
  moveCursor(frame, row, column);
  frame.bytes += control::eraseToEndOfRow;
  std::fill(frame.shown[row - 1].begin() + column - 1, frame.shown[row - 1].end(), blank);
}

void TerminalDisplay::scrollShown(Frame& frame, int count) const {
  if (!frame.scrollingAreaSet) {
    frame.bytes += control::scrollingAreaRows1To24;
    frame.scrollingAreaSet = true;
    frame.row = 1;
    frame.column = 1;
    ++frame.jumps;
  }
  // At column 1 a line feed leaves the cursor there whether or not the
  // terminal adds a carriage return to it.
  moveCursor(frame, scrollingRows, 1);
  frame.bytes.append(static_cast<std::size_t>(count), control::lineFeed);
  std::move(frame.shown.begin() + count, frame.shown.begin() + scrollingRows, frame.shown.begin());
  for (int row = scrollingRows - count; row < scrollingRows; ++row) frame.shown[row].fill(blank);
}

void TerminalDisplay::sendCharacter(Frame& frame, Cell cell) const {
  appendGlyph(frame.bytes, cell.character);
  frame.shown[frame.row - 1][frame.column - 1] = cell;
  // In the last column the terminal holds the cursor there until the next
  // character: where it stands is best not assumed.
  if (++frame.column > size_.columns) frame.row = frame.column = 0;
}

void TerminalDisplay::moveCursor(Frame& frame, int row, int column) const {
  if (row == frame.row && column == frame.column) return;
  const CursorMove move = cheapestMove(frame, row, column);
  frame.bytes += move.sequence;
  for (int at = move.from; at < column; ++at)
    appendGlyph(frame.bytes, frame.shown[row - 1][at - 1].character);
  if (move.jumps) ++frame.jumps;
  frame.row = row;
  frame.column = column;
}

// The leftmost column the cursor may land on and write from up to column:
// at most longestRewrite cells short, over cells the terminal is known to
// show.
int TerminalDisplay::leftmostLanding(const Frame& frame, int row, int column) {
  if (row > screenRows) return column;
  const Row& cells = frame.shown[row - 1];
  int landing = column;
  while (landing > 1 && landing - 2 < maxScreenWidth && column - landing < longestRewrite &&
         cells[landing - 2] != unknown) {
    --landing;
  }
  return landing;
}

// The ways there: a jump, a jump along the row, straight up, CR, CR LF,
// backspaces or a slide, each possibly landing a few cells short. Each is
// built whole and the shortest taken.
TerminalDisplay::CursorMove TerminalDisplay::cheapestMove(const Frame& frame, int row, int column) {
  const int landing = leftmostLanding(frame, row, column);

  CursorMove best{{}, column};
  control::appendCursorTo(best.sequence, row, column);
  const auto consider = [&best, column](CursorMove move) {
    // Sliding the cursor is preferred: it is not seen jumping.
    const bool preferred = !move.jumps && move.size(column) == best.size(column);
    if (move.size(column) < best.size(column) || preferred) best = std::move(move);
  };
  for (int at = landing; at < column; ++at) {
    CursorMove jump{{}, at};
    control::appendCursorTo(jump.sequence, row, at);
    consider(std::move(jump));
  }
  const bool known = frame.row > 0;
  if (known && row == frame.row) {
    for (int at = landing; at <= column; ++at) {
      CursorMove jumpAlong{{}, at};
      control::appendCursorToColumn(jumpAlong.sequence, at);
      consider(std::move(jumpAlong));
    }
    if (landing == 1) consider({std::string(1, control::carriageReturn), 1});
    if (column < frame.column) {
      consider(
          {std::string(static_cast<std::size_t>(frame.column - column), control::backspace), column, false});
    }
    if (column > frame.column && frame.column >= landing) consider({{}, frame.column, false});
  } else if (known && row < frame.row && column >= frame.column && frame.column >= landing) {
    // Straight up, then along the row. (Down, the cursor would stop at the
    // bottom of the scrolling area.)
    CursorMove up{{}, frame.column};
    control::appendCursorUp(up.sequence, frame.row - row);
    consider(std::move(up));
  }
  if (known && row > frame.row && row - frame.row <= mostLineFeeds && row <= scrollingRows && landing == 1) {
    // Above row 24 a line feed never scrolls: it is above the bottom of the
    // scrolling area, or above the last row when there is none.
    CursorMove lineFeeds{std::string(1, control::carriageReturn), 1};
    lineFeeds.sequence.append(static_cast<std::size_t>(row - frame.row), control::lineFeed);
    consider(std::move(lineFeeds));
  }
  return best;
}

bool TerminalDisplay::hidesCursor(const Frame& frame) const {
  return frame.jumps > 1 && terminalCursorShown_;
}

int TerminalDisplay::frameCost(const Frame& frame, bool cursorVisible) const {
  const bool hides = hidesCursor(frame);
  const bool shownAfter = terminalCursorShown_ && !hides;
  return static_cast<int>(frame.bytes.size()) + (hides ? cursorSwitchCost : 0) +
         (cursorVisible != shownAfter ? cursorSwitchCost : 0);
}

void TerminalDisplay::sendFrame(bool cursorVisible) {
  if (hidesCursor(frame_)) {
    frame_.bytes.insert(0, control::hideCursor);
    terminalCursorShown_ = false;
  }
  if (cursorVisible != terminalCursorShown_) {
    frame_.bytes += cursorVisible ? control::showCursor : control::hideCursor;
    terminalCursorShown_ = cursorVisible;
  }
  if (!frame_.bytes.empty()) output_.write(frame_.bytes);
  frame_.bytes.clear();
  frame_.jumps = 0;
  pendingScrolls_ = 0;
  clearedSinceFrame_ = false;
}

}  // namespace placings
