/*
 * Takes an exclusive flock on a file beside each guarded path and keeps its descriptor open in
 * fds_, since closing it gives the lock up.
 */
#include "contest/output/file_locks.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "contest/model/messages.h"
#include "contest/output/disk_steps.h"

namespace placings::contest {

FileLocks::~FileLocks() {
  for (int fd : fds_) close(fd);
}

std::string FileLocks::take(const std::string& path) {
  const std::string lockPath = path + ".lock";
  // O_NOFOLLOW refuses a symbolic link at the lock's name.
  const int fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0) return failure(lockPath, errno);
  if (takeLock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first, as close may change errno.
    const int error = errno;
    close(fd);
    if (error == EWOULDBLOCK)
      return fill(tr("{0} is held by another session (placings-contest enter or reconcile); try again once "
                     "it has ended"),
                  {path});
    return failure(lockPath, error);
  }
  fds_.push_back(fd);
  return {};
}

}  // namespace placings::contest
