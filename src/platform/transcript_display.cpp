#include "platform/transcript_display.h"

#include <algorithm>

namespace placings {

namespace {
// Past this much, the transcript goes out without waiting for a key or the end.
constexpr std::size_t flushSize = 1 << 16;
constexpr std::string_view formFeedLine = "\f\n";
}  // namespace

TranscriptDisplay::TranscriptDisplay(TerminalOutput& output, TranscriptFlush flush)
    : output_(output), flushPolicy_(flush), pending_(flushSize + maxScreenWidth + 1) {
  for (Row& row : rows_) row.fill(' ');
}

void TranscriptDisplay::putCell(int row, int column, Cell cell) { putCells(row, column, {&cell, 1}); }

void TranscriptDisplay::putCells(int row, int column, std::span<const Cell> cells) {
  if (row < 1 || row > screenRows || column < 1 || column > maxScreenWidth) return;
  const int count = static_cast<int>(std::min<std::size_t>(cells.size(), maxScreenWidth - column + 1));
  std::transform(cells.begin(), cells.begin() + count, rows_[row - 1].begin() + (column - 1),
                 [](Cell cell) { return glyph(cell.character); });
  columnsUsed_[row - 1] = std::max(columnsUsed_[row - 1], column - 1 + count);
  rowsUsed_ = std::max(rowsUsed_, row);
}

void TranscriptDisplay::scrollUp() {
  writeRows(1);
  std::move(rows_.begin() + 1, rows_.begin() + scrollingRows, rows_.begin());
  std::move(columnsUsed_.begin() + 1, columnsUsed_.begin() + scrollingRows, columnsUsed_.begin());
  rows_[scrollingRows - 1].fill(' ');
  columnsUsed_[scrollingRows - 1] = 0;
}

void TranscriptDisplay::clear() {
  if (const int lastRow = lastRowHoldingText(); lastRow > 0) {
    writeRows(lastRow);
    std::copy(formFeedLine.begin(), formFeedLine.end(), extendPending(formFeedLine.size()));
  }
  for (int row = 0; row < rowsUsed_; ++row) {
    std::fill_n(rows_[row].begin(), columnsUsed_[row], ' ');
    columnsUsed_[row] = 0;
  }
  rowsUsed_ = 0;
}

void TranscriptDisplay::present(int, int, bool) {
  if (flushPolicy_ == TranscriptFlush::beforeEachKey) flush();
}

void TranscriptDisplay::close(int, int) {
  if (closed_) return;
  closed_ = true;
  writeRows(lastRowHoldingText());
  flush();
}

void TranscriptDisplay::finish() { close(1, 1); }

int TranscriptDisplay::textLength(int row) const {
  const Row& text = rows_[row - 1];
  int length = columnsUsed_[row - 1];
  while (length > 0 && text[length - 1] == ' ') --length;
  return length;
}

int TranscriptDisplay::lastRowHoldingText() const {
  for (int row = rowsUsed_; row >= 1; --row) {
    if (textLength(row) > 0) return row;
  }
  return 0;
}

void TranscriptDisplay::writeRows(int lastRow) {
  for (int row = 1; row <= lastRow; ++row) {
    const auto length = static_cast<std::size_t>(textLength(row));
    char* const line = extendPending(length + 1);
    std::copy_n(rows_[row - 1].begin(), length, line);
    line[length] = '\n';
  }
  if (pendingSize_ >= flushSize) flush();
}

char* TranscriptDisplay::extendPending(std::size_t size) {
  if (pendingSize_ + size > pending_.size()) flush();
  char* const room = pending_.data() + pendingSize_;
  pendingSize_ += size;
  return room;
}

void TranscriptDisplay::flush() {
  if (pendingSize_ == 0) return;
  output_.write(std::string_view(pending_.data(), pendingSize_));
  pendingSize_ = 0;
}

}  // namespace placings
