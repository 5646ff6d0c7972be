// The files of a contest folder, read whole into memory: the reader works on
// their texts, so that the tests and the fuzz target need no folder.
#pragma once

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

// Reads the folder's files; a file that is missing or cannot be read is an
// error (reasons.csv may be missing), and then nothing is returned.
std::optional<ContestFiles> readContestFolder(const std::string& folder, Diagnostics& diagnostics);

}  // namespace placings::contest
