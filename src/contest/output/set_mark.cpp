/*
 * Reads the mark that tells a set of reports from other folders, and removes a set by it. A mark
 * counts only when whole: the heading, then plain file names, each ended by a newline. Removal
 * deletes just the names that this reading accepts, so its checks also bound what can be deleted.
 */
#include "contest/output/set_mark.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace placings::contest {

namespace {

// A mark lists a few names; anything much longer is not one.
constexpr std::size_t longestMark = 64 * 1024;

std::optional<std::string> readSmallFile(int folder, const char* name) {
  // O_NOFOLLOW makes the open fail on a symbolic link, and O_NONBLOCK keeps a FIFO of that name
  // from blocking it; the fstat below then refuses what is not a regular file.
  const int fd = openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat status {};
  std::optional<std::string> text;
  if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
      static_cast<std::size_t>(status.st_size) <= longestMark) {
    text.emplace(static_cast<std::size_t>(status.st_size), '\0');
    std::size_t got = 0;
    bool failed = false;
    while (got < text->size()) {
      const ssize_t part = read(fd, text->data() + got, text->size() - got);
      if (part < 0 && errno == EINTR) continue;
      failed = part < 0;
      if (part <= 0) break;
      got += static_cast<std::size_t>(part);
    }
    if (failed) {
      text.reset();
    } else {
      text->resize(got);
    }
  }
  close(fd);
  return text;
}

bool isFileName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

}  // namespace

std::optional<std::vector<std::string>> readSetMark(int folder) {
  const std::optional<std::string> text = readSmallFile(folder, setMarkName);
  if (!text || text->substr(0, setMarkHeading.size()) != setMarkHeading) return std::nullopt;
  std::vector<std::string> names;
  for (std::size_t at = setMarkHeading.size(); at < text->size();) {
    const std::size_t end = text->find('\n', at);
    // A last line without its newline may be a name cut short, so the whole mark is refused; a
    // heading alone gives an empty list, not none.
    if (end == std::string::npos) return std::nullopt;
    std::string name = text->substr(at, end - at);
    if (!isFileName(name)) return std::nullopt;
    names.push_back(std::move(name));
    at = end + 1;
  }
  return names;
}

void removeSetFolder(int parent, const char* name) {
  const int folder = openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (folder < 0) return;
  if (const auto listed = readSetMark(folder)) {
    // The mark goes after the files it lists, so that an interrupted removal can be taken up again
    // from it.
    for (const std::string& file : *listed) unlinkat(folder, file.c_str(), 0);
  }
  // A mark cut short by a kill as it was begun lists nothing, and goes too.
  unlinkat(folder, setMarkName, 0);
  close(folder);
  // Fails while the folder still holds an entry, so a file that the mark does not list keeps it in
  // place.
  unlinkat(parent, name, AT_REMOVEDIR);
}

}  // namespace placings::contest
