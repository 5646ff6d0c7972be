// What enter and reconcile need before their console opens: the station
// files locked, the contest read and checked, each station file's rows as
// read; or why a session cannot start.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "contest/check/contest_check.h"
#include "contest/enter/station_files.h"
#include "contest/model/contest_model.h"
#include "contest/output/file_locks.h"

namespace placings::contest {

struct EntryFiles {
  Contest contest;
  ContestIndex index;
  FileLocks locks;
  // The station files asked for, in the order asked.
  std::vector<StationFile> files;
};

// The files a station's session holds: its file of the kind, and its file
// of cards when the folder has no cards at all, so that the folder reads
// whole from the first reasons typed on.
std::vector<std::string> entryFileNames(const std::string& folder, EntryKind kind,
                                        const std::string& station);

// Locks the station files (stationFile names in the folder), then reads
// the contest: a station file that does not exist yet is made, holding its
// header alone, so that the folder reads whole from the first session on.
// None, with the messages written to errors, when a file is held by
// another session, the folder cannot be read, a station file has errors of
// its own (its rows would be lost when it is written again) or changes
// while it is read.
std::unique_ptr<EntryFiles> openEntryFiles(const std::string& folder, const std::vector<std::string>& names,
                                           std::string& errors);

}  // namespace placings::contest
