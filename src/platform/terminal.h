// The platform on a POSIX terminal: the display drawn with escape sequences,
// the keyboard decoded from the bytes the terminal sends, the bell as the
// speaker, and the system clock.
#pragma once

#include <memory>

#include "platform/platform.h"

namespace placings {

class TerminalPlatform {
 public:
  virtual ~TerminalPlatform() = default;
  virtual Platform platform() = 0;
};

// Takes over the terminal of standard input and output (raw mode, signal
// handlers, the keyboard watch). Returns null after writing a one-line
// message to standard error when the terminal is too small to use. The
// terminal is restored when the object is destroyed, and on every ending
// signal.
std::unique_ptr<TerminalPlatform> openTerminalPlatform();

}  // namespace placings
