// The entry console: a station's cards (or reasons scores) typed one entry a
// line and checked as they are typed, on placings' console.
//
//   the class            its identifier; Enter alone ends the session. The
//                        screen lists every class with the entries of this
//                        station and those expected.
//   card after card      the contestant's number (Enter alone: back to the
//                        class), then the answer or the reasons score
//                        (Enter alone: back to the number). The screen
//                        shows the last entries of the class, each with the
//                        contestant's name, the answer as the reports write
//                        it, its score and what the other files say of it.
//
// A refused entry beeps, says why and is asked again; nothing is stored
// until one is accepted. A card this station already holds is shown, and
// replaced only when the operator says so. When another file holds the
// card with another answer, the console beeps, shows both, and asks for it
// again from the paper card; that second typing is kept, whatever it is.
// A replaced entry goes to the entry log before the file is saved; the file
// is saved before each wait for a key when the keys come from a terminal,
// and at the end of each class and of the session when they come from a
// pipe or a file.
#pragma once

#include <string>

#include "contest/check/contest_check.h"
#include "contest/enter/console_session.h"
#include "contest/enter/entry_rules.h"
#include "contest/enter/other_entries.h"
#include "contest/enter/station_files.h"
#include "contest/model/contest_model.h"
#include "platform/platform.h"

namespace placings::contest {

struct EntrySession {
  std::string folder;
  std::string station;
  const Contest& contest;
  const EntryRules& rules;
  StationFile& file;
  OtherEntries& others;
  // Keys from a terminal: each change saved before the next key is read.
  bool saveBeforeEachKey = true;
};

SessionOutcome runEntrySession(Platform platform, EntrySession& session);

}  // namespace placings::contest
