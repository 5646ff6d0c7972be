// The names that a run gives what it makes beside the files it replaces
// (a temporary file, the folder of a new set of reports), and the leftovers
// of a run killed before it could remove them (SIGKILL, a power cut). Each
// is named ".placings-contest-" and six letters or digits, a name no user
// would give, and the run that made it holds a lock (flock) on it from the
// moment it is made until it is renamed or removed, so that a run beside it
// never takes a live one for a leftover; a folder, besides, is made and
// removed only under the lock of the folder that holds it
// (removeLeftovers). Whatever else a folder holds, a file of the user's
// named "results.html.tmp-backup" say, is never removed.
#pragma once

#include <string>

namespace placings::contest {

// "FOLDER/.placings-contest-XXXXXX": the template of a temporary name in
// the folder, the Xs to be made unique.
std::string temporaryTemplate(const std::string& folder);

// Creates a new temporary file (or folder, mode 0700) of the template
// given in temporary, which then holds its name; it stays locked for as
// long as the descriptor returned stays open. -1 with errno on failure.
int createTemporary(char* temporary);
int createTemporaryFolder(char* temporary);

// Removes from the folder the leftovers that no live run holds: a file
// whole; a folder with the files of its set (set_mark.h), nothing else,
// and only while the folder's own lock is held. A run that replaces a set
// in the folder holds that lock from before its new folder is made until
// the old one is removed (report_set.h), so that no folder it is making,
// exchanging or removing is taken for a leftover, not even one made and
// not yet locked. The lock is taken here if no run holds it; if one does,
// the folders are left to that run.
void removeLeftovers(const std::string& folder);

// The same, in a folder whose lock the caller holds.
void removeLeftoversUnderLock(const std::string& folder);

}  // namespace placings::contest
