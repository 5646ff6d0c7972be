// Locks that keep two runs off the same files: an entry session holds its
// station's file, reconcile every station's. A lock is held until the
// object goes or the process ends, however it ends (SIGKILL, a power cut
// included); it is a file of its own beside the one it guards, NAME.lock,
// which stays, since removing it could let two runs each hold one.
#pragma once

#include <string>
#include <vector>

namespace placings::contest {

class FileLocks {
 public:
  FileLocks() = default;
  ~FileLocks();
  FileLocks(const FileLocks&) = delete;
  FileLocks& operator=(const FileLocks&) = delete;

  // Takes the lock of the file at path, waiting for no one; the failure,
  // empty when taken: a message that says another run holds it, or why the
  // lock could not be made ("PATH: reason").
  std::string take(const std::string& path);

 private:
  std::vector<int> fds_;
};

}  // namespace placings::contest
