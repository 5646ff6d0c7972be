#include "contest/read/contest_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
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

// What may have changed between two looks at an open file.
bool sameFile(const struct stat& before, const struct stat& after) {
  return before.st_size == after.st_size && before.st_mtim.tv_sec == after.st_mtim.tv_sec &&
         before.st_mtim.tv_nsec == after.st_mtim.tv_nsec;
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

}  // namespace

FileRead readContestFile(const std::string& path, const std::function<void()>& afterReading) {
  FileRead result;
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
    return result;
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
    // A file written to while it was read may be cut anywhere, and the
    // contest read from it would be wrong without a message.
    struct stat after {};
    if (fstat(fd, &after) != 0 || !sameFile(before, after) ||
        result.text->size() != static_cast<std::size_t>(before.st_size)) {
      result.text.reset();
      result.message = tr("the file changed while it was read; run again");
    }
  }
  if (!result.message.empty()) result.text.reset();
  close(fd);
  return result;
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
  const std::vector<std::string> cards = filesOfKind(folder, "cards");
  files.cardsName = cards.front();
  files.cards = take(cards.front(), readFile(cards.front())).value_or("");
  for (std::size_t f = 1; f < cards.size(); ++f)
    files.moreCards.push_back({cards[f], take(cards[f], readFile(cards[f])).value_or("")});
  const std::vector<std::string> reasons = filesOfKind(folder, "reasons");
  files.reasonsName = reasons.front();
  files.reasons = take(reasons.front(), readFile(reasons.front()));
  for (std::size_t f = 1; f < reasons.size(); ++f)
    files.moreReasons.push_back({reasons[f], take(reasons[f], readFile(reasons[f])).value_or("")});
  if (!complete) return std::nullopt;
  return files;
}

}  // namespace placings::contest
