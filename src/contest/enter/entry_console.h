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
//
// What the screens show of the entries is the resolved contest's, as check
// would make it of the files: resolved again when a class is chosen and
// before a card is stored (the other stations' files as they are then), and
// once the card is stored.
#pragma once

#include <string>

#include "contest/enter/console_session.h"
#include "contest/enter/entry_files.h"
#include "platform/platform.h"

namespace placings::contest {

struct EntrySession {
  std::string station;
  // Its station file first; what the screens show is files.resolved.
  EntryFiles& files;
  // Keys from a terminal: each change saved before the next key is read.
  bool saveBeforeEachKey = true;
};

SessionOutcome runEntrySession(Platform platform, EntrySession& session);

}  // namespace placings::contest
