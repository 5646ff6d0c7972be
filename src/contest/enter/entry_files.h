// What enter and reconcile need before their console opens: the station
// files locked, the contest read, checked and resolved, each station file's
// rows as read; or why a session cannot start. Then, as the session goes,
// the contest resolved again from its files of cards (or reasons) as they
// change, for the screens to show what check would make of them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "contest/check/contest_check.h"
#include "contest/enter/station_files.h"
#include "contest/model/contest_model.h"
#include "contest/output/file_locks.h"
#include "contest/score/resolved_contest.h"

namespace placings::contest {

struct EntryFiles {
  std::string folder;
  // The classes, contestants and settings as read when the session
  // started; the rows of cards and reasons as last read (resolveAgain).
  Contest contest;
  // What the rules of an entry ask of the check (entry_rules.h).
  ContestIndex index;
  // What the screens show: the entries of every file, each with its file.
  ResolvedContest resolved;
  FileLocks locks;
  // The station files asked for, in the order asked.
  std::vector<StationFile> files;

  // A file of cards (or reasons) as the contest was last resolved from it.
  struct ReadFile {
    std::string name;
    std::string text;
    FileIdentity seen;           // a file not held here, as it was when read
    std::uint64_t revision = 0;  // a file held here: its table's, when the text was made
  };
  // The folder's files of the kind that resolveAgain last took, in order.
  std::vector<ReadFile> lastRead;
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

// Resolves the contest again from the folder's files of the kind once one
// changed since it was last resolved: each station file held as its table
// holds it, each other file read again once it changed on the disk (one
// that cannot be read whole keeps what it held when it last could). The
// rest of the folder stays as read when the session started.
void resolveAgain(EntryFiles& files, EntryKind kind);

}  // namespace placings::contest
