#include "contest/output/leftovers.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "contest/output/disk_steps.h"
#include "contest/output/set_mark.h"

namespace placings::contest {

namespace {

constexpr std::string_view temporaryPrefix = ".placings-contest-";
constexpr std::size_t uniqueLength = 6;

bool isLetterOrDigit(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool isTemporaryName(std::string_view entry) {
  if (entry.size() != temporaryPrefix.size() + uniqueLength) return false;
  if (entry.substr(0, temporaryPrefix.size()) != temporaryPrefix) return false;
  for (char c : entry.substr(temporaryPrefix.size()))
    if (!isLetterOrDigit(c)) return false;
  return true;
}

// Removes one leftover if no run holds its lock, and if the name still
// stands for what was locked; a folder only if folders may go.
void removeIfUnheld(int folder, const char* name, bool folders) {
  const int fd = openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  struct stat opened {};
  struct stat named {};
  if (fstat(fd, &opened) == 0 && (S_ISREG(opened.st_mode) || (folders && S_ISDIR(opened.st_mode))) &&
      takeLock(fd, LOCK_EX | LOCK_NB) == 0 && fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
      named.st_dev == opened.st_dev && named.st_ino == opened.st_ino) {
    if (S_ISREG(opened.st_mode)) {
      unlinkat(folder, name, 0);
    } else {
      removeSetFolder(folder, name);
    }
  }
  close(fd);
}

// Locks what fd names, and tells whether it still has a name: a run
// removing leftovers may lock a new one before its maker does, and then
// remove it.
bool lockedWithAName(int fd) {
  // A file system without locks leaves it unlocked, and then no run can
  // lock it to remove it either.
  takeLock(fd, LOCK_EX);
  struct stat status {};
  return fstat(fd, &status) != 0 || status.st_nlink > 0;
}

void resetUnique(char* temporary) {
  const std::size_t length = std::string_view(temporary).size();
  for (std::size_t at = length - uniqueLength; at < length; ++at) temporary[at] = 'X';
}

void removeLeftoversIn(const std::string& folder, bool lockHeld) {
  DIR* listing = opendir(folder.c_str());
  if (listing == nullptr) return;
  // The listing's descriptor is an open of its own: its lock, if taken,
  // goes with it.
  const bool folders = lockHeld || takeLock(dirfd(listing), LOCK_EX | LOCK_NB) == 0;
  while (const dirent* entry = readdir(listing)) {
    if (isTemporaryName(entry->d_name)) removeIfUnheld(dirfd(listing), entry->d_name, folders);
  }
  closedir(listing);
}

}  // namespace

std::string temporaryTemplate(const std::string& folder) {
  return folder + "/" + std::string(temporaryPrefix) + std::string(uniqueLength, 'X');
}

int createTemporary(char* temporary) {
  for (;;) {
    const int fd = mkostemp(temporary, O_CLOEXEC);
    if (fd < 0) return -1;
    if (lockedWithAName(fd)) return fd;
    close(fd);
    resetUnique(temporary);
  }
}

int createTemporaryFolder(char* temporary) {
  for (;;) {
    if (mkdtemp(temporary) == nullptr) return -1;
    const int fd = open(temporary, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
      const int error = errno;
      rmdir(temporary);
      errno = error;
      return -1;
    }
    if (lockedWithAName(fd)) return fd;
    close(fd);
    resetUnique(temporary);
  }
}

void removeLeftovers(const std::string& folder) { removeLeftoversIn(folder, false); }

void removeLeftoversUnderLock(const std::string& folder) { removeLeftoversIn(folder, true); }

}  // namespace placings::contest
