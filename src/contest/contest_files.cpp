#include "contest/contest_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <functional>
#include <future>

#include "contest/messages.h"

namespace placings::contest {

namespace {

// The file's bytes, or none with errno's value in error.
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
    contents.resize(static_cast<std::size_t>(status.st_size) + 1);
  std::size_t size = 0;
  for (;;) {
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

const std::array<std::string, 5>& contestFileNames() {
  static const std::array<std::string, 5> names{settingsFileName, classesFileName, contestantsFileName,
                                                cardsFileName, reasonsFileName};
  return names;
}

std::optional<ContestFiles> readContestFolder(const std::string& folder, Diagnostics& diagnostics) {
  struct Reading {
    int error = 0;
    std::future<std::optional<std::string>> text;
  };
  // The files are read side by side, each on a thread of its own (in the
  // caller, when no thread can be had): a large file's pages are then
  // filled at the same time as the others'.
  std::array<Reading, 5> readings;
  for (std::size_t f = 0; f < readings.size(); ++f) {
    readings[f].text = std::async(std::launch::async | std::launch::deferred, readWholeFile,
                                  folder + "/" + contestFileNames()[f], std::ref(readings[f].error));
  }
  ContestFiles files;
  bool complete = true;
  // Their errors in the order of the files, reasons.csv alone being optional.
  const auto take = [&](std::size_t f) -> std::optional<std::string> {
    std::optional<std::string> text = readings[f].text.get();
    const int error = readings[f].error;
    if (!text && (contestFileNames()[f] != reasonsFileName || error != ENOENT)) {
      diagnostics.error(contestFileNames()[f], 0,
                        fill(tr("cannot read the file: {0}"), {std::strerror(error)}));
      complete = false;
    }
    return text;
  };
  files.settings = take(0).value_or("");
  files.classes = take(1).value_or("");
  files.contestants = take(2).value_or("");
  files.cards = take(3).value_or("");
  files.reasons = take(4);
  if (!complete) return std::nullopt;
  return files;
}

}  // namespace placings::contest
