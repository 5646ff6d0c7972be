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

bool writeAll(int fd, std::string_view contents) {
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

}  // namespace

AtomicFiles::AtomicFiles() {
  // mkstemp makes the file private; a report is as readable as any file.
  mask_ = umask(0);
  umask(mask_);
}

AtomicFiles::~AtomicFiles() {
  for (const Temporary& file : files_) {
    if (file.fd >= 0) ::close(file.fd);
  }
  if (!committed_) removePending();
}

void AtomicFiles::fail(const std::string& path, int error) {
  if (failure_.empty()) failure_ = failure(path, error);
  for (Temporary& file : files_) {
    if (file.fd >= 0) ::close(file.fd);
    file.fd = -1;
  }
  removePending();
}

void AtomicFiles::open(const std::string& path) {
  if (!failure_.empty()) return;
  startWriteback();
  Temporary file{path, {}, -1};
  file.fd = createPending(path, file.temporary);
  if (file.fd < 0) return fail(path, errno);
  files_.push_back(std::move(file));
  if (fchmod(files_.back().fd, 0666 & ~mask_) != 0) fail(path, errno);
}

void AtomicFiles::write(std::string_view piece) {
  if (!failure_.empty() || files_.empty()) return;
  if (!writeAll(files_.back().fd, piece)) fail(files_.back().path, errno);
}

// The disk starts on each file while the next is written, so that the waits
// of commit() overlap; only a hint, whose failure the wait then meets.
void AtomicFiles::startWriteback() {
#ifdef SYNC_FILE_RANGE_WRITE
  if (!files_.empty() && files_.back().fd >= 0)
    (void)sync_file_range(files_.back().fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
}

std::string AtomicFiles::commit() {
  if (!failure_.empty()) return failure_;
  startWriteback();
  // Each file is on the disk before any is renamed: a crash of the system
  // then leaves every report either as it was or whole, never a name given
  // to a file whose data was still to be written. This costs some
  // milliseconds a run (see the README), which that guarantee is worth.
  for (const Temporary& file : files_) {
    if (fsync(file.fd) != 0) {
      fail(file.path, errno);
      return failure_;
    }
  }
  // Closed all, the first failure reported.
  const Temporary* failed = nullptr;
  int error = 0;
  for (Temporary& file : files_) {
    if (::close(file.fd) != 0 && failed == nullptr) {
      failed = &file;
      error = errno;
    }
    file.fd = -1;
  }
  if (failed != nullptr) {
    fail(failed->path, error);
    return failure_;
  }
  SignalsHeld held;
  committed_ = true;
  for (std::size_t i = 0; i < files_.size(); ++i) {
    if (rename(files_[i].temporary.c_str(), files_[i].path.c_str()) != 0) {
      const int renameError = errno;
      for (std::size_t j = i; j < files_.size(); ++j) unlink(files_[j].temporary.c_str());
      pendingCount = 0;
      return failure(files_[i].path, renameError);
    }
  }
  pendingCount = 0;
  return {};
}

std::string writeFilesAtomically(const std::vector<OutputFile>& files) {
  AtomicFiles output;
  for (const OutputFile& file : files) {
    output.open(file.path);
    output.write(file.contents);
  }
  return output.commit();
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
