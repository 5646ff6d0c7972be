// The files of a contest folder, read whole into memory: the reader works on
// their texts, so that the tests and the fuzz target need no folder.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contest/model/diagnostics.h"
#include "contest/model/file_names.h"

namespace placings::contest {

// A file's name in the folder and its text.
struct NamedText {
  std::string name;
  std::string text;
};

struct ContestFiles {
  std::string settings;
  std::string classes;
  std::string contestants;
  // The files of the entry stations, in the order of their names: cards.csv
  // (the first station's file when there is none) and each cards-NAME.csv.
  std::vector<NamedText> cards;
  // reasons.csv and each reasons-NAME.csv, alike; none in a contest without
  // oral reasons.
  std::vector<NamedText> reasons = {};
};

// How long a file that is being written is waited for: looked at every
// `look`, read again once it has been still for a `moment`, and refused
// once it has not settled after `most`. A file whose last line has no line
// end is taken as it stands once its last change is `recent` old.
struct ReadPatience {
  std::chrono::milliseconds look{50};
  std::chrono::milliseconds moment{250};
  std::chrono::milliseconds recent{2000};
  std::chrono::milliseconds most{5000};
};

// One file of the folder, read whole: its bytes, or none with the message
// of why (errno's value in error when the system gave one). A file that is
// not a regular one is refused before a byte is read. A file being
// written is not read as it stands: one that changes between the start
// and the end of the reading, or whose last line has no line end and that
// changed a moment ago, is read again once it has been still (by
// ReadPatience), and refused as being written when it does not settle.
// afterReading, when given, is called at the end of each reading, before
// the file is looked at again, for the tests that change the file there.
struct FileRead {
  std::optional<std::string> text;
  int error = 0;
  std::string message;
};
FileRead readContestFile(const std::string& path, const ReadPatience& patience = {},
                         const std::function<void()>& afterReading = {});

// The names in the folder of the files of one kind ("cards", "reasons"):
// NAME.csv first, then each NAME-STATION.csv, in the order of their names;
// NAME.csv alone when there is none, so that its absence is reported.
std::vector<std::string> filesOfKind(const std::string& folder, std::string_view kind);

// Reads the folder's files: contest.toml, classes.csv, contestants.csv,
// every cards.csv or cards-NAME.csv (one for each entry station) and every
// reasons.csv or reasons-NAME.csv, in the order of their names, cards.csv
// and reasons.csv first. A file that is missing or cannot be read is an
// error (the reasons may be missing), and then nothing is returned.
std::optional<ContestFiles> readContestFolder(const std::string& folder, Diagnostics& diagnostics);

}  // namespace placings::contest
