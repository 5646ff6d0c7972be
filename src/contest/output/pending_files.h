// What a signal that ends the program removes: the temporary files and
// folders that this run made and has not yet renamed, kept in fixed buffers
// since a signal handler may neither allocate nor take a lock. A path made
// inside a listed folder is listed after it, and removed before it.
#pragma once

#include <signal.h>

#include <string>

namespace placings::contest {

// Blocks the cleanup signals (SIGINT, SIGTERM, SIGHUP, SIGPIPE) for as long
// as it lives: while the list changes, and around renames that must not be
// cut between two.
class SignalsHeld {
 public:
  SignalsHeld();
  ~SignalsHeld();
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t previous_;
};

// Makes a new temporary file, or folder, of the template
// (temporaryTemplate in leftovers.h), locked, and lists it; temporary then
// holds its name. The descriptor, or -1 with errno on failure.
int createPendingFile(std::string& temporary);
int createPendingFolder(std::string& temporary);

// Lists a path made inside a listed folder; false (errno set) when the
// list is full or the path too long.
bool addPending(const std::string& path);

// Forgets the listed paths, which were renamed or removed; call it with
// the signals held, in the same step as the renames.
void forgetPending();

// Removes the listed paths, the last made first, and forgets them.
void removePending();

}  // namespace placings::contest
