/*
 * Starts a session on its station files and keeps the contest in step with them. Opening goes in a
 * fixed order: lock the names, make the files that do not exist, read the folder, refuse what a
 * rewrite would lose, then fill each table from the checked contest and resolve it. From then on
 * the table stands for a file held here, whatever the disk holds. resolveAgain compares table
 * revisions and disk identities with lastRead, and only on a difference rebuilds rows, index and
 * resolved contest together.
 */
#include "contest/enter/entry_files.h"

#include <algorithm>

#include "contest/model/hundredths.h"
#include "contest/model/messages.h"
#include "contest/read/contest_files.h"
#include "contest/read/contest_reader.h"
#include "contest/read/csv_table.h"
#include "contest/score/answer_scores.h"
#include "contest/score/resolve_contest.h"

namespace placings::contest {

namespace {

// Any name that does not begin with "cards" counts as reasons, so only names of station files
// belong here.
EntryKind kindOf(const std::string& name) {
  return name.starts_with("cards") ? EntryKind::cards : EntryKind::reasons;
}

// The text read of one of the folder's files, by its name.
const std::string* textOf(const ContestFiles& files, const std::string& name) {
  for (const auto* kind : {&files.cards, &files.reasons}) {
    for (const NamedText& file : *kind)
      if (file.name == name) return &file.text;
  }
  // The pointer looks into files and lasts no longer than they do; null means that the folder's
  // reading did not include the name.
  return nullptr;
}

// The number of columns of a file's header: a station file is written again
// with its three alone.
std::size_t headerColumns(const std::string& text, const std::string& name) {
  // Only the first row sets the count: a header of four fields gives 4, which openEntryFiles
  // refuses, and a text without rows gives 0, which passes.
  std::size_t columns = 0;
  bool header = true;
  Diagnostics ignored;
  forEachCsvRow(text, name, ignored, [&](long, const std::vector<std::string_view>& fields) {
    if (header) columns = fields.size();
    header = false;
  });
  return columns;
}

void addErrors(const std::string& folder, const Diagnostics& diagnostics, std::string& errors,
               const std::vector<std::string>& onlyOf = {}) {
  for (const Diagnostic& diagnostic : diagnostics.sorted()) {
    if (diagnostic.severity != Severity::error) continue;
    // An empty onlyOf lets the errors of every file through.
    if (!onlyOf.empty() && std::find(onlyOf.begin(), onlyOf.end(), diagnostic.file) == onlyOf.end()) continue;
    errors += formatDiagnostic(folder, diagnostic) + "\n";
  }
}

// The rows of one station file as the contest read them.
StationTable tableOf(const std::string& name, const Contest& contest, const ContestIndex& index) {
  StationTable table(kindOf(name));
  // A class the index does not know keeps its identifier as written beside unknownClass, so that
  // the row is still in the table when the file is written again.
  const auto classOf = [&](std::string_view id) { return index.classOf(id).value_or(unknownClass); };
  if (table.kind() == EntryKind::cards) {
    for (const Card& card : contest.cards.rows) {
      if (contest.cards.fileOf(card) != name) continue;
      const std::string_view id = contest.cards.classIdOf(card);
      table.keepRead(
          {card.contestant, std::string(id), classOf(id), std::string(contest.cards.answerOf(card))});
    }
  } else {
    for (const ReasonsScore& reasons : contest.reasons.rows) {
      if (contest.reasons.fileOf(reasons) != name) continue;
      const std::string_view id = contest.reasons.classIdOf(reasons);
      // The score goes through reasonsValue, as in EntryRules::judge, so that rows read and rows
      // typed have one form.
      table.keepRead(
          {reasons.contestant, std::string(id), classOf(id), reasonsValue(reasons.absent, reasons.score)});
    }
  }
  return table;
}

}  // namespace

std::vector<std::string> entryFileNames(const std::string& folder, EntryKind kind,
                                        const std::string& station) {
  std::vector<std::string> names{stationFileName(kind, station)};
  const std::vector<std::string> cards = filesOfKind(folder, "cards");
  // filesOfKind can name a file that does not exist; a single such name is how a folder without
  // cards shows here.
  if (kind == EntryKind::reasons && cards.size() == 1 && !identityOf(folder + "/" + cards.front()).exists)
    names.push_back(stationFileName(EntryKind::cards, station));
  return names;
}

std::unique_ptr<EntryFiles> openEntryFiles(const std::string& folder, const std::vector<std::string>& names,
                                           std::string& errors) {
  auto opened = std::make_unique<EntryFiles>();
  opened->folder = folder;
  // Every lock is taken before any file is looked at or made, so a name that cannot be locked ends
  // the opening with the folder untouched.
  for (const std::string& name : names) {
    if (std::string failed = opened->locks.take(folder + "/" + name); !failed.empty()) {
      errors += failed + "\n";
      return nullptr;
    }
  }
  for (const std::string& name : names) {
    // The identity is noted before the folder is read, to be compared once the reading is done.
    StationFile file{folder, name, StationTable(kindOf(name)), identityOf(folder + "/" + name), false};
    if (!file.seen.exists) {
      file.unsaved = true;
      if (std::string failed = saveStationFiles({&file}); !failed.empty()) {
        errors += failed + "\n";
        return nullptr;
      }
    }
    opened->files.push_back(std::move(file));
  }

  Diagnostics diagnostics;
  // This comes after the new files are made, so that they are part of what is read.
  const std::optional<ContestFiles> files = readContestFolder(folder, diagnostics);
  if (!files) {
    addErrors(folder, diagnostics, errors);
    return nullptr;
  }
  opened->contest = readContest(*files, diagnostics);
  for (StationFile& file : opened->files) {
    const std::string* text = textOf(*files, file.name);
    // The same identity before and after the reading shows that the text is the file's present
    // one; the tables made from it would otherwise write back old rows.
    if (!(identityOf(file.path()) == file.seen) || text == nullptr) {
      errors += fill(tr("{0}: the file changed while it was read; run again"), {file.path()}) + "\n";
      return nullptr;
    }
    if (headerColumns(*text, file.name) > 3) {
      errors += fill(tr("{0}: the header has columns besides the three of a station file, which writing it "
                        "again would lose; move them to another file"),
                     {file.path()}) +
                "\n";
      return nullptr;
    }
  }
  if (diagnostics.errorCount() > 0) {
    // errors may already hold text from the caller, so growth, not emptiness, tells whether a
    // station file had an error. Errors in other files alone do not stop the session.
    const std::size_t before = errors.size();
    addErrors(folder, diagnostics, errors, names);
    if (errors.size() > before) {
      errors += tr("a station file holds rows that cannot be read, which writing it again would lose; mend "
                   "them first (placings-contest check)") +
                std::string("\n");
      return nullptr;
    }
  }
  // What the check finds is not reported here and does not stop the opening. The index has to be
  // there before tableOf and scoreAnswers, which both look things up in it.
  Diagnostics checked;
  opened->index = checkContest(opened->contest, checked);
  for (StationFile& file : opened->files) file.table = tableOf(file.name, opened->contest, opened->index);
  // lastRead is still empty at this point, so the first resolveAgain has no earlier reading to
  // compare with and takes the files afresh.
  opened->resolved =
      resolveContest(opened->contest, opened->index, scoreAnswers(opened->contest, opened->index));
  return opened;
}

namespace {

using ReadFile = EntryFiles::ReadFile;

// The file as the contest is to be resolved from it, given what was last
// read of it: a station file's text made again from its table once put
// changed it, another's read again once it changed on the disk. Another
// that cannot be read whole now keeps what was last read, none if nothing
// was.
std::optional<ReadFile> takeAgain(const EntryFiles& files, const std::string& name,
                                  std::optional<ReadFile> last, bool& changed) {
  for (const StationFile& held : files.files) {
    if (held.name != name) continue;
    // With revision 4 last taken and the table still at 4, the text stands; at 5 it is made again.
    // The disk is not asked, so entries not yet saved count too.
    if (last && last->revision == held.table.revision()) return last;
    changed = true;
    return ReadFile{name, held.table.csv(), {}, held.table.revision()};
  }
  const std::string path = files.folder + "/" + name;
  const FileIdentity now = identityOf(path);
  if (last && now == last->seen) return last;
  const FileRead text = readContestFile(path);
  // A file that changed during the reading may be half old, half new. Its last reading is returned
  // with the old identity and changed is left alone, so the next call tries again.
  if (!text.text || !(identityOf(path) == now)) return last;
  changed = true;
  return ReadFile{name, *text.text, now, 0};
}

}  // namespace

void resolveAgain(EntryFiles& files, EntryKind kind) {
  std::vector<ReadFile> taken;
  bool changed = false;
  // Taking each listed file out of lastRead leaves there only those no longer listed: with A and B
  // read last and A and C listed now, B remains and counts as a change.
  for (const std::string& name : filesOfKind(files.folder, kindName(kind))) {
    std::optional<ReadFile> last;
    const auto before = std::find_if(files.lastRead.begin(), files.lastRead.end(),
                                     [&](const ReadFile& file) { return file.name == name; });
    if (before != files.lastRead.end()) {
      last = std::move(*before);
      files.lastRead.erase(before);
    }
    if (std::optional<ReadFile> file = takeAgain(files, name, std::move(last), changed))
      taken.push_back(std::move(*file));
  }
  // What is left was read of a file that is gone.
  changed = changed || !files.lastRead.empty();
  // Needed even when nothing changed, since the loop moved the readings out of lastRead.
  files.lastRead = std::move(taken);
  if (!changed) return;
  Diagnostics ignored;  // the files' own errors are check's to tell
  if (kind == EntryKind::cards) {
    // The readers add each file's rows to the same table, so it is emptied first, and files that
    // did not change are parsed again from their kept text.
    files.contest.cards = {};
    for (const ReadFile& file : files.lastRead)
      readCardsFile(file.text, file.name, files.contest.cards, ignored);
  } else {
    files.contest.reasons = {};
    for (const ReadFile& file : files.lastRead)
      readReasonsFile(file.text, file.name, files.contest.reasons, ignored);
  }
  // The index is made from the new rows before anything is scored with it. Both members are
  // assigned in place, so an EntryRules bound to them goes on with the new contents.
  files.index = checkContest(files.contest, ignored);
  files.resolved = resolveContest(files.contest, files.index, scoreAnswers(files.contest, files.index));
}

}  // namespace placings::contest
