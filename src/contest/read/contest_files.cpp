#include "contest/read/contest_files.h"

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

// The file's bytes, or none with errno's value in error (EFBIG for a file
// above largestFile).
std::optional<std::string> readWholeFile(const std::string& path, int& error) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = errno;
    return std::nullopt;
  }
  // Read straight into the text, sized at the file's size and grown only if
  // the file grows meanwhile (or tells no size).
  struct stat status {};
  std::string contents;
  if (fstat(fd, &status) == 0 && status.st_size > 0)
    contents.resize(std::min(static_cast<std::size_t>(status.st_size), largestFile) + 1);
  std::size_t size = 0;
  for (;;) {
    if (size > largestFile) {
      error = EFBIG;
      close(fd);
      return std::nullopt;
    }
    if (size == contents.size()) contents.resize(std::max<std::size_t>(2 * size, 65536));
    const ssize_t got = read(fd, contents.data() + size, contents.size() - size);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      error = errno;
      close(fd);
      return std::nullopt;
    }
    size += static_cast<std::size_t>(got);
  }
  close(fd);
  contents.resize(size);
  return contents;
}

}  // namespace

std::optional<ContestFiles> readContestFolder(const std::string& folder, Diagnostics& diagnostics) {
  struct Read {
    std::optional<std::string> text;
    int error = 0;
  };
  const auto readFile = [&folder](const char* name) {
    Read read;
    read.text = readWholeFile(folder + "/" + name, read.error);
    return read;
  };
  ContestFiles files;
  bool complete = true;
  // reasons.csv alone may be missing.
  const auto take = [&](const char* name, Read read) -> std::optional<std::string> {
    if (!read.text && (name != std::string_view{reasonsFileName} || read.error != ENOENT)) {
      diagnostics.error(name, 0, fill(tr("cannot read the file: {0}"), {std::strerror(read.error)}));
      complete = false;
    }
    return std::move(read.text);
  };
  files.settings = take(settingsFileName, readFile(settingsFileName)).value_or("");
  files.classes = take(classesFileName, readFile(classesFileName)).value_or("");
  files.contestants = take(contestantsFileName, readFile(contestantsFileName)).value_or("");
  files.cards = take(cardsFileName, readFile(cardsFileName)).value_or("");
  files.reasons = take(reasonsFileName, readFile(reasonsFileName));
  if (!complete) return std::nullopt;
  return files;
}

}  // namespace placings::contest
