#include "platform/transcript_display.h"

#include <cstddef>

namespace placings {

namespace {
// Past this much, the transcript goes out without waiting for a key or the end.
constexpr std::size_t flushSize = 1 << 16;
constexpr std::string_view formFeedLine = "\f\n";
// The most a row takes in the transcript: four bytes a character, and the
// line end.
constexpr std::size_t lineRoom = 4 * maxScreenWidth + 1;
constexpr Screen blankScreen{};
}  // namespace

TranscriptDisplay::TranscriptDisplay(TerminalOutput& output, TranscriptFlush flush)
    : output_(output),
      flushPolicy_(flush),
      screen_(&blankScreen),
      pending_(flushSize + screenRows * lineRoom + formFeedLine.size()) {}

// Before the console's rows move: row 1 is still there to be written.
void TranscriptDisplay::scrollUp() { writeRows(1, BlankRowsAtEnd::written); }

// Before the console's rows are blanked.
void TranscriptDisplay::clear() {
  if (writeRows(screen_->rowsInUse, BlankRowsAtEnd::dropped)) {
    pendingSize_ += formFeedLine.copy(pending_.data() + pendingSize_, formFeedLine.size());
  }
}

void TranscriptDisplay::present(int, int, bool) {
  if (flushPolicy_ == TranscriptFlush::beforeEachKey) flush();
}

void TranscriptDisplay::close(int, int) {
  if (closed_) return;
  closed_ = true;
  writeRows(screen_->rowsInUse, BlankRowsAtEnd::dropped);
  flush();
  screen_ = &blankScreen;
}

void TranscriptDisplay::finish() { close(1, 1); }

int TranscriptDisplay::textLength(int row) const {
  const auto& characters = screen_->characters[row - 1];
  int length = screen_->columnsInUse[row - 1];
  while (length > 0 && characters[length - 1] == ' ') --length;
  return length;
}

bool TranscriptDisplay::writeRows(int lastRow, BlankRowsAtEnd blankRowsAtEnd) {
  // Room for every row whole, so that the rows go in without a test each.
  if (pendingSize_ + static_cast<std::size_t>(lastRow) * lineRoom > pending_.size()) flush();
  char* const start = pending_.data() + pendingSize_;
  char* line = start;
  // Each row's length is found once: the blank rows at the end are written,
  // then taken back.
  char* afterText = start;
  for (int row = 1; row <= lastRow; ++row) {
    const auto& characters = screen_->characters[row - 1];
    const int length = textLength(row);
    if (!screen_->beyondAscii(row)) {
      for (int column = 0; column < length; ++column) *line++ = glyph(characters[column]);
    } else {
      for (int column = 1; column <= length; ++column)
        line = writeGlyph(line, screen_->character(row, column));
    }
    *line++ = '\n';
    if (length > 0) afterText = line;
  }
  if (blankRowsAtEnd == BlankRowsAtEnd::dropped) line = afterText;
  pendingSize_ = static_cast<std::size_t>(line - pending_.data());
  if (pendingSize_ >= flushSize) flush();
  return afterText != start;
}

void TranscriptDisplay::flush() {
  if (pendingSize_ == 0) return;
  output_.write(std::string_view(pending_.data(), pendingSize_));
  pendingSize_ = 0;
}

}  // namespace placings
