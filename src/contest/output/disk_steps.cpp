/*
 * Thin wrappers over POSIX calls that hand a failure back as an errno value or -1, which failure
 * can put into words.
 */
#include "contest/output/disk_steps.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace placings::contest {

std::string failure(const std::string& path, int error) { return path + ": " + std::strerror(error); }

mode_t reportMode(const std::string& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode)) return status.st_mode & 0777;
  // The mask can be read only by setting it, so it is put back at once; 022 gives 0644.
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

int syncFolder(int folder) { return fsync(folder) == 0 || errno == EINVAL ? 0 : errno; }

int syncFolder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int error = syncFolder(fd);
  close(fd);
  return error;
}

int takeLock(int fd, int operation) {
  int locked = 0;
  // Under LOCK_NB a lock held elsewhere ends the loop with EWOULDBLOCK.
  while ((locked = flock(fd, operation)) != 0 && errno == EINTR) {
  }
  return locked;
}

}  // namespace placings::contest
