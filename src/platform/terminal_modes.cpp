#include "platform/terminal_modes.h"

#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>

namespace placings::terminal_modes {

namespace {

// Written before the signal handlers can look at them, read-only after.
struct termios savedModes {};
struct termios rawModes {};
int keyboardFd = -1;
std::atomic<int> displayFd{-1};
std::atomic<bool> rawModeActive{false};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "signal handlers read these");

// ESC 7 / ESC 8 keep the cursor where it stands across ESC [ r, which resets
// the scrolling area to the whole screen and homes the cursor.
constexpr char restoreBytes[] =
    "\x1b"
    "7\x1b[r\x1b"
    "8\x1b[m\x1b[?25h";

void setModes(const struct termios& modes, int when) {
  while (tcsetattr(keyboardFd, when, &modes) != 0 && errno == EINTR) {
  }
}

}  // namespace

bool enterRawMode(int fd) {
  struct termios modes {};
  if (!isatty(fd) || tcgetattr(fd, &modes) != 0) return false;
  savedModes = modes;
  keyboardFd = fd;
  modes.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  modes.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  modes.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  modes.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  modes.c_cflag |= CS8;
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  rawModes = modes;
  // Not TCSAFLUSH: keys typed before the program was ready still count.
  setModes(rawModes, TCSADRAIN);
  rawModeActive = true;
  return true;
}

void resumeRawMode() {
  if (keyboardFd < 0) return;
  setModes(rawModes, TCSADRAIN);
  rawModeActive = true;
}

void leaveRawMode() {
  if (!rawModeActive.exchange(false)) return;
  setModes(savedModes, TCSADRAIN);
}

unsigned char savedEraseCharacter() {
  if (keyboardFd < 0 || savedModes.c_cc[VERASE] == _POSIX_VDISABLE) return 127;
  return savedModes.c_cc[VERASE];
}

void setDisplayTerminal(int fd) { displayFd = fd; }

void restoreTerminal() {
  const int savedErrno = errno;
  if (rawModeActive.exchange(false)) tcsetattr(keyboardFd, TCSANOW, &savedModes);
  const int fd = displayFd.load();
  if (fd >= 0) {
    const char* bytes = restoreBytes;
    std::size_t left = sizeof restoreBytes - 1;
    while (left > 0) {
      const ssize_t written = write(fd, bytes, left);
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) break;
      bytes += written;
      left -= static_cast<std::size_t>(written);
    }
  }
  errno = savedErrno;
}

}  // namespace placings::terminal_modes
