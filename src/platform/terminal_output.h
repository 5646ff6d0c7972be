// Standard output, or the terminal drawn on, as the display, the bell and
// the transcript write to it: every write goes out whole, one writer at a
// time, unless the program is ending and the reader has stopped taking
// bytes.
#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "common/text.h"
#include "platform/platform.h"

namespace placings {

// How far the program has gone towards its end, as the writers see it. A
// writer waiting for its reader gives up (drops what it has not sent) once
// the end has gone as far as it lets it, and the reader still takes nothing
// for a moment.
enum class Ending : int {
  none = 0,
  breakKey = 1,      // Ctrl+Break was read: the terminal need not be waited for
  endingSignal = 2,  // SIGTERM and the like: nothing is waited for
};

namespace ending {
// Creates what reach() needs; once, before the signal handlers.
void prepare();
// Async-signal-safe. Only ever goes further.
void reach(Ending level);
Ending level();
// Readable once the end has gone at least as far as level.
int readableFrom(Ending level);
}  // namespace ending

class TerminalOutput {
 public:
  // giveUpFrom: how far the end must go before a wait for the reader is cut
  // short. The terminal is not worth waiting for after a Ctrl+Break; a
  // transcript is, until a signal asks for the end.
  explicit TerminalOutput(int fd, Ending giveUpFrom = Ending::endingSignal)
      : fd_(fd), giveUpFrom_(giveUpFrom) {}
  int fd() const { return fd_; }
  // Writes all the bytes. After a failure (the reader gone, a full disk, a
  // hung-up terminal) or once given up, every write is dropped.
  void write(std::string_view bytes);
  // Called once, on the writing thread, at the first failure (with its
  // errno) or when the writer gives up (with 0).
  void onStop(std::function<void(int error)> stopped) { stopped_ = std::move(stopped); }
  // The errno of the first failed write; 0 if none failed.
  int failure() const;
  // While held, nothing is written: for suspending between two frames.
  std::unique_lock<std::mutex> hold() { return std::unique_lock(mutex_); }

 private:
  // Waits until fd_ takes bytes again; false once it is not worth waiting.
  bool waitForReader();
  void stop(int error);

  int fd_;
  Ending giveUpFrom_;
  mutable std::mutex mutex_;
  std::function<void(int)> stopped_;
  bool stoppedWriting_ = false;
  int failure_ = 0;
  bool graceStarted_ = false;
  std::chrono::steady_clock::time_point giveUpAt_{};
};

struct TerminalSize {
  int rows = 0;
  int columns = 0;
};

// The size of the terminal on fd; nothing when fd is not a terminal.
std::optional<TerminalSize> terminalSize(int fd);

// A descriptor of its own on what fd is open on, non-blocking, so that a
// write never stops the program and the shell's descriptor keeps its flags:
// for a terminal or a pipe. fd itself when it is something else (a file
// never keeps a writer waiting) or cannot be opened again.
int openOwnWriter(int fd);

// Whether a cell's character is sent to the terminal as it is, in UTF-8:
// the printable ASCII characters, and every character from U+00A0 on that
// is one (no surrogate). The controls would act on the terminal (or garble
// a transcript) instead of being shown; the system's own texts never hold
// them.
inline bool isShownAsIs(char32_t character) {
  if (character < 0x80) return isPrintable(static_cast<unsigned char>(character));
  return character >= 0xA0 && character <= 0x10FFFF && (character < 0xD800 || character > 0xDFFF);
}

// The byte that shows an ASCII character: the character, or '?' for a
// control.
inline char glyph(unsigned char character) {
  return isPrintable(character) ? static_cast<char>(character) : '?';
}

// The bytes that show a cell's character, written at out (room for four):
// the character itself, or '?' for one that is not shown as it is. Returns
// the end of them.
inline char* writeGlyph(char* out, char32_t character) {
  if (character < 0x80) {
    *out = glyph(static_cast<unsigned char>(character));
    return out + 1;
  }
  if (!isShownAsIs(character)) {
    *out = '?';
    return out + 1;
  }
  return writeUtf8(out, character);
}

// The same bytes at the end of out.
inline void appendGlyph(std::string& out, char32_t character) {
  if (character < 0x80) {
    out += glyph(static_cast<unsigned char>(character));
    return;
  }
  char bytes[4];
  out.append(bytes, static_cast<std::size_t>(writeGlyph(bytes, character) - bytes));
}

}  // namespace placings
