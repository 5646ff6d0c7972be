#include "contest/output_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace placings::contest {

namespace {

// The temporary files that exist at this moment, for the signal handler:
// fixed buffers, since a handler may neither allocate nor take a lock.
constexpr std::size_t maxPending = 16;
constexpr std::size_t maxPath = 4096;
std::array<std::array<char, maxPath>, maxPending> pendingPaths;
volatile sig_atomic_t pendingCount = 0;

void removePendingAndReraise(int signalNumber) {
  for (sig_atomic_t i = 0; i < pendingCount; ++i) unlink(pendingPaths[static_cast<std::size_t>(i)].data());
  signal(signalNumber, SIG_DFL);
  raise(signalNumber);
}

// Blocks the cleanup signals while the list of pending files changes.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t all;
    sigemptyset(&all);
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) sigaddset(&all, s);
    sigprocmask(SIG_BLOCK, &all, &previous_);
  }
  ~SignalsHeld() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t previous_;
};

std::string failure(const std::string& path, int error) { return path + ": " + std::strerror(error); }

bool writeAll(int fd, const std::string& contents) {
  std::size_t done = 0;
  while (done < contents.size()) {
    const ssize_t wrote = write(fd, contents.data() + done, contents.size() - done);
    if (wrote < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(wrote);
  }
  return true;
}

void removePending() {
  SignalsHeld held;
  for (sig_atomic_t i = 0; i < pendingCount; ++i) unlink(pendingPaths[static_cast<std::size_t>(i)].data());
  pendingCount = 0;
}

// Creates a new temporary file beside path and lists it; -1 on failure.
int createPending(const std::string& path, std::string& temporary) {
  temporary = path + ".tmp-XXXXXX";
  if (temporary.size() >= maxPath || pendingCount >= static_cast<sig_atomic_t>(maxPending)) {
    errno = ENAMETOOLONG;
    return -1;
  }
  SignalsHeld held;
  std::array<char, maxPath>& slot = pendingPaths[static_cast<std::size_t>(pendingCount)];
  std::memcpy(slot.data(), temporary.c_str(), temporary.size() + 1);
  const int fd = mkstemp(slot.data());
  if (fd < 0) return -1;
  temporary = slot.data();
  pendingCount = pendingCount + 1;
  return fd;
}

// The temporary files being written, closed however the writing ends.
class Temporaries {
 public:
  ~Temporaries() {
    for (int fd : fds_) ::close(fd);
  }
  void add(int fd, std::string path) {
    fds_.push_back(fd);
    paths_.push_back(std::move(path));
  }
  int fd(std::size_t i) const { return fds_[i]; }
  const std::string& path(std::size_t i) const { return paths_[i]; }
  // Closes them all: the first that fails, with errno's value, or npos.
  std::size_t close() {
    std::size_t failed = std::string::npos;
    int error = 0;
    for (std::size_t i = 0; i < fds_.size(); ++i) {
      if (::close(fds_[i]) != 0 && failed == std::string::npos) {
        failed = i;
        error = errno;
      }
    }
    fds_.clear();
    errno = error;
    return failed;
  }

 private:
  std::vector<int> fds_;
  std::vector<std::string> paths_;
};

}  // namespace

std::string writeFilesAtomically(const std::vector<OutputFile>& files) {
  Temporaries temporaries;
  // mkstemp makes the file private; a report is as readable as any file.
  const mode_t mask = umask(0);
  umask(mask);
  for (const OutputFile& file : files) {
    std::string temporary;
    const int fd = createPending(file.path, temporary);
    if (fd < 0) {
      const int error = errno;
      removePending();
      return failure(file.path, error);
    }
    temporaries.add(fd, std::move(temporary));
    if (fchmod(fd, 0666 & ~mask) != 0 || !writeAll(fd, file.contents)) {
      const int error = errno;
      removePending();
      return failure(file.path, error);
    }
#ifdef SYNC_FILE_RANGE_WRITE
    // The disk starts on each file while the next is written, so that the
    // waits below overlap; only a hint, whose failure the wait then meets.
    (void)sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
  }
  // Each file is on the disk before any is renamed: a crash of the system
  // then leaves every report either as it was or whole, never a name given
  // to a file whose data was still to be written. This costs some
  // milliseconds a run (see the README), which that guarantee is worth.
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (fsync(temporaries.fd(i)) != 0) {
      const int error = errno;
      removePending();
      return failure(files[i].path, error);
    }
  }
  if (const std::size_t failed = temporaries.close(); failed != std::string::npos) {
    const int error = errno;
    removePending();
    return failure(files[failed].path, error);
  }
  SignalsHeld held;
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (rename(temporaries.path(i).c_str(), files[i].path.c_str()) != 0) {
      const int error = errno;
      for (std::size_t j = i; j < files.size(); ++j) unlink(temporaries.path(j).c_str());
      pendingCount = 0;
      return failure(files[i].path, error);
    }
  }
  pendingCount = 0;
  return {};
}

std::string writeToStandardOutput(const std::string& text) {
  if (!writeAll(STDOUT_FILENO, text)) return failure("standard output", errno);
  return {};
}

void installOutputCleanup() {
  struct sigaction action {};
  action.sa_handler = removePendingAndReraise;
  sigemptyset(&action.sa_mask);
  for (int s : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
    // A signal that the caller chose to ignore stays ignored.
    struct sigaction previous {};
    sigaction(s, nullptr, &previous);
    if (previous.sa_handler != SIG_IGN) sigaction(s, &action, nullptr);
  }
}

}  // namespace placings::contest
