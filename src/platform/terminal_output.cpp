/*
 * Sends bytes whole to a descriptor that may refuse them, waiting in poll() for the reader and
 * cutting that wait short once the program is ending. How far the end has gone lives in
 * process-wide flags, each paired with a pipe whose one byte wakes a writer blocked in poll().
 * ending::prepare() has to come before ending::reach(), or the flags change without waking
 * anybody.
 */
#include "platform/terminal_output.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>

#include "common/posix.h"

namespace placings {

namespace {

// What a reader that has stopped may still take before the writer gives up:
// the last frame after a Ctrl+Break at a slow terminal goes out, a terminal
// that reads nothing holds the end a quarter of a second.
constexpr std::chrono::milliseconds grace{250};

// Indexed by the Ending value; slot 0 gets no pipe and keeps its -1 descriptors.
constexpr std::size_t levels = 3;
std::array<std::atomic<bool>, levels> reached{};
std::array<int, levels> pipeRead{-1, -1, -1};
std::array<int, levels> pipeWrite{-1, -1, -1};
static_assert(std::atomic<bool>::is_always_lock_free, "signal handlers set it");

}  // namespace

namespace ending {

void prepare() {
  for (std::size_t level = 1; level < levels; ++level) {
    int fds[2];
    if (pipeRead[level] >= 0 || pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) continue;
    pipeRead[level] = fds[0];
    pipeWrite[level] = fds[1];
  }
}

void reach(Ending level) {
  const int savedErrno = errno;
  // Going to level 2 marks level 1 as well, so a writer that gives up from breakKey also wakes on
  // an ending signal.
  for (std::size_t at = 1; at <= static_cast<std::size_t>(level) && at < levels; ++at) {
    if (reached[at].exchange(true) || pipeWrite[at] < 0) continue;
    const char byte = 0;
    [[maybe_unused]] const ssize_t ignored = ::write(pipeWrite[at], &byte, 1);
  }
  errno = savedErrno;
}

Ending level() {
  for (std::size_t at = levels - 1; at > 0; --at) {
    if (reached[at]) return static_cast<Ending>(at);
  }
  return Ending::none;
}

int readableFrom(Ending level) { return pipeRead[static_cast<std::size_t>(level)]; }

}  // namespace ending

void TerminalOutput::write(std::string_view bytes) {
  std::lock_guard lock(mutex_);
  while (!bytes.empty() && !stoppedWriting_) {
    bytes.remove_prefix(writeAll(fd_, bytes));
    if (bytes.empty()) break;
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      if (!waitForReader()) stop(0);
    } else {
      stop(errno);
    }
  }
}

bool TerminalOutput::waitForReader() {
  for (;;) {
    const bool ending = ending::level() >= giveUpFrom_;
    int timeout = -1;
    if (ending) {
      const auto now = std::chrono::steady_clock::now();
      // The grace starts once for the whole output, not per write: if it began at 1000 ms, a wait
      // at 1100 gets 150 ms and one at 1250 gives up.
      if (!graceStarted_) {
        graceStarted_ = true;
        giveUpAt_ = now + grace;
      }
      if (now >= giveUpAt_) return false;
      timeout = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(giveUpAt_ - now).count());
    }
    // A level already reached keeps its pipe readable, which would make poll() return at once;
    // poll() skips the -1 put there instead.
    pollfd watched[2] = {{fd_, POLLOUT, 0}, {ending ? -1 : ending::readableFrom(giveUpFrom_), POLLIN, 0}};
    if (poll(watched, 2, timeout) < 0 && errno != EINTR) return false;
    // Writable, or an error the next write reports.
    if (watched[0].revents != 0) return true;
  }
}

void TerminalOutput::stop(int error) {
  stoppedWriting_ = true;
  failure_ = error;
  // What the terminal has not shown yet is dropped with the rest.
  if (error == 0 && isatty(fd_)) tcflush(fd_, TCOFLUSH);
  // Runs with mutex_ held by write(), so the callback must not write to this output.
  if (stopped_) stopped_(error);
}

int TerminalOutput::failure() const {
  std::lock_guard lock(mutex_);
  return failure_;
}

std::optional<TerminalSize> terminalSize(int fd) {
  winsize size{};
  if (ioctl(fd, TIOCGWINSZ, &size) != 0) return std::nullopt;
  return TerminalSize{size.ws_row, size.ws_col};
}

int openOwnWriter(int fd) {
  struct stat status {};
  if (fstat(fd, &status) != 0) return fd;
  const bool terminal = S_ISCHR(status.st_mode) && isatty(fd);
  if (!terminal && !S_ISFIFO(status.st_mode)) return fd;
  char path[32];
  // Opening by this path gives a new open file description, so O_NONBLOCK stays off the original,
  // which a dup() would share.
  std::snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
  const int own = open(path, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  return own >= 0 ? own : fd;
}

}  // namespace placings
