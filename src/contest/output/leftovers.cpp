#include "contest/output/leftovers.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>

namespace placings::contest {

namespace {

constexpr std::string_view temporaryMark = ".tmp-";
constexpr std::size_t uniqueLength = 6;

bool isLetterOrDigit(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool isTemporaryOf(std::string_view entry, std::string_view report) {
  if (entry.size() != report.size() + temporaryMark.size() + uniqueLength) return false;
  if (entry.substr(0, report.size()) != report) return false;
  if (entry.substr(report.size(), temporaryMark.size()) != temporaryMark) return false;
  for (char c : entry.substr(report.size() + temporaryMark.size()))
    if (!isLetterOrDigit(c)) return false;
  return true;
}

// Removes one leftover if no run holds its lock, and if the name still
// stands for the file that was locked.
void removeIfUnheld(int folder, const char* name) {
  const int fd = openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  struct stat opened {};
  struct stat named {};
  if (fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
      fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == opened.st_dev &&
      named.st_ino == opened.st_ino) {
    unlinkat(folder, name, 0);
  }
  close(fd);
}

}  // namespace

int createTemporary(char* temporary) {
  const std::size_t length = std::string_view(temporary).size();
  // A run removing leftovers may lock the new file before this run does,
  // and then remove it: a file that has lost its name is made again.
  for (;;) {
    const int fd = mkostemp(temporary, O_CLOEXEC);
    if (fd < 0) return -1;
    // A file system without locks leaves the file unlocked, and then no
    // run can lock it to remove it either.
    while (flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    struct stat status {};
    if (fstat(fd, &status) != 0) {
      const int error = errno;
      close(fd);
      unlink(temporary);
      errno = error;
      return -1;
    }
    if (status.st_nlink > 0) return fd;
    close(fd);
    for (std::size_t at = length - uniqueLength; at < length; ++at) temporary[at] = 'X';
  }
}

void removeLeftovers(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string folderPath = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const std::string_view report =
      slash == std::string::npos ? std::string_view(path) : std::string_view(path).substr(slash + 1);
  DIR* folder = opendir(folderPath.c_str());
  if (folder == nullptr) return;
  while (const dirent* entry = readdir(folder)) {
    if (isTemporaryOf(entry->d_name, report)) removeIfUnheld(dirfd(folder), entry->d_name);
  }
  closedir(folder);
}

}  // namespace placings::contest
