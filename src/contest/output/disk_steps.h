// The steps that the writers of output/ share on the way to the disk, and
// the locks that keep two runs apart on it.
#pragma once

#include <sys/types.h>

#include <string>

namespace placings::contest {

// The message of a step that failed on path: "PATH: reason".
std::string failure(const std::string& path, int error);

// The mode of a report written at path: that of the file it replaces, so
// that a report keeps its permissions; for a new one, as readable as any
// file the user makes.
mode_t reportMode(const std::string& path);

// Puts the folder's entries on the disk, so that the renames in it last;
// 0 or the error. A file system that cannot sync a folder (EINVAL) has
// nothing to put.
int syncFolder(const std::string& folder);
int syncFolder(int folder);

// Takes the lock (flock) of fd, again after a signal cuts a wait short;
// 0, or -1 with errno.
int takeLock(int fd, int operation);

}  // namespace placings::contest
