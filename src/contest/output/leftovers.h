// The temporary files of a run that was killed before it could remove them
// (SIGKILL, a power cut): each is named after its report, "NAME.tmp-XXXXXX"
// with six letters or digits, as createTemporary makes them. A run that is
// writing holds a lock on each of its temporary files until it has renamed
// it, so that a run beside it never takes a live file for a leftover.
#pragma once

#include <string>

namespace placings::contest {

// Creates a new temporary file beside path, locked for as long as the file
// descriptor returned stays open, its name written into temporary (which
// holds path + ".tmp-XXXXXX" on the call); -1 with errno on failure.
int createTemporary(char* temporary);

// Removes the temporary files that no live run holds beside path.
void removeLeftovers(const std::string& path);

}  // namespace placings::contest
