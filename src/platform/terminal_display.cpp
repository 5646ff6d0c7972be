#include "platform/terminal_display.h"

#include <algorithm>

namespace placings {

namespace {

// Attribute 0 is never drawn, so this cell differs from every real one: the
// terminal may show anything there.
constexpr Cell unknown{' ', 0};
constexpr Cell blank{};
// The cursor may land this many cells short of where it goes and write the
// cells in between again: no sequence that moves it is longer.
constexpr int longestRewrite = 8;
// CR and this many LFs at most take the cursor down; a jump is as short.
constexpr int mostLineFeeds = 3;
// ESC [ ? 25 l or ESC [ ? 25 h.
constexpr int cursorSwitchCost = 6;
constexpr int eraseScreenCost = 4;

void appendNumber(std::string& out, int value) { out += std::to_string(value); }

int digits(int value) { return value < 10 ? 1 : value < 100 ? 2 : 3; }

// ESC [ r ; c H, with the parameters that are 1 left out.
int jumpCost(int row, int column) {
  if (column == 1) return row == 1 ? 3 : 3 + digits(row);
  return 4 + digits(row) + digits(column);
}

// ESC [ c G.
int columnJumpCost(int column) { return 3 + digits(column); }

}  // namespace

TerminalDisplay::TerminalDisplay(TerminalOutput& output, int width, std::function<TerminalSize()> measure)
    : output_(output), width_(width), measure_(std::move(measure)), size_(measure_()) {
  for (auto& row : wanted_) row.fill(blank);
  for (auto& row : frame_.shown) row.fill(unknown);
  // The attributes another program may have left would colour what is blanked.
  frame_.bytes = "\x1b[m";
  blankOurArea(frame_);
}

int TerminalDisplay::visibleRows() const { return std::min(screenRows, size_.rows); }

int TerminalDisplay::visibleColumns() const { return std::min(width_, size_.columns); }

void TerminalDisplay::putCell(int row, int column, Cell cell) {
  if (row < 1 || row > screenRows || column < 1 || column > width_) return;
  wanted_[row - 1][column - 1] = cell;
}

void TerminalDisplay::scrollUp() {
  scrollRowsUp(wanted_);
  // Scrolling the area more often than it has rows blanks it all the same.
  if (!clearedSinceFrame_) pendingScrolls_ = std::min(pendingScrolls_ + 1, scrollingRows);
}

void TerminalDisplay::clear() {
  for (auto& row : wanted_) row.fill(blank);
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
  frame_.bytes += "\x1b[m";
  // Shown whatever the display believes: the terminal is handed back.
  terminalCursorShown_ = false;
  sendFrame(true);
  closed_ = true;
}

void TerminalDisplay::finish() {
  if (handedBack_) return;
  if (!closed_) close(lastCursorRow_, lastCursorColumn_);
  handedBack_ = true;
  const Row& cursorRow = wanted_[std::clamp(lastCursorRow_, 1, screenRows) - 1];
  const bool onFreshLine = lastCursorColumn_ == 1 && std::all_of(cursorRow.begin(), cursorRow.end(),
                                                                 [](Cell cell) { return cell == blank; });
  // The whole screen scrolls again after close(): from the last row, the
  // line feed brings up a new one.
  if (!onFreshLine) output_.write("\r\n");
}

void TerminalDisplay::startRepaint() {
  if (const TerminalSize size = measure_(); size.rows > 0 && size.columns > 0) size_ = size;
  // What was about to be sent is drawn again anyway, from the wanted cells.
  frame_.bytes = "\x1b[r\x1b[m";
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
    frame.bytes += "\x1b[2J";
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
    int cellsToDraw = 0;
    for (int row = 0; row < visibleRows(); ++row) {
      cellsToDraw +=
          static_cast<int>(std::count_if(wanted_[row].begin(), wanted_[row].begin() + visibleColumns(),
                                         [](Cell cell) { return cell != blank; }));
    }
    if (bestCost > static_cast<int>(frame_.bytes.size()) + eraseScreenCost + cellsToDraw) {
      Frame erased = frame_;
      erased.bytes += "\x1b[2J";
      for (auto& row : erased.shown) row.fill(blank);
      keepIfCheaper(erased);
    }
  }
  return best;
}

void TerminalDisplay::finishFrame(Frame& frame, int cursorRow, int cursorColumn, bool closing) const {
  sendChangedRows(frame);
  if (closing && frame.scrollingAreaSet) {
    frame.bytes += "\x1b[r";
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
// that may be cheaper, whichever sends fewer bytes.
void TerminalDisplay::sendChangedRow(Frame& frame, int row) const {
  const Row& wanted = wanted_[row - 1];
  const int last = visibleColumns();
  const Row before = frame.shown[row - 1];
  const auto change = std::mismatch(wanted.begin(), wanted.begin() + last, before.begin());
  if (change.first == wanted.begin() + last) return;
  const int first = static_cast<int>(change.first - wanted.begin()) + 1;
  int wantedBlanksFrom = last + 1;
  while (wantedBlanksFrom > 1 && wanted[wantedBlanksFrom - 2] == blank) --wantedBlanksFrom;
  int lastShown = last;  // the last cell shown that is not blank
  while (lastShown > 0 && before[lastShown - 1] == blank) --lastShown;

  const int startRow = frame.row;
  const int startColumn = frame.column;
  const int startJumps = frame.jumps;
  const std::size_t startSize = frame.bytes.size();
  sendChangedCells(frame, row, first, last);
  if (lastShown < first) return;  // nothing to erase

  struct Attempt {
    std::string bytes;
    int row, column, jumps;
    Row shown;
  };
  Attempt best{frame.bytes.substr(startSize), frame.row, frame.column, frame.jumps, frame.shown[row - 1]};
  // Erasing from the first change, from where the wanted blanks at the end
  // begin, or from the first cell among those that the terminal does not
  // show blank.
  const int blanksFrom = std::max(first, wantedBlanksFrom);
  int shownFrom = blanksFrom;
  while (shownFrom <= last && before[shownFrom - 1] == blank) ++shownFrom;
  int tried = 0;
  for (const int eraseFrom : {first, blanksFrom, shownFrom}) {
    if (eraseFrom == tried || eraseFrom > lastShown) continue;
    tried = eraseFrom;
    frame.bytes.resize(startSize);
    frame.row = startRow;
    frame.column = startColumn;
    frame.jumps = startJumps;
    frame.shown[row - 1] = before;
    sendChangedCells(frame, row, first, eraseFrom - 1);
    eraseToEndOfRow(frame, row, eraseFrom);
    sendChangedCells(frame, row, eraseFrom, last);
    if (frame.bytes.size() - startSize < best.bytes.size()) {
      best = {frame.bytes.substr(startSize), frame.row, frame.column, frame.jumps, frame.shown[row - 1]};
    }
  }
  frame.bytes.resize(startSize);
  frame.bytes += best.bytes;
  frame.row = best.row;
  frame.column = best.column;
  frame.jumps = best.jumps;
  frame.shown[row - 1] = best.shown;
}

void TerminalDisplay::sendChangedCells(Frame& frame, int row, int fromColumn, int toColumn) const {
  for (int column = fromColumn; column <= toColumn; ++column) {
    const Cell wanted = wanted_[row - 1][column - 1];
    if (wanted == frame.shown[row - 1][column - 1]) continue;
    moveCursor(frame, row, column);
    sendCharacter(frame, wanted);
  }
}

void TerminalDisplay::eraseToEndOfRow(Frame& frame, int row, int column) const {
  moveCursor(frame, row, column);
  frame.bytes += "\x1b[K";
  std::fill(frame.shown[row - 1].begin() + column - 1, frame.shown[row - 1].end(), blank);
}

void TerminalDisplay::scrollShown(Frame& frame, int count) const {
  if (!frame.scrollingAreaSet) {
    frame.bytes += "\x1b[1;24r";
    frame.scrollingAreaSet = true;
    frame.row = 1;
    frame.column = 1;
    ++frame.jumps;
  }
  // At column 1 a line feed leaves the cursor there whether or not the
  // terminal adds a carriage return to it.
  moveCursor(frame, scrollingRows, 1);
  frame.bytes.append(static_cast<std::size_t>(count), '\n');
  std::move(frame.shown.begin() + count, frame.shown.begin() + scrollingRows, frame.shown.begin());
  for (int row = scrollingRows - count; row < scrollingRows; ++row) frame.shown[row].fill(blank);
}

void TerminalDisplay::sendCharacter(Frame& frame, Cell cell) const {
  frame.bytes += glyph(cell.character);
  frame.shown[frame.row - 1][frame.column - 1] = cell;
  // In the last column the terminal holds the cursor there until the next
  // character: where it stands is best not assumed.
  if (++frame.column > size_.columns) frame.row = frame.column = 0;
}

// The shortest way there: a jump, a jump along the row, straight up, BS, CR
// or CR LF, each possibly landing a few cells short and writing the
// cells in between again as the terminal shows them.
void TerminalDisplay::moveCursor(Frame& frame, int row, int column) const {
  if (row == frame.row && column == frame.column) return;
  const Row* cells = row <= screenRows ? &frame.shown[row - 1] : nullptr;
  int landing = column;  // the leftmost column to land on and write from
  while (cells && landing > 1 && landing - 2 < maxScreenWidth && column - landing < longestRewrite &&
         (*cells)[landing - 2] != unknown) {
    --landing;
  }

  enum class Way { jump, columnJump, up, carriageReturn, lineFeeds, backspaces, slide };
  Way way = Way::jump;
  int from = column;
  int cost = jumpCost(row, column);
  for (int at = landing; at < column; ++at) {
    if (jumpCost(row, at) + column - at < cost) {
      cost = jumpCost(row, at) + column - at;
      from = at;
    }
  }
  const bool known = frame.row > 0;
  if (known && row == frame.row) {
    for (int at = landing; at <= column; ++at) {
      if (columnJumpCost(at) + column - at < cost) {
        way = Way::columnJump;
        cost = columnJumpCost(at) + column - at;
        from = at;
      }
    }
    if (landing == 1 && column < cost) {
      way = Way::carriageReturn;
      cost = column;
      from = 1;
    }
    // Sliding the cursor is preferred: it is not seen jumping.
    if (column < frame.column && frame.column - column <= cost) {
      way = Way::backspaces;
      cost = frame.column - column;
      from = column;
    }
    if (column > frame.column && frame.column >= landing && column - frame.column <= cost) {
      way = Way::slide;
      cost = column - frame.column;
      from = frame.column;
    }
  } else if (known && row < frame.row && column >= frame.column && frame.column >= landing) {
    // Straight up, then along the row. (Down, the cursor would stop at the
    // bottom of the scrolling area.)
    const int rows = frame.row - row;
    if (const int up = 3 + (rows > 1 ? digits(rows) : 0) + column - frame.column; up < cost) {
      way = Way::up;
      cost = up;
      from = frame.column;
    }
  }
  if (known && row > frame.row && row - frame.row <= mostLineFeeds && row <= scrollingRows && landing == 1 &&
      1 + row - frame.row + column - 1 < cost) {
    // Above row 24 a line feed never scrolls: it is above the bottom of the
    // scrolling area, or above the last row when there is none.
    way = Way::lineFeeds;
    cost = 1 + row - frame.row + column - 1;
    from = 1;
  }

  switch (way) {
    case Way::jump:
      frame.bytes += "\x1b[";
      if (row != 1 || from != 1) appendNumber(frame.bytes, row);
      if (from != 1) {
        frame.bytes += ';';
        appendNumber(frame.bytes, from);
      }
      frame.bytes += 'H';
      break;
    case Way::columnJump:
      frame.bytes += "\x1b[";
      appendNumber(frame.bytes, from);
      frame.bytes += 'G';
      break;
    case Way::up:
      frame.bytes += "\x1b[";
      if (frame.row - row > 1) appendNumber(frame.bytes, frame.row - row);
      frame.bytes += 'A';
      break;
    case Way::carriageReturn:
      frame.bytes += '\r';
      break;
    case Way::lineFeeds:
      frame.bytes += '\r';
      frame.bytes.append(static_cast<std::size_t>(row - frame.row), '\n');
      break;
    case Way::backspaces:
      frame.bytes.append(static_cast<std::size_t>(frame.column - column), '\b');
      break;
    case Way::slide:
      break;
  }
  for (int at = from; at < column; ++at) frame.bytes += glyph((*cells)[at - 1].character);
  if (way != Way::backspaces && way != Way::slide) ++frame.jumps;
  frame.row = row;
  frame.column = column;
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
    frame_.bytes.insert(0, "\x1b[?25l");
    terminalCursorShown_ = false;
  }
  if (cursorVisible != terminalCursorShown_) {
    frame_.bytes += cursorVisible ? "\x1b[?25h" : "\x1b[?25l";
    terminalCursorShown_ = cursorVisible;
  }
  if (!frame_.bytes.empty()) output_.write(frame_.bytes);
  frame_.bytes.clear();
  frame_.jumps = 0;
  pendingScrolls_ = 0;
  clearedSinceFrame_ = false;
}

}  // namespace placings
