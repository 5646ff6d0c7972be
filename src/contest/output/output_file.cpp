#include "contest/output/output_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "common/posix.h"
#include "contest/output/leftovers.h"
#include "contest/output/output_place.h"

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
  const int fd = createTemporary(slot.data());
  if (fd < 0) return -1;
  temporary = slot.data();
  pendingCount = pendingCount + 1;
  return fd;
}

// Closes the temporary files and removes them.
void discard(std::vector<TemporaryFile>& files) {
  for (TemporaryFile& file : files) {
    if (file.fd >= 0) close(file.fd);
    file.fd = -1;
  }
  removePending();
}

// A report that replaces a file keeps that file's permissions; a new one is
// as readable as any file the user makes.
mode_t modeFor(const std::string& path, mode_t mask) {
  struct stat status {};
  if (stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode)) return status.st_mode & 0777;
  return 0666 & ~mask;
}

// A folder of a report's name would fail its rename alone, after others
// were made: it fails them all before any is made.
int folderInThePlace(const std::string& path) {
  struct stat status {};
  return lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) ? EISDIR : 0;
}

// Puts the folder's entries on the disk, so that the renames in it last;
// a file system that cannot sync a folder (EINVAL) has nothing to put.
int syncFolder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int error = fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
  close(fd);
  return error;
}

// Renames every temporary file into place, then puts each folder that got
// one on the disk; the first failure.
std::string renameAll(std::vector<TemporaryFile>& files) {
  std::string failed;
  {
    SignalsHeld held;
    for (const TemporaryFile& file : files) {
      if (rename(file.temporary.c_str(), file.path.c_str()) == 0) continue;
      const int error = errno;
      unlink(file.temporary.c_str());
      if (failed.empty()) failed = failure(file.path, error);
    }
    pendingCount = 0;
  }
  for (TemporaryFile& file : files) {
    close(file.fd);
    file.fd = -1;
  }
  std::vector<std::string> folders;
  for (const TemporaryFile& file : files) {
    const std::string folder = folderOf(file.path);
    if (std::find(folders.begin(), folders.end(), folder) != folders.end()) continue;
    folders.push_back(folder);
    if (const int error = syncFolder(folder); error != 0 && failed.empty()) failed = failure(folder, error);
  }
  return failed;
}

}  // namespace

AtomicFiles::~AtomicFiles() {
  if (!finished_) discard(files_);
}

void AtomicFiles::fail(const std::string& path, int error) {
  if (failed_.empty()) failed_ = failure(path, error);
  discard(files_);
}

// The file begun last put on the disk; a folder in the place of its name
// fails it.
void AtomicFiles::complete() {
  if (!failed_.empty() || files_.empty()) return;
  const TemporaryFile& file = files_.back();
  int error = fsync(file.fd) != 0 ? errno : 0;
  if (error == 0) error = folderInThePlace(file.path);
  if (error != 0) fail(file.path, error);
}

void AtomicFiles::begin(const std::string& path) {
  complete();
  if (!failed_.empty()) return;
  // mkstemp makes the file private; a report is as readable as any file.
  const mode_t mask = umask(0);
  umask(mask);
  removeLeftovers(path);
  TemporaryFile file{path, {}, -1};
  file.fd = createPending(path, file.temporary);
  if (file.fd < 0 || fchmod(file.fd, modeFor(path, mask)) != 0) {
    const int error = errno;
    if (file.fd >= 0) close(file.fd);
    fail(path, error);
    return;
  }
  files_.push_back(std::move(file));
}

void AtomicFiles::append(std::string_view bytes) {
  if (!failed_.empty() || files_.empty()) return;
  if (writeAll(files_.back().fd, bytes) != bytes.size()) fail(files_.back().path, errno);
}

std::string AtomicFiles::finish() {
  complete();
  finished_ = true;
  if (!failed_.empty()) return failed_;
  return renameAll(files_);
}

std::string writeFilesAtomically(const std::vector<OutputFile>& files) {
  AtomicFiles written;
  for (const OutputFile& file : files) {
    written.begin(file.path);
    written.append(file.contents);
  }
  return written.finish();
}

std::string appendToFile(const std::string& path, std::string_view header, std::string_view rows) {
  const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0) return failure(path, errno);
  struct stat status {};
  int error = fstat(fd, &status) == 0 ? 0 : errno;
  const bool isNew = error == 0 && status.st_size == 0;
  if (error == 0 && isNew && writeAll(fd, header) != header.size()) error = errno;
  if (error == 0 && (writeAll(fd, rows) != rows.size() || fsync(fd) != 0)) error = errno;
  if (close(fd) != 0 && error == 0) error = errno;
  if (error != 0) return failure(path, error);
  if (!isNew) return {};
  const std::string folder = folderOf(path);
  if (const int folderError = syncFolder(folder); folderError != 0) return failure(folder, folderError);
  return {};
}

std::string writeToStandardOutput(std::string_view text) {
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
