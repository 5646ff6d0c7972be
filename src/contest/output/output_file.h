// Reports are written to a temporary file beside their final name and
// renamed over it once complete, so that an error or a signal never leaves a
// half-written report under that name; a signal also removes the temporary
// files before the program ends by it, and a later run those of a run that
// was killed (leftovers.h). A report that replaces a file keeps that file's
// permissions.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace placings::contest {

struct OutputFile {
  std::string path;
  std::string contents;
};

// Files written a piece at a time to temporary names, then given their
// names together by commit(). Each file may be written and flushed on a
// thread of its own, one thread to a file; the calls of one file do nothing
// after its first failure, which commit() then reports. The temporary files
// are removed on a failure, and by the destructor when commit() was not
// reached.
class AtomicFiles {
 public:
  // Creates a temporary file beside each path, in turn; the first that
  // cannot be created is the failure, and none after it is created.
  explicit AtomicFiles(const std::vector<std::string>& paths);
  ~AtomicFiles();
  AtomicFiles(const AtomicFiles&) = delete;
  AtomicFiles& operator=(const AtomicFiles&) = delete;

  // Whether every temporary file was created.
  bool created() const { return failure_.empty(); }
  // Appends to the file of that number (in the order of the paths), and
  // starts putting the piece on the disk.
  void write(std::size_t file, std::string_view piece);
  // Puts the file on the disk: its writer's last call.
  void flush(std::size_t file);
  // Once no file is being written: flushes those not flushed yet, then
  // renames them all into place, side by side. On a failure to create,
  // write or flush a file, or a folder in the place of one, none is
  // renamed; a rename that fails otherwise leaves the others made, each file
  // being whole on the disk by then. The first failure in the order of the
  // paths is returned ("PATH: reason"), empty on success.
  std::string commit();

 private:
  struct Temporary {
    std::string path;  // the final one
    std::string temporary;
    int fd = -1;
    off_t written = 0;
    int error = 0;  // the first errno met, 0 when none
    bool flushed = false;
  };
  void removeTemporaries();

  std::vector<Temporary> files_;
  std::string failure_;  // of creating the temporary files
  mode_t mask_ = 0;
  bool committed_ = false;
};

// Writes every file, then renames them all into place; on a failure none is
// renamed and the temporary files are removed. Returns the error message
// ("PATH: reason"), empty on success.
std::string writeFilesAtomically(const std::vector<OutputFile>& files);

// Writes the text to standard output; the error message on failure.
std::string writeToStandardOutput(const std::string& text);

// Removes the temporary files when SIGINT, SIGTERM, SIGHUP or SIGPIPE ends
// the program. Installed once, at start-up.
void installOutputCleanup();

}  // namespace placings::contest
