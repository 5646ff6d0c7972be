#include "contest/commands.h"

#include <optional>

#include "contest/contest_check.h"
#include "contest/contest_reader.h"
#include "contest/messages.h"

namespace placings::contest {

namespace {

// The folder as the messages name it: as given, without trailing slashes.
std::string folderName(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

struct LoadedContest {
  Contest contest;
  ContestIndex index;
  Diagnostics diagnostics;
  bool read = false;
};

LoadedContest load(const std::string& folder) {
  LoadedContest loaded;
  const std::optional<ContestFiles> files = readContestFolder(folder, loaded.diagnostics);
  if (!files) return loaded;
  loaded.contest = readContest(*files, loaded.diagnostics);
  loaded.index = checkContest(loaded.contest, loaded.diagnostics);
  loaded.read = true;
  return loaded;
}

std::string countText(long count, const char* one, const char* many) {
  return fill(trPlural(one, many, count), {std::to_string(count)});
}

std::string summary(const std::string& folder, const LoadedContest& loaded) {
  std::string line = folder + ": " + countText(loaded.diagnostics.errorCount(), "{0} error", "{0} errors") +
                     ", " + countText(loaded.diagnostics.warningCount(), "{0} warning", "{0} warnings");
  if (loaded.read) {
    line += "; " +
            countText(static_cast<long>(loaded.index.contestantByNumber.size()), "{0} contestant",
                      "{0} contestants") +
            ", " + countText(static_cast<long>(loaded.index.classById.size()), "{0} class", "{0} classes") +
            ", " + countText(static_cast<long>(loaded.contest.cards.size()), "{0} card", "{0} cards") + ", " +
            countText(loaded.index.missingCards, "{0} missing", "{0} missing");
  }
  return line;
}

void listDiagnostics(const std::string& folder, const Diagnostics& diagnostics, std::ostream& out) {
  for (const Diagnostic& diagnostic : diagnostics.sorted())
    out << formatDiagnostic(folder, diagnostic) << '\n';
}

}  // namespace

int runCheck(const std::string& folder, std::ostream& out) {
  const std::string name = folderName(folder);
  const LoadedContest loaded = load(name);
  listDiagnostics(name, loaded.diagnostics, out);
  out << summary(name, loaded) << '\n';
  return loaded.diagnostics.errorCount() == 0 ? 0 : 1;
}

}  // namespace placings::contest
