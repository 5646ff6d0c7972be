// The only code of the contest tool that writes files. Each file is written
// whole to a temporary file beside its final name, put on the disk (fsync)
// and only then renamed over that name; none is renamed unless every one was
// written; after the renames the folder is put on the disk too, so that the
// renames themselves last.
//
// What a crash leaves: before the renames, every report as it was (and at
// most some temporary files "NAME.tmp-XXXXXX" beside them); during them,
// each report either as it was or whole, never a name given to a file
// whose data was still to be written; once the folder is on the disk,
// every report whole. An error or a signal (SIGINT, SIGTERM, SIGHUP,
// SIGPIPE) removes the temporary files before the program ends; those of a
// run killed outright are removed by the next run beside the same reports
// (leftovers.h). A report that replaces a file keeps that file's
// permissions.
#pragma once

#include <string>
#include <vector>

namespace placings::contest {

struct OutputFile {
  std::string path;
  std::string contents;
};

// Writes every file, then renames them all into place; on a failure to
// create, write or put on the disk any of them, or a folder in the place
// of one, none is renamed and the temporary files are removed. A rename
// that fails otherwise leaves the others made, each file being whole on the
// disk by then. Returns the first failure in the order of the files
// ("PATH: reason"), empty on success.
std::string writeFilesAtomically(const std::vector<OutputFile>& files);

// Writes the text to standard output; the error message on failure.
std::string writeToStandardOutput(const std::string& text);

// Removes the temporary files when SIGINT, SIGTERM, SIGHUP or SIGPIPE ends
// the program. Installed once, at start-up.
void installOutputCleanup();

}  // namespace placings::contest
