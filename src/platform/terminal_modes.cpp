#include "platform/terminal_modes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "common/posix.h"
#include "platform/control_sequences.h"

namespace placings::terminal_modes {

namespace {

// One terminal whose modes the program changed.
struct Changed {
  int fd = -1;
  struct termios saved {};
  struct termios changed {};
};

// The keyboard's terminal first, then the display's when it is another
// device.
//
// What makes these plain globals safe: enterRawMode() alone writes them, on
// the flow's thread, before it sets rawModeActive and before the keyboard
// watch thread starts. A crash handler reads them only once it has seen
// rawModeActive set, and that atomic orders the writes before what it reads;
// the watch thread (suspend, continue) reads them after its start, which
// orders them too. They are written again only by another enterRawMode(),
// once the watch has been joined and leaveRawMode() has cleared the flag.
std::array<Changed, 2> terminals{};
std::size_t terminalCount = 0;
unsigned char eraseCharacter = control::del;
std::atomic<int> displayFd{-1};
std::atomic<bool> rawModeActive{false};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "signal handlers read these");

constexpr tcflag_t rawInputOff = IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON;
constexpr tcflag_t rawLocalOff = ECHO | ECHONL | ICANON | ISIG | IEXTEN;
constexpr tcflag_t garblingOutput = OCRNL | ONOCR | ONLRET | OLCUC;

void setModes(int fd, const struct termios& modes) {
  while (tcsetattr(fd, TCSANOW, &modes) != 0 && errno == EINTR) {
  }
}

// A terminal whose modes the program leaves as they are is never set: not
// even to the same modes, which a background process could not do.
bool differs(const Changed& terminal) {
  const struct termios& a = terminal.saved;
  const struct termios& b = terminal.changed;
  return a.c_iflag != b.c_iflag || a.c_oflag != b.c_oflag || a.c_lflag != b.c_lflag ||
         std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) != 0;
}

bool sameDevice(int a, int b) {
  struct stat first {};
  struct stat second {};
  return fstat(a, &first) == 0 && fstat(b, &second) == 0 && first.st_rdev == second.st_rdev;
}

Changed* keep(int fd) {
  struct termios modes {};
  if (fd < 0 || !isatty(fd) || tcgetattr(fd, &modes) != 0) return nullptr;
  for (std::size_t k = 0; k < terminalCount; ++k) {
    if (sameDevice(terminals[k].fd, fd)) return &terminals[k];
  }
  terminals[terminalCount] = Changed{fd, modes, modes};
  return &terminals[terminalCount++];
}

// Writes without ever waiting: a descriptor shared with the shell is made
// non-blocking for this one write only.
void writeAtOnce(int fd, const char* bytes, std::size_t left) {
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0) return;
  if (!(flags & O_NONBLOCK)) fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  writeAll(fd, {bytes, left});
  if (!(flags & O_NONBLOCK)) fcntl(fd, F_SETFL, flags);
}

}  // namespace

bool enterRawMode(int keyboardFd, int displayFd) {
  terminalCount = 0;
  Changed* keyboard = keep(keyboardFd);
  if (keyboard) {
    struct termios& modes = keyboard->changed;
    modes.c_iflag &= ~rawInputOff;
    modes.c_lflag &= ~rawLocalOff;
    modes.c_cc[VMIN] = 1;
    modes.c_cc[VTIME] = 0;
    eraseCharacter =
        keyboard->saved.c_cc[VERASE] == _POSIX_VDISABLE ? control::del : keyboard->saved.c_cc[VERASE];
  }
  if (Changed* display = keep(displayFd)) display->changed.c_oflag &= ~garblingOutput;
  // Not TCSAFLUSH: keys typed before the program was ready still count.
  resumeRawMode();
  return keyboard != nullptr;
}

void resumeRawMode() {
  bool changing = false;
  for (std::size_t k = 0; k < terminalCount; ++k) changing = changing || differs(terminals[k]);
  // Set before the modes change: a crash signal that lands between two
  // changes still puts the saved modes back.
  rawModeActive = changing;
  for (std::size_t k = 0; k < terminalCount; ++k) {
    if (differs(terminals[k])) setModes(terminals[k].fd, terminals[k].changed);
  }
}

void leaveRawMode() {
  if (!rawModeActive.exchange(false)) return;
  for (std::size_t k = 0; k < terminalCount; ++k) {
    if (differs(terminals[k])) setModes(terminals[k].fd, terminals[k].saved);
  }
}

unsigned char savedEraseCharacter() { return eraseCharacter; }

void setDisplayTerminal(int fd) { displayFd = fd; }

void restoreTerminal() {
  const int savedErrno = errno;
  if (rawModeActive.exchange(false)) {
    for (std::size_t k = 0; k < terminalCount; ++k) {
      if (differs(terminals[k])) tcsetattr(terminals[k].fd, TCSANOW, &terminals[k].saved);
    }
  }
  if (const int fd = displayFd.load(); fd >= 0)
    writeAtOnce(fd, control::handBack.data(), control::handBack.size());
  errno = savedErrno;
}

}  // namespace placings::terminal_modes
