#include "contest/output/output_place.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

#include "contest/model/messages.h"

namespace placings::contest {

namespace {

namespace fs = std::filesystem;

struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
};

// The file that the path names, following symbolic links; none when there
// is none.
std::optional<FileIdentity> identityOf(const fs::path& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) return std::nullopt;
  return FileIdentity{status.st_dev, status.st_ino};
}

// The path made absolute, its existing part resolved through its links and
// the rest taken as written ("missing/../x" is "x"), so that its folder is
// the one a write would reach.
fs::path resolved(const std::string& path) {
  std::error_code error;
  fs::path full = fs::weakly_canonical(fs::absolute(path, error), error);
  return error ? fs::path(path) : full;
}

}  // namespace

std::string refusedPlace(const std::string& contestFolder, const std::vector<std::string>& inputs,
                         const std::vector<std::string>& reportPaths) {
  const std::optional<FileIdentity> folder = identityOf(contestFolder);
  std::vector<FileIdentity> read;
  for (const std::string& input : inputs) {
    if (const auto identity = identityOf(input)) read.push_back(*identity);
  }
  const std::string suggestion = fill(tr("write the reports elsewhere, as -o {0}/results"), {contestFolder});
  for (const std::string& path : reportPaths) {
    const fs::path full = resolved(path);
    const std::optional<FileIdentity> target = identityOf(full);
    if (target && std::find(read.begin(), read.end(), *target) != read.end()) {
      return fill(tr("{0} is a file of the contest and would be replaced; {1}"), {path, suggestion});
    }
    if (folder && target == folder) return fill(tr("{0} is the contest folder; {1}"), {path, suggestion});
    if (folder && identityOf(full.parent_path()) == folder) {
      return fill(tr("{0} is in the contest folder {1}; {2}"), {path, contestFolder, suggestion});
    }
  }
  return {};
}

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string makeFolder(const std::string& folder) {
  if (mkdir(folder.c_str(), 0777) == 0 || errno == EEXIST) return {};
  return folder + ": " + std::strerror(errno);
}

std::string makeFolders(const std::string& folder) {
  std::error_code error;
  fs::create_directories(resolved(folder), error);
  if (!error) return {};
  return folder + ": " + error.message();
}

}  // namespace placings::contest
