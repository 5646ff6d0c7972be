// Reports are written to a temporary file beside their final name and
// renamed over it once complete, so that an error or a signal never leaves a
// half-written report under that name; a signal also removes the temporary
// files before the program ends by it.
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
// names together by commit(). The first failure is kept, and later calls
// do nothing; the temporary files are removed on a failure, and by the
// destructor when commit() was not reached.
class AtomicFiles {
 public:
  AtomicFiles();
  ~AtomicFiles();
  AtomicFiles(const AtomicFiles&) = delete;
  AtomicFiles& operator=(const AtomicFiles&) = delete;

  // Starts the next file: what is written goes to it.
  void open(const std::string& path);
  void write(std::string_view piece);
  // Puts every file on the disk, then renames them all into place; on a
  // failure none is renamed. Returns the error message ("PATH: reason"),
  // empty on success.
  std::string commit();

 private:
  struct Temporary {
    std::string path;  // the final one
    std::string temporary;
    int fd = -1;
  };
  void fail(const std::string& path, int error);
  void startWriteback();

  std::vector<Temporary> files_;
  std::string failure_;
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
