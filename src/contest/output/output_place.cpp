#include "contest/output/output_place.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <system_error>

#include "contest/model/messages.h"
#include "contest/output/disk_steps.h"
#include "contest/output/report_set.h"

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

// The last part of the path as the user wrote it, without trailing
// slashes.
std::string lastPart(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The name of the folder: as the path gives it, or, for "." and "..",
// where that leads.
std::string nameOf(const std::string& folder) {
  const std::string last = lastPart(folder);
  if (!last.empty() && last != "." && last != "..") return last;
  return resolved(folder).filename().string();
}

// A path to name in the folder that holds folder, written as folder was:
// "county" gives "name", "/data/county" "/data/name"; "." and ".." its
// absolute place.
std::string besideFolder(const std::string& folder, const std::string& name) {
  const std::string last = lastPart(folder);
  if (last.empty() || last == "." || last == "..") return (resolved(folder).parent_path() / name).string();
  const std::size_t slash = folder.rfind('/');
  return slash == std::string::npos ? name : folder.substr(0, slash + 1) + name;
}

bool isMountPoint(const fs::path& folder) {
  struct stat own {};
  struct stat above {};
  return stat(folder.c_str(), &own) == 0 && S_ISDIR(own.st_mode) &&
         stat(folder.parent_path().c_str(), &above) == 0 && own.st_dev != above.st_dev;
}

// What the rules keep safe: the contest folder, as given and as the file it
// is, and the files that the tool reads.
struct Guarded {
  std::string folder;
  std::optional<FileIdentity> identity;
  std::vector<FileIdentity> read;
};

// Why a place is refused: the reason, the path it is about (the place
// itself or one of its files), the other name that the message gives (the
// contest folder, the set's folder or the entry of the user's), and the
// place nearest to it that may be suggested first.
enum class Reason { contestFile, contestFolder, inContestFolder, inReportSet, mountPoint, foreignEntry };

struct Refusal {
  Reason reason;
  std::string path;
  std::string other;
  std::string nearest;
};

std::optional<Refusal> refusal(const Guarded& contest, const ReportPlace& place) {
  std::vector<std::string> paths;
  for (const std::string& name : place.csvFiles) paths.push_back(place.output + "/" + name);
  if (place.csvFiles.empty()) paths.push_back(place.output);
  // A file of the contest that a report would replace is said first,
  // whichever of the reports' files comes before it.
  for (const std::string& path : paths) {
    const std::optional<FileIdentity> target = identityOf(resolved(path));
    if (target && std::find(contest.read.begin(), contest.read.end(), *target) != contest.read.end())
      return Refusal{Reason::contestFile, path, {}, {}};
  }
  for (const std::string& path : paths) {
    const fs::path full = resolved(path);
    const std::optional<FileIdentity> target = identityOf(full);
    if (contest.identity && target == contest.identity) return Refusal{Reason::contestFolder, path, {}, {}};
    if (contest.identity && identityOf(full.parent_path()) == contest.identity) {
      return Refusal{Reason::inContestFolder, path, contest.folder,
                     besideFolder(contest.folder, lastPart(place.output))};
    }
  }
  const fs::path full = resolved(place.output);
  if (holdsReportSet(full.parent_path())) {
    const std::string set = folderOf(place.output);
    return Refusal{Reason::inReportSet, place.output, set, besideFolder(set, lastPart(place.output))};
  }
  if (place.csvFiles.empty()) return std::nullopt;
  if (isMountPoint(full)) return Refusal{Reason::mountPoint, place.output, {}, place.output + "/results"};
  if (const std::string foreign = foreignEntry(full); !foreign.empty())
    return Refusal{Reason::foreignEntry, place.output, foreign, {}};
  return std::nullopt;
}

std::string message(const Refusal& refused, const std::string& suggested) {
  switch (refused.reason) {
    case Reason::contestFile:
      return fill(tr("{0} is a file of the contest and would be replaced; {1}"), {refused.path, suggested});
    case Reason::contestFolder:
      return fill(tr("{0} is the contest folder; {1}"), {refused.path, suggested});
    case Reason::inContestFolder:
      return fill(tr("{0} is in the contest folder {1}; {2}"), {refused.path, refused.other, suggested});
    case Reason::inReportSet:
      return fill(tr("{0} is in {1}, a folder of CSV reports that holds one set and nothing else; {2}"),
                  {refused.path, refused.other, suggested});
    case Reason::mountPoint:
      return fill(tr("{0} is a mount point, which cannot be replaced as a whole; {1}"),
                  {refused.path, suggested});
    case Reason::foreignEntry:
      return fill(tr("{0} holds {1}, which no results run wrote; {2}"),
                  {refused.path, refused.other, suggested});
  }
  return {};
}

// Whether the rules take the place, and whether what it names now is of
// the right kind: a folder for a set, a file for one report.
bool accepted(const Guarded& contest, const ReportPlace& place) {
  if (refusal(contest, place)) return false;
  struct stat status {};
  if (stat(place.output.c_str(), &status) != 0) return true;
  return place.csvFiles.empty() ? S_ISREG(status.st_mode) : S_ISDIR(status.st_mode);
}

// The first place that the rules accept: the one nearest to the refused
// place, then "FOLDER-results" beside the contest folder, then the same
// with a number.
std::string suggestion(const Guarded& contest, const ReportPlace& refused, const std::string& nearest) {
  std::vector<std::string> candidates;
  if (!nearest.empty()) candidates.push_back(nearest);
  const std::string name = nameOf(contest.folder);
  const std::string stem = besideFolder(contest.folder, name.empty() ? "results" : name + "-results");
  candidates.push_back(stem + refused.extension);
  for (int number = 2; number <= 9; ++number)
    candidates.push_back(stem + "-" + std::to_string(number) + refused.extension);
  for (const std::string& candidate : candidates) {
    if (accepted(contest, {candidate, refused.csvFiles, refused.extension}))
      return fill(tr("write the reports elsewhere, as -o {0}"), {candidate});
  }
  return tr("write the reports elsewhere");
}

}  // namespace

std::string refusedPlace(const std::string& contestFolder, const std::vector<std::string>& inputs,
                         const ReportPlace& place) {
  Guarded contest{contestFolder, identityOf(contestFolder), {}};
  for (const std::string& input : inputs) {
    if (const auto identity = identityOf(input)) contest.read.push_back(*identity);
  }
  const std::optional<Refusal> refused = refusal(contest, place);
  if (!refused) return {};
  return message(*refused, suggestion(contest, place, refused->nearest));
}

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string makeFolder(const std::string& folder) {
  if (mkdir(folder.c_str(), 0777) == 0 || errno == EEXIST) return {};
  return failure(folder, errno);
}

std::string makeFolders(const std::string& folder) {
  std::error_code error;
  fs::create_directories(resolved(folder), error);
  if (!error) return {};
  return folder + ": " + error.message();
}

}  // namespace placings::contest
