#include "platform/transcript_display.h"

#include <algorithm>

namespace placings {

namespace {
constexpr Cell blank{};
// Past this much, the transcript goes out without waiting for a key.
constexpr std::size_t flushSize = 1 << 16;

bool holdsText(const std::array<Cell, maxScreenWidth>& row) {
  return std::any_of(row.begin(), row.end(), [](Cell cell) { return cell.character != ' '; });
}
}  // namespace

void TranscriptDisplay::putCell(int row, int column, Cell cell) {
  if (row < 1 || row > screenRows || column < 1 || column > maxScreenWidth) return;
  cells_[row - 1][column - 1] = cell;
}

void TranscriptDisplay::scrollUp() {
  writeRows(1);
  scrollRowsUp(cells_);
}

void TranscriptDisplay::clear() {
  if (const int lastRow = lastRowHoldingText(); lastRow > 0) {
    writeRows(lastRow);
    pending_ += "\f\n";
  }
  for (auto& row : cells_) row.fill(blank);
}

void TranscriptDisplay::present(int, int, bool) { flush(); }

void TranscriptDisplay::close(int, int) {
  if (closed_) return;
  closed_ = true;
  writeRows(lastRowHoldingText());
  flush();
}

void TranscriptDisplay::finish() { close(1, 1); }

void TranscriptDisplay::writeRows(int lastRow) {
  for (int row = 1; row <= lastRow; ++row) {
    std::string line;
    for (Cell cell : cells_[row - 1]) {
      line += glyph(cell.character);
    }
    line.erase(line.find_last_not_of(' ') + 1);
    pending_ += line;
    pending_ += '\n';
  }
  if (pending_.size() >= flushSize) flush();
}

int TranscriptDisplay::lastRowHoldingText() const {
  for (int row = screenRows; row >= 1; --row) {
    if (holdsText(cells_[row - 1])) return row;
  }
  return 0;
}

void TranscriptDisplay::flush() {
  if (pending_.empty()) return;
  output_.write(pending_);
  pending_.clear();
}

}  // namespace placings
