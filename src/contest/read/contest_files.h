// The files of a contest folder, read whole into memory: the reader works on
// their texts, so that the tests and the fuzz target need no folder.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "contest/model/diagnostics.h"
#include "contest/model/file_names.h"

namespace placings::contest {

struct ContestFiles {
  std::string settings;
  std::string classes;
  std::string contestants;
  std::string cards;
  // A contest without oral reasons may have no reasons.csv.
  std::optional<std::string> reasons;
};

// One file of the folder, read whole: its bytes, or none with the message
// of why (errno's value in error when the system gave one). A file that is
// not a regular one is refused before a byte is read, and so is a file
// whose size or time of change differs between the start and the end of
// the reading; afterReading, when given, is called between the two, for
// the test that changes the file there.
struct FileRead {
  std::optional<std::string> text;
  int error = 0;
  std::string message;
};
FileRead readContestFile(const std::string& path, const std::function<void()>& afterReading = {});

// Reads the folder's files; a file that is missing or cannot be read is an
// error (reasons.csv may be missing), and then nothing is returned.
std::optional<ContestFiles> readContestFolder(const std::string& folder, Diagnostics& diagnostics);

}  // namespace placings::contest
