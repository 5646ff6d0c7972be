#include "contest/contest_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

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
  // Reserved at the file's size, so that a large file is not grown step by step.
  struct stat status {};
  std::string contents;
  if (fstat(fd, &status) == 0 && status.st_size > 0)
    contents.reserve(static_cast<std::size_t>(status.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      error = errno;
      close(fd);
      return std::nullopt;
    }
    contents.append(buffer, static_cast<std::size_t>(got));
  }
  close(fd);
  return contents;
}

}  // namespace

const std::array<std::string, 5>& contestFileNames() {
  static const std::array<std::string, 5> names{settingsFileName, classesFileName, contestantsFileName,
                                                cardsFileName, reasonsFileName};
  return names;
}

std::optional<ContestFiles> readContestFolder(const std::string& folder, Diagnostics& diagnostics) {
  ContestFiles files;
  bool complete = true;
  const auto read = [&](const char* name, bool required) -> std::optional<std::string> {
    int error = 0;
    std::optional<std::string> text = readWholeFile(folder + "/" + name, error);
    if (!text && (required || error != ENOENT)) {
      diagnostics.error(name, 0, fill(tr("cannot read the file: {0}"), {std::strerror(error)}));
      complete = false;
    }
    return text;
  };
  files.settings = read(settingsFileName, true).value_or("");
  files.classes = read(classesFileName, true).value_or("");
  files.contestants = read(contestantsFileName, true).value_or("");
  files.cards = read(cardsFileName, true).value_or("");
  files.reasons = read(reasonsFileName, false);
  if (!complete) return std::nullopt;
  return files;
}

}  // namespace placings::contest
