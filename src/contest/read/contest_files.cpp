#include "contest/read/contest_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <string_view>

#include "contest/model/messages.h"

namespace placings::contest {

namespace {

// The model holds the lines and numbers of a file in 32 bits.
constexpr std::size_t largestFile = 0xFFFFFFFF;

// Why a file that opens cannot be read: what it is, when it is not a
// regular file, whose reading could block forever (a FIFO) or never end (a
// device).
std::string specialFileKind(mode_t mode) {
  if (S_ISDIR(mode)) return tr("this is a directory, not a regular file");
  if (S_ISFIFO(mode)) return tr("this is a FIFO, not a regular file");
  if (S_ISCHR(mode)) return tr("this is a character device, not a regular file");
  if (S_ISBLK(mode)) return tr("this is a block device, not a regular file");
  if (S_ISSOCK(mode)) return tr("this is a socket, not a regular file");
  return tr("this is not a regular file");
}

std::string cannotRead(int error) { return fill(tr("cannot read the file: {0}"), {std::strerror(error)}); }

// What may have changed between two looks at a file: its bytes, or the
// file itself, replaced by another under its name.
bool sameFile(const struct stat& before, const struct stat& after) {
  return before.st_size == after.st_size && before.st_mtim.tv_sec == after.st_mtim.tv_sec &&
         before.st_mtim.tv_nsec == after.st_mtim.tv_nsec && before.st_ino == after.st_ino &&
         before.st_dev == after.st_dev;
}

// The bytes of an open regular file, read to its end; none with the error
// of the reading (EFBIG for a file above largestFile).
std::optional<std::string> readOpenFile(int fd, const struct stat& status, int& error) {
  // Read straight into the text, sized at the file's size and grown only if
  // the file grows meanwhile.
  std::string contents;
  if (status.st_size > 0)
    contents.resize(std::min(static_cast<std::size_t>(status.st_size), largestFile) + 1);
  std::size_t size = 0;
  for (;;) {
    if (size > largestFile) {
      error = EFBIG;
      return std::nullopt;
    }
    if (size == contents.size()) contents.resize(std::max<std::size_t>(2 * size, 65536));
    const ssize_t got = read(fd, contents.data() + size, contents.size() - size);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      error = errno;
      return std::nullopt;
    }
    size += static_cast<std::size_t>(got);
  }
  contents.resize(size);
  return contents;
}

// One reading of the file, and whether it changed while it was read.
struct Reading {
  FileRead read;
  bool changed = false;
  struct stat after {};
};

Reading readOnce(const std::string& path, const std::function<void()>& afterReading) {
  Reading reading;
  FileRead& result = reading.read;
  // Opened without waiting, so that a FIFO in the file's place is refused
  // rather than waited on; a socket cannot be opened and is named from its
  // status.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  struct stat before {};
  if (fd < 0) {
    result.error = errno;
    struct stat named {};
    result.message = errno == ENXIO && stat(path.c_str(), &named) == 0 ? specialFileKind(named.st_mode)
                                                                       : cannotRead(errno);
    return reading;
  }
  if (fstat(fd, &before) != 0) {
    result.error = errno;
    result.message = cannotRead(errno);
  } else if (!S_ISREG(before.st_mode)) {
    result.message = specialFileKind(before.st_mode);
  } else if (int error = 0; !(result.text = readOpenFile(fd, before, error))) {
    result.error = error;
    result.message = cannotRead(error);
  } else {
    if (afterReading) afterReading();
    if (fstat(fd, &reading.after) != 0) {
      result.error = errno;
      result.message = cannotRead(errno);
    } else {
      reading.changed =
          !sameFile(before, reading.after) || result.text->size() != static_cast<std::size_t>(before.st_size);
    }
  }
  if (!result.message.empty()) result.text.reset();
  close(fd);
  return reading;
}

using Clock = std::chrono::steady_clock;

void pause(std::chrono::milliseconds time) {
  timespec left{static_cast<time_t>(time.count() / 1000), static_cast<long>(time.count() % 1000) * 1'000'000};
  while (nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

// How long ago the file was last changed, by the system's clock that its
// time of change is written in; none when that time is ahead of the clock
// (a file from a machine whose clock is ahead), which tells nothing.
std::optional<std::chrono::nanoseconds> age(const struct stat& status) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const std::chrono::nanoseconds since = std::chrono::seconds(now.tv_sec - status.st_mtim.tv_sec) +
                                         std::chrono::nanoseconds(now.tv_nsec - status.st_mtim.tv_nsec);
  if (since.count() < 0) return std::nullopt;
  return since;
}

bool changedRecently(const struct stat& status, const ReadPatience& patience) {
  const std::optional<std::chrono::nanoseconds> since = age(status);
  return since && *since < patience.recent;
}

// Whether a file read whole, unchanged while it was read, may still be
// being written: its last line has no line end, as a file caught between
// two writes of a program saving it in place has, and it changed a moment
// ago. A file saved whole, or written some time ago, is read as it stands.
bool cutAndRecent(const std::string& text, const struct stat& status, const ReadPatience& patience) {
  return !text.empty() && text.back() != '\n' && text.back() != '\r' && changedRecently(status, patience);
}

// Waits, until the deadline at most, for the file to be still for a
// moment, its name naming the same file; and, after a cut last line, until
// its last change is no longer recent, unless it changes meanwhile.
void awaitStillness(const std::string& path, struct stat seen, bool cut, const ReadPatience& patience,
                    Clock::time_point deadline) {
  Clock::time_point stillSince = Clock::now();
  while (Clock::now() < deadline) {
    pause(patience.look);
    struct stat now {};
    if (stat(path.c_str(), &now) != 0) return;  // the next reading tells why
    if (!sameFile(seen, now)) {
      seen = now;
      stillSince = Clock::now();
      cut = false;  // read again before waiting for more
      continue;
    }
    if (Clock::now() - stillSince < patience.moment) continue;
    if (cut && changedRecently(seen, patience)) continue;
    return;
  }
}

}  // namespace

FileRead readContestFile(const std::string& path, const ReadPatience& patience,
                         const std::function<void()>& afterReading) {
  const Clock::time_point deadline = Clock::now() + patience.most;
  for (;;) {
    Reading reading = readOnce(path, afterReading);
    if (!reading.read.text) return std::move(reading.read);
    const bool cut = !reading.changed && cutAndRecent(*reading.read.text, reading.after, patience);
    if (!reading.changed && !cut) return std::move(reading.read);
    if (Clock::now() >= deadline) {
      FileRead refused;
      refused.message = tr("the file is being written by another program; run again once it is saved");
      return refused;
    }
    // A program saving the file has paused or ended: what it wrote is read
    // again once it has been still for a moment.
    reading.read.text.reset();
    awaitStillness(path, reading.after, cut, patience, deadline);
  }
}

std::vector<std::string> filesOfKind(const std::string& folder, std::string_view kind) {
  std::vector<std::string> stations;
  if (DIR* listing = opendir(folder.c_str())) {
    while (const dirent* entry = readdir(listing)) {
      if (isStationFileName(entry->d_name, kind)) stations.emplace_back(entry->d_name);
    }
    closedir(listing);
  }
  std::sort(stations.begin(), stations.end());
  const std::string main = std::string(kind) + ".csv";
  std::vector<std::string> names;
  struct stat status {};
  if (stations.empty() || stat((folder + "/" + main).c_str(), &status) == 0) names.push_back(main);
  names.insert(names.end(), stations.begin(), stations.end());
  return names;
}

std::optional<ContestFiles> readContestFolder(const std::string& folder, Diagnostics& diagnostics) {
  const auto readFile = [&folder](const std::string& name) { return readContestFile(folder + "/" + name); };
  ContestFiles files;
  bool complete = true;
  // The reasons alone may be missing.
  const auto take = [&](const std::string& name, FileRead read) -> std::optional<std::string> {
    if (!read.text && (name != reasonsFileName || read.error != ENOENT)) {
      diagnostics.error(name, 0, read.message);
      complete = false;
    }
    return std::move(read.text);
  };
  files.settings = take(settingsFileName, readFile(settingsFileName)).value_or("");
  files.classes = take(classesFileName, readFile(classesFileName)).value_or("");
  files.contestants = take(contestantsFileName, readFile(contestantsFileName)).value_or("");
  for (const std::string& name : filesOfKind(folder, "cards"))
    files.cards.push_back({name, take(name, readFile(name)).value_or("")});
  for (const std::string& name : filesOfKind(folder, "reasons")) {
    if (std::optional<std::string> text = take(name, readFile(name)))
      files.reasons.push_back({name, std::move(*text)});
  }
  if (!complete) return std::nullopt;
  return files;
}

}  // namespace placings::contest
