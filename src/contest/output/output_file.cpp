#include "contest/output/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <new>
#include <string>
#include <vector>

#include "common/posix.h"
#include "contest/output/disk_steps.h"
#include "contest/output/leftovers.h"
#include "contest/output/output_place.h"
#include "contest/output/pending_files.h"

namespace placings::contest {

namespace {

// Closes the temporary files and removes them.
void discard(std::vector<TemporaryFile>& files) {
  for (TemporaryFile& file : files) {
    if (file.fd >= 0) close(file.fd);
    file.fd = -1;
  }
  removePending();
}

// A folder of a report's name would fail its rename alone, after others
// were made: it fails them all before any is made.
int folderInThePlace(const std::string& path) {
  struct stat status {};
  return lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) ? EISDIR : 0;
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
    forgetPending();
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
  removeLeftovers(folderOf(path));
  TemporaryFile file{path, temporaryTemplate(folderOf(path)), -1};
  file.fd = createPendingFile(file.temporary);
  // mkstemp makes the file private; a report is as readable as any file.
  if (file.fd < 0 || fchmod(file.fd, reportMode(path)) != 0) {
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

}  // namespace placings::contest
