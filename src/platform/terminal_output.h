// Standard output as the display, the bell and the transcript write to it:
// every write goes out whole, one writer at a time.
#pragma once

#include <mutex>
#include <optional>
#include <string_view>

namespace placings {

class TerminalOutput {
 public:
  explicit TerminalOutput(int fd) : fd_(fd) {}
  int fd() const { return fd_; }
  // Writes all the bytes, unless the terminal has gone (they are dropped).
  void write(std::string_view bytes);
  // While held, nothing is written: for suspending between two frames.
  std::unique_lock<std::mutex> hold() { return std::unique_lock(mutex_); }

 private:
  int fd_;
  std::mutex mutex_;
};

struct TerminalSize {
  int rows = 0;
  int columns = 0;
};

// The size of the terminal on fd; nothing when fd is not a terminal.
std::optional<TerminalSize> terminalSize(int fd);

// The byte that shows a cell's character: bytes outside the printable range
// would act on the terminal (or garble a transcript) instead of being shown;
// the system's own texts never hold them.
inline char glyph(unsigned char character) {
  return character >= 32 && character <= 126 ? static_cast<char>(character) : '?';
}

}  // namespace placings
