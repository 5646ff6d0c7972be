#include "contest/output/output_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <future>
#include <string>
#include <vector>

#include "common/posix.h"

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

AtomicFiles::AtomicFiles(const std::vector<std::string>& paths) {
  // mkstemp makes the file private; a report is as readable as any file.
  mask_ = umask(0);
  umask(mask_);
  for (const std::string& path : paths) {
    Temporary file{path, {}, -1, 0, 0};
    file.fd = createPending(path, file.temporary);
    if (file.fd < 0 || fchmod(file.fd, 0666 & ~mask_) != 0) {
      failure_ = failure(path, errno);
      if (file.fd >= 0) ::close(file.fd);
      break;
    }
    files_.push_back(std::move(file));
  }
  if (!failure_.empty()) removeTemporaries();
}

AtomicFiles::~AtomicFiles() {
  for (const Temporary& file : files_) {
    if (file.fd >= 0) ::close(file.fd);
  }
  if (!committed_) removePending();
}

void AtomicFiles::removeTemporaries() {
  for (Temporary& file : files_) {
    if (file.fd >= 0) ::close(file.fd);
    file.fd = -1;
  }
  removePending();
}

void AtomicFiles::write(std::size_t number, std::string_view piece) {
  if (number >= files_.size()) return;
  Temporary& file = files_[number];
  if (file.error != 0 || file.fd < 0) return;
  if (writeAll(file.fd, piece) != piece.size()) {
    file.error = errno;
    return;
  }
  // The disk starts on each piece while the next is built, so that the wait
  // of flush() is short; only a hint, whose failure the wait then meets.
#ifdef SYNC_FILE_RANGE_WRITE
  (void)sync_file_range(file.fd, file.written, static_cast<off_t>(piece.size()), SYNC_FILE_RANGE_WRITE);
#endif
  file.written += static_cast<off_t>(piece.size());
}

void AtomicFiles::flush(std::size_t number) {
  if (number >= files_.size()) return;
  Temporary& file = files_[number];
  if (file.fd < 0) return;
  // Each file is on the disk before any is renamed: a crash of the system
  // then leaves every report either as it was or whole, never a name given
  // to a file whose data was still to be written. This costs some
  // milliseconds a run (see the README), which that guarantee is worth.
  if (file.error == 0 && fsync(file.fd) != 0) file.error = errno;
  if (::close(file.fd) != 0 && file.error == 0) file.error = errno;
  file.fd = -1;
}

std::string AtomicFiles::commit() {
  if (!failure_.empty()) return failure_;
  for (std::size_t number = 0; number < files_.size(); ++number) flush(number);
  for (const Temporary& file : files_) {
    // A folder of a report's name would fail its rename alone, after others
    // were made: it fails them all before any is made.
    struct stat status {};
    const int error = file.error != 0
                          ? file.error
                          : (lstat(file.path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) ? EISDIR : 0);
    if (error != 0) {
      removeTemporaries();
      return failure(file.path, error);
    }
  }
  SignalsHeld held;
  committed_ = true;
  // Renaming over an old report frees its blocks, a wait of a few
  // milliseconds for a large one: the renames are made side by side.
  std::vector<int> errors(files_.size(), 0);
  const auto rename = [&](std::size_t number) {
    if (::rename(files_[number].temporary.c_str(), files_[number].path.c_str()) != 0) errors[number] = errno;
  };
  // Where no thread can be had, a rename is made in turn when it is waited for.
  std::vector<std::future<void>> renaming;
  for (std::size_t number = 1; number < files_.size(); ++number)
    renaming.push_back(std::async(std::launch::async | std::launch::deferred, rename, number));
  if (!files_.empty()) rename(0);
  for (std::future<void>& renamed : renaming) renamed.get();
  pendingCount = 0;
  std::string failed;
  for (std::size_t number = 0; number < files_.size(); ++number) {
    if (errors[number] == 0) continue;
    unlink(files_[number].temporary.c_str());
    if (failed.empty()) failed = failure(files_[number].path, errors[number]);
  }
  return failed;
}

std::string writeFilesAtomically(const std::vector<OutputFile>& files) {
  std::vector<std::string> paths;
  for (const OutputFile& file : files) paths.push_back(file.path);
  AtomicFiles output(paths);
  for (std::size_t number = 0; number < files.size(); ++number) output.write(number, files[number].contents);
  return output.commit();
}

std::string writeToStandardOutput(const std::string& text) {
  if (writeAll(STDOUT_FILENO, text) != text.size()) return failure("standard output", errno);
  return {};
}

void installOutputCleanup() {
  struct sigaction action {};
  action.sa_handler = removePendingAndReraise;
  sigemptyset(&action.sa_mask);
  for (int s : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
    struct sigaction previous {};
    installUnlessIgnored(s, action, previous);
  }
}

}  // namespace placings::contest
