// Where the reports may be written: never over a file of the contest, nor
// into the contest folder itself, nor into a folder that holds anything
// but a set of reports of this tool's (report_set.h); in folders made as
// needed.
#pragma once

#include <string>
#include <vector>

namespace placings::contest {

// The -o of a results run: one file, or the folder of a set of CSV files.
struct ReportPlace {
  std::string output;                 // as the user gave it, without trailing slashes
  std::vector<std::string> csvFiles;  // the set's files; none for one file
  std::string extension;              // of the format's files (".html"), for a name to suggest
};

// The message refusing the place, or empty when the reports may go there.
// A place is refused when it would replace a file the tool reads (inputs)
// or put a report into the contest folder itself, by the files themselves
// (the same device and inode), however the path names them: relative,
// through "./" or "..", or a symbolic link; when it would put a report
// into the folder of a set; and, for a set, when its folder holds
// anything that no results run wrote, or is a mount point, which cannot be
// replaced as a whole. The message ends with a place that these same
// rules accept, beside the contest folder.
std::string refusedPlace(const std::string& contestFolder, const std::vector<std::string>& inputs,
                         const ReportPlace& place);

// The folder that holds a file's path, as it was given: "." for a bare
// name, "/" for a file at the root.
std::string folderOf(const std::string& path);

// Makes the folder, one that exists already being fine; the folder above
// it must exist. "PATH: reason" on a failure, empty on success.
std::string makeFolder(const std::string& folder);

// Makes the folder and every missing folder above it; "PATH: reason" on a
// failure, empty on success.
std::string makeFolders(const std::string& folder);

}  // namespace placings::contest
