// Reports are written to a temporary file beside their final name and
// renamed over it once complete, so that an error or a signal never leaves a
// half-written report under that name; a signal also removes the temporary
// files before the program ends by it.
#pragma once

#include <string>
#include <vector>

namespace placings::contest {

struct OutputFile {
  std::string path;
  std::string contents;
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
