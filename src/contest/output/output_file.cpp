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

// A file being written: its final path, its temporary one and its
// descriptor, -1 once closed. The descriptor stays open, and so the file
// locked, until it is renamed (leftovers.h).
struct Temporary {
  std::string path;
  std::string temporary;
  int fd = -1;
};

// Closes the temporary files and removes them.
void discard(std::vector<Temporary>& files) {
  for (Temporary& file : files) {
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

// Creates the temporary file of each path, in turn, after removing those
// that killed runs left beside it; the first that cannot be created is the
// failure, and none after it is created.
std::string createTemporaries(const std::vector<OutputFile>& files, std::vector<Temporary>& temporaries) {
  // mkstemp makes the file private; a report is as readable as any file.
  const mode_t mask = umask(0);
  umask(mask);
  for (const OutputFile& file : files) {
    removeLeftovers(file.path);
    Temporary temporary{file.path, {}, -1};
    temporary.fd = createPending(file.path, temporary.temporary);
    if (temporary.fd < 0 || fchmod(temporary.fd, modeFor(file.path, mask)) != 0) {
      const std::string failed = failure(file.path, errno);
      if (temporary.fd >= 0) close(temporary.fd);
      return failed;
    }
    temporaries.push_back(std::move(temporary));
  }
  return {};
}

// Writes the contents and puts them on the disk; the errno of the first
// failure, 0 when none.
int writeAndSync(const Temporary& file, const std::string& contents) {
  if (writeAll(file.fd, contents) != contents.size()) return errno;
  return fsync(file.fd) != 0 ? errno : 0;
}

// A folder of a report's name would fail its rename alone, after others
// were made: it fails them all before any is made.
int folderInThePlace(const std::string& path) {
  struct stat status {};
  return lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) ? EISDIR : 0;
}

// The folder that holds the path, as a path to open.
std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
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
std::string renameAll(std::vector<Temporary>& files) {
  std::string failed;
  {
    SignalsHeld held;
    for (const Temporary& file : files) {
      if (rename(file.temporary.c_str(), file.path.c_str()) == 0) continue;
      const int error = errno;
      unlink(file.temporary.c_str());
      if (failed.empty()) failed = failure(file.path, error);
    }
    pendingCount = 0;
  }
  for (Temporary& file : files) {
    close(file.fd);
    file.fd = -1;
  }
  std::vector<std::string> folders;
  for (const Temporary& file : files) {
    const std::string folder = folderOf(file.path);
    if (std::find(folders.begin(), folders.end(), folder) != folders.end()) continue;
    folders.push_back(folder);
    if (const int error = syncFolder(folder); error != 0 && failed.empty()) failed = failure(folder, error);
  }
  return failed;
}

}  // namespace

std::string writeFilesAtomically(const std::vector<OutputFile>& files) {
  std::vector<Temporary> temporaries;
  // Memory that runs out on the way (a message, a path) leaves no file.
  try {
    if (std::string failed = createTemporaries(files, temporaries); !failed.empty()) {
      discard(temporaries);
      return failed;
    }
    for (std::size_t number = 0; number < files.size(); ++number) {
      int error = writeAndSync(temporaries[number], files[number].contents);
      if (error == 0) error = folderInThePlace(files[number].path);
      if (error != 0) {
        discard(temporaries);
        return failure(files[number].path, error);
      }
    }
    return renameAll(temporaries);
  } catch (const std::bad_alloc&) {
    discard(temporaries);
    throw;
  }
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
