// The only code of the contest tool that writes files, one file or a few
// beside each other (a folder of CSV reports is report_set.h's). Each file
// is written whole to a temporary file in its folder, put on the disk
// (fsync) and only then renamed over its name; none is renamed unless every
// one was written; after the renames the folder is put on the disk too, so
// that the renames themselves last.
//
// What a crash leaves: before the renames, every file as it was (and at
// most some temporary files beside them, named as leftovers.h says); during
// them, each file either as it was or whole, never a name given to a file
// whose data was still to be written; once the folder is on the disk,
// every file whole. An error or a signal (SIGINT, SIGTERM, SIGHUP, SIGPIPE)
// removes the temporary files before the program ends; those of a run
// killed outright are removed by the next run that writes in the same
// folder. A file that replaces another keeps its permissions.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace placings::contest {

struct OutputFile {
  std::string path;
  std::string contents;
};

// A file being written: its final path, its temporary one and its
// descriptor, -1 once closed. The descriptor stays open, and so the file
// locked, until it is renamed (leftovers.h).
struct TemporaryFile {
  std::string path;
  std::string temporary;
  int fd = -1;
};

// Files written one after another, their bytes handed over piece by piece
// so that none need be held whole, and renamed into place together by
// finish(), as writeFilesAtomically says. The first failure is kept and
// what follows it does nothing; files not finished are removed when the
// object goes (an error on the way, memory run out).
class AtomicFiles {
 public:
  AtomicFiles() = default;
  ~AtomicFiles();
  AtomicFiles(const AtomicFiles&) = delete;
  AtomicFiles& operator=(const AtomicFiles&) = delete;

  // Starts the next file; the one before it is then complete.
  void begin(const std::string& path);
  // Bytes at the end of the file begun last.
  void append(std::string_view bytes);
  // Renames every file into place unless one failed; the first failure
  // ("PATH: reason"), empty on success.
  std::string finish();

 private:
  void complete();
  void fail(const std::string& path, int error);

  std::vector<TemporaryFile> files_;
  std::string failed_;
  bool finished_ = false;
};

// Writes every file, then renames them all into place; on a failure to
// create, write or put on the disk any of them, or a folder in the place
// of one, none is renamed and the temporary files are removed. A rename
// that fails otherwise leaves the others made, each file being whole on the
// disk by then. Returns the first failure in the order of the files
// ("PATH: reason"), empty on success.
std::string writeFilesAtomically(const std::vector<OutputFile>& files);

// Appends rows to the file at path, made when missing, with header before
// them when the file is empty: a log that is never rewritten. The rows are
// on the disk when it returns, and so is the name of a file it made; the
// failure ("PATH: reason"), empty on success.
std::string appendToFile(const std::string& path, std::string_view header, std::string_view rows);

// Writes the text to standard output; the error message on failure.
std::string writeToStandardOutput(std::string_view text);

// Removes the temporary files when SIGINT, SIGTERM, SIGHUP or SIGPIPE ends
// the program. Installed once, at start-up.
void installOutputCleanup();

}  // namespace placings::contest
