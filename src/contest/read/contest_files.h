// The files of a contest folder, read whole into memory: the reader works on
// their texts, so that the tests and the fuzz target need no folder.
#pragma once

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
  // The cards of cards.csv, or of the first station's file when there is
  // none, then those of the other stations (cards-NAME.csv).
  std::string cards;
  // A contest without oral reasons may have no reasons file.
  std::optional<std::string> reasons;
  std::string cardsName = cardsFileName;
  std::string reasonsName = reasonsFileName;
  std::vector<NamedText> moreCards = {};
  std::vector<NamedText> moreReasons = {};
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
