// Each station's entries as the screens of enter and reconcile read them
// from the resolved contest: a contestant's card (or reasons score) in a
// class, one a file that gives it, as the file writes it and as the
// reports show it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contest/enter/station_table.h"
#include "contest/score/resolved_contest.h"

namespace placings::contest {

struct StationEntry {
  std::string file;  // the name of the file that gives it
  // As the file writes it: the answer, blanks trimmed, or the reasons score
  // as the reports write it.
  std::string written;
  // As the reports show it; as written for a card that is an entry error.
  std::string shown;
  std::optional<std::string> score;  // none for a card that is an entry error
};

// Each file's entry of the contestant's card (or reasons score) in the
// class, in the order of the files.
std::vector<StationEntry> stationEntries(const ResolvedContest& resolved, EntryKind kind,
                                         const ContestantResult& result, std::size_t contestClass);

// How many cards (or reasons scores) of the class the file gives.
std::size_t entriesOfFile(const ResolvedContest& resolved, EntryKind kind, std::size_t contestClass,
                          std::string_view file);

}  // namespace placings::contest
