#include "contest/output/report_set.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "common/posix.h"
#include "contest/output/disk_steps.h"
#include "contest/output/leftovers.h"
#include "contest/output/pending_files.h"
#include "contest/output/set_mark.h"

namespace placings::contest {

namespace {

namespace fs = std::filesystem;

int exchangeByRename(int folder, const char* first, const char* second) {
  return renameat2(folder, first, folder, second, RENAME_EXCHANGE);
}

FolderExchange folderExchange = exchangeByRename;

// The errors of a file system, or a kernel, that cannot exchange two
// folders, rather than of these two folders.
bool cannotExchange(int error) { return error == EINVAL || error == ENOSYS; }

bool contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

std::vector<std::string> entriesOf(DIR* listing) {
  std::vector<std::string> names;
  while (const dirent* entry = readdir(listing)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool isRegularFile(int folder, const std::string& name) {
  struct stat status {};
  return fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode);
}

// What foreignEntry tells, read at once: by the run that holds the lock.
std::string firstForeignEntry(const std::string& folder) {
  DIR* listing = opendir(folder.c_str());
  if (listing == nullptr) return {};
  const int fd = dirfd(listing);
  const std::optional<std::vector<std::string>> listed = readSetMark(fd);
  std::string foreign;
  for (const std::string& name : entriesOf(listing)) {
    const bool ours = listed && (name == setMarkName || (contains(*listed, name) && isRegularFile(fd, name)));
    if (!ours) {
      foreign = name;
      break;
    }
  }
  closedir(listing);
  return foreign;
}

// A shared hold, for as long as it lives, on the lock of the folder that
// holds folder: a run replacing a set there holds that lock alone from the
// check of what the set's folder holds to the removal of the old set, so
// that what is read meanwhile is a whole set, never one being exchanged or
// removed. Where the folder cannot be opened nothing is waited for.
class ReplacementsHeldOff {
 public:
  explicit ReplacementsHeldOff(const std::string& folder) {
    std::error_code error;
    const fs::path resolved = fs::canonical(folder, error);
    if (error) return;
    parent_ = open(resolved.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parent_ < 0) return;
    takeLock(parent_, LOCK_SH);
  }
  ~ReplacementsHeldOff() {
    if (parent_ >= 0) close(parent_);
  }
  ReplacementsHeldOff(const ReplacementsHeldOff&) = delete;
  ReplacementsHeldOff& operator=(const ReplacementsHeldOff&) = delete;

 private:
  int parent_ = -1;
};

}  // namespace

std::string foreignEntry(const std::string& folder) {
  const ReplacementsHeldOff held(folder);
  return firstForeignEntry(folder);
}

bool holdsReportSet(const std::string& folder) {
  const ReplacementsHeldOff held(folder);
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool holds = readSetMark(fd).has_value();
  close(fd);
  return holds;
}

ReportSet::ReportSet(const std::string& folder) : given_(folder) { start(); }

void ReportSet::start() {
  std::error_code error;
  const fs::path resolved = fs::canonical(given_, error);
  if (error) return fail(given_, error.value());
  folder_ = resolved.string();
  name_ = resolved.filename().string();
  const std::string parent = resolved.parent_path().string();
  // The root has no folder to be exchanged in.
  if (name_.empty()) return fail(given_, EBUSY);
  parent_ = open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (parent_ < 0) return fail(parent, errno);
  // A file system without locks lets runs pass each other here (and
  // leaves every leftover in place, as none can be locked).
  takeLock(parent_, LOCK_EX);
  removeLeftoversUnderLock(parent);
  // The folder was checked before the wait: what is found now came
  // meanwhile.
  if (!firstForeignEntry(folder_).empty()) return fail(given_, ENOTEMPTY);
  struct stat status {};
  const int current = open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (current < 0 || fstat(current, &status) != 0) {
    const int reason = errno;
    if (current >= 0) close(current);
    return fail(given_, reason);
  }
  old_ = readSetMark(current);
  close(current);

  staging_ = temporaryTemplate(parent);
  stagingFd_ = createPendingFolder(staging_);
  if (stagingFd_ < 0) return fail(parent, errno);
  stagingName_ = fs::path(staging_).filename().string();
  // The new folder takes the old one's permissions, as each report takes
  // its file's.
  if (fchmod(stagingFd_, status.st_mode & 07777) != 0) return fail(given_, errno);
  const std::string markPath = given_ + "/" + setMarkName;
  mark_ = createFile(setMarkName);
  if (mark_ < 0 || writeAll(mark_, setMarkHeading) != setMarkHeading.size()) return fail(markPath, errno);
}

// A file of the new set's folder, listed before it is made, with the mode
// of the file of its name in the folder; -1 with errno on failure.
int ReportSet::createFile(const std::string& name) {
  if (!addPending(staging_ + "/" + name)) return -1;
  const int fd = openat(stagingFd_, name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
  if (fd < 0 || fchmod(fd, reportMode(folder_ + "/" + name)) == 0) return fd;
  const int error = errno;
  close(fd);
  errno = error;
  return -1;
}

ReportSet::~ReportSet() {
  if (!finished_) removePending();
  release();
}

void ReportSet::release() {
  for (int* fd : {&file_, &mark_, &stagingFd_, &parent_}) {
    if (*fd >= 0) close(*fd);
    *fd = -1;
  }
}

void ReportSet::fail(const std::string& path, int error) {
  if (failed_.empty()) failed_ = failure(path, error);
  removePending();
  release();
}

// The file begun last put on the disk.
void ReportSet::complete() {
  if (file_ < 0) return;
  const int error = fsync(file_) != 0 ? errno : 0;
  close(file_);
  file_ = -1;
  if (error != 0) fail(given_ + "/" + names_.back(), error);
}

void ReportSet::begin(const std::string& name) {
  complete();
  if (!failed_.empty()) return;
  // The mark names each file before it exists, so that the folder of a
  // run killed as it writes holds only files that its mark lists.
  const std::string line = name + "\n";
  if (writeAll(mark_, line) != line.size()) return fail(given_ + "/" + setMarkName, errno);
  file_ = createFile(name);
  if (file_ < 0) return fail(given_ + "/" + name, errno);
  names_.push_back(name);
}

void ReportSet::append(std::string_view bytes) {
  if (!failed_.empty() || file_ < 0) return;
  if (writeAll(file_, bytes) != bytes.size()) fail(given_ + "/" + names_.back(), errno);
}

// The new set in the place of the old, the old one then under the new
// one's temporary name; 0 or the error.
int ReportSet::exchange() {
  if (folderExchange(parent_, stagingName_.c_str(), name_.c_str()) == 0) {
    forgetPending();
    return 0;
  }
  if (!cannotExchange(errno)) return errno;
  // An empty folder is replaced whole by a rename.
  if (!old_) {
    if (renameat(parent_, stagingName_.c_str(), parent_, name_.c_str()) != 0) return errno;
    forgetPending();
    return 0;
  }
  oneByOne_ = true;
  return renameOneByOne();
}

// The files renamed into the folder one by one; 0 or the first error, what
// is left then removed with the new set's folder.
int ReportSet::renameOneByOne() {
  const int folder = open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return errno;
  std::string added;
  for (const std::string& name : names_)
    if (!contains(*old_, name)) added += name + "\n";
  int error = 0;
  const int oldMark = openat(folder, setMarkName, O_WRONLY | O_APPEND | O_CLOEXEC);
  if (oldMark < 0 || writeAll(oldMark, added) != added.size() || fsync(oldMark) != 0) error = errno;
  if (oldMark >= 0) close(oldMark);
  for (const std::string& name : names_) {
    if (error == 0 && renameat(stagingFd_, name.c_str(), folder, name.c_str()) != 0) error = errno;
  }
  for (const std::string& name : *old_) {
    if (error == 0 && !contains(names_, name) && unlinkat(folder, name.c_str(), 0) != 0 && errno != ENOENT)
      error = errno;
  }
  if (error == 0 && renameat(stagingFd_, setMarkName, folder, setMarkName) != 0) error = errno;
  if (error == 0) error = syncFolder(folder);
  close(folder);
  if (error != 0) return error;
  unlinkat(parent_, stagingName_.c_str(), AT_REMOVEDIR);
  forgetPending();
  return 0;
}

std::string ReportSet::finish() {
  complete();
  if (failed_.empty() && fsync(mark_) != 0) fail(given_ + "/" + setMarkName, errno);
  if (failed_.empty())
    if (const int error = syncFolder(stagingFd_); error != 0) fail(given_, error);
  finished_ = true;
  if (!failed_.empty()) return failed_;
  // A signal comes before the exchange, and removes the new set, or once
  // the old set is removed too.
  SignalsHeld held;
  if (const int error = exchange(); error != 0) {
    fail(given_, error);
    return failed_;
  }
  if (const int error = syncFolder(parent_); error != 0) failed_ = failure(given_, error);
  // The old set, now under the temporary name; an empty one too.
  removeSetFolder(parent_, stagingName_.c_str());
  release();
  return failed_;
}

FolderExchange replaceFolderExchange(FolderExchange exchange) {
  const FolderExchange previous = folderExchange;
  folderExchange = exchange;
  return previous;
}

}  // namespace placings::contest
