/*
 * Starts the two interactive sessions, typing entries at one station and reconciling stations, and
 * turns how they end into an exit status. Each command works out the names of its files, opens
 * them, and only then opens the terminal for the session. In this order a failure to open the
 * files, or the finding that nothing needs settling, is told in plain lines with no terminal
 * opened. The session's outcome then goes through the terminal's finish, which gives the status
 * returned.
 */
#include "contest/enter/entry_commands.h"

#include <unistd.h>

#include <algorithm>

#include "common/posix.h"
#include "common/program_end.h"
#include "contest/enter/entry_console.h"
#include "contest/enter/entry_files.h"
#include "contest/enter/reconcile.h"
#include "contest/model/messages.h"
#include "contest/read/contest_files.h"
#include "platform/terminal.h"

namespace placings::contest {

namespace {

constexpr const char* programName = "placings-contest";

// Returns 1 so that a caller can write the reason and leave in one statement.
int refuse(const std::string& errors) {
  writeAll(STDERR_FILENO, errors);
  return 1;
}

}  // namespace

int runEnter(const EnterRequest& request) {
  // Before any descriptor of the session's own is opened: a closed standard
  // input must not become the lock's.
  fillClosedStandardDescriptors();
  const EntryKind kind = request.reasons ? EntryKind::reasons : EntryKind::cards;
  std::string errors;
  const std::unique_ptr<EntryFiles> files =
      openEntryFiles(request.folder, entryFileNames(request.folder, kind, request.station), errors);
  if (!files) return refuse(errors + programName + ": " + tr("the session did not start") + "\n");
  // Input from a terminal is saved before each prompt; from a pipe, where isatty gives 0, saving
  // waits for the end of a class.
  EntrySession session{request.station, *files, isatty(STDIN_FILENO) != 0};
  const auto terminal = openTerminalPlatform({}, programName);
  if (!terminal) return 1;  // the reason is already on standard error
  const SessionOutcome outcome = runEntrySession(terminal->platform(), session);
  return terminal->finish(outcome.status, outcome.problem);
}

namespace {

// The folder's files of cards and reasons (cards.csv, reasons.csv and each
// station's), and those that the kept stations lack of a kind the folder
// has.
std::vector<std::string> reconciledFiles(const std::string& folder, const std::vector<std::string>& kept) {
  std::vector<std::string> names;
  for (const EntryKind kind : {EntryKind::cards, EntryKind::reasons}) {
    std::vector<std::string> ofKind;
    for (const std::string& name : filesOfKind(folder, kindName(kind)))
      if (identityOf(folder + "/" + name).exists) ofKind.push_back(name);
    // A kind with no file on disk is skipped before the kept stations are looked at, so a contest
    // without reasons gets no reasons files. With A and B kept and only A's cards on disk, B's
    // cards file is added and nothing else.
    if (ofKind.empty()) continue;
    for (const std::string& station : kept) {
      const std::string name = stationFileName(kind, station);
      if (std::find(ofKind.begin(), ofKind.end(), name) == ofKind.end()) ofKind.push_back(name);
    }
    names.insert(names.end(), ofKind.begin(), ofKind.end());
  }
  return names;
}

// Each station once, in the order its files are met, so a station with both cards and reasons
// counts once towards the limit of two. Names that belong to no station are passed over.
std::vector<std::string> stationsOf(const std::vector<std::string>& names) {
  std::vector<std::string> stations;
  for (const std::string& name : names) {
    std::string station = stationOfFile(EntryKind::cards, name);
    if (station.empty()) station = stationOfFile(EntryKind::reasons, name);
    if (station.empty()) continue;
    if (std::find(stations.begin(), stations.end(), station) == stations.end()) stations.push_back(station);
  }
  return stations;
}

}  // namespace

int runReconcile(const ReconcileRequest& request) {
  fillClosedStandardDescriptors();
  std::vector<std::string> kept = request.stations;
  const std::vector<std::string> names = reconciledFiles(request.folder, kept);
  // With no stations named, the files tell them: one or two are kept as found, three or more are
  // refused before openEntryFiles, since the caller has to choose.
  if (kept.empty()) {
    kept = stationsOf(names);
    if (kept.size() > 2) {
      writeAll(
          STDERR_FILENO,
          usageErrorLine(programName, fill(tr("the folder holds {0} stations' files: name the two to keep "
                                              "with --stations A,B"),
                                           {std::to_string(kept.size())})));
      return usageErrorStatus;
    }
  }
  std::string errors;
  const std::unique_ptr<EntryFiles> files = openEntryFiles(request.folder, names, errors);
  if (!files) return refuse(errors + programName + ": " + tr("reconcile did not start") + "\n");
  ReconcileSession session{*files, kept, isatty(STDIN_FILENO) != 0};
  const std::vector<ReconcileItem> items = itemsToSettle(session);
  if (items.empty()) {
    const std::string said =
        files->contest.settings.doubleEntry
            ? tr("Nothing to reconcile: the stations agree on every card and reasons score, "
                 "and each is entered twice.")
            : tr("Nothing to reconcile: the stations agree on every card and reasons score.");
    writeAll(STDOUT_FILENO, said + "\n");
    return 0;
  }
  const auto terminal = openTerminalPlatform({}, programName);
  if (!terminal) return 1;
  const SessionOutcome outcome = runReconcileSession(terminal->platform(), session, items);
  return terminal->finish(outcome.status, outcome.problem);
}

}  // namespace placings::contest
