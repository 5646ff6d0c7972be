// Where the reports may be written: never over a file of the contest, nor
// into the contest folder itself, and in folders made as needed.
#pragma once

#include <string>
#include <vector>

namespace placings::contest {

// The message for the first of the paths that would replace a file the
// tool reads (inputs) or put a report into the contest folder itself, by
// the files themselves (the same device and inode), however the path names
// them: relative, through "./" or "..", or a symbolic link. Empty when the
// paths are safe. reportPaths are the files to write, as the user gave
// them (the folder as given too, for the message).
std::string refusedPlace(const std::string& contestFolder, const std::vector<std::string>& inputs,
                         const std::vector<std::string>& reportPaths);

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
