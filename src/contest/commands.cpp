#include "contest/commands.h"

#include <dirent.h>
#include <sys/stat.h>

#include <optional>

#include "contest/check/contest_check.h"
#include "contest/check/contest_warnings.h"
#include "contest/example_contest.h"
#include "contest/model/file_names.h"
#include "contest/model/messages.h"
#include "contest/output/output_file.h"
#include "contest/output/output_place.h"
#include "contest/output/report_set.h"
#include "contest/read/contest_reader.h"
#include "contest/report/reports.h"
#include "contest/score/answer_scores.h"
#include "contest/score/resolve_contest.h"

namespace placings::contest {

// The folder as the messages name it: as given, without trailing slashes.
std::string folderName(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

namespace {

constexpr const char* programName = "placings-contest";

struct LoadedContest {
  Contest contest;
  ContestIndex index;
  AnswerScores answers;
  Diagnostics diagnostics;
  bool read = false;
};

// Read, checked, and its answers scored, which shows the cards that are
// entry errors.
LoadedContest load(const std::string& folder) {
  LoadedContest loaded;
  const std::optional<ContestFiles> files = readContestFolder(folder, loaded.diagnostics);
  if (!files) return loaded;
  loaded.contest = readContest(*files, loaded.diagnostics);
  loaded.index = checkContest(loaded.contest, loaded.diagnostics);
  remindOfMissingWork(loaded.contest, loaded.index, loaded.diagnostics);
  loaded.answers = scoreAnswers(loaded.contest, loaded.index);
  reportInvalidCards(loaded.contest, loaded.index, loaded.answers, loaded.diagnostics);
  loaded.read = true;
  return loaded;
}

// The classes that count: one per identifier, of a row without errors.
long countedClasses(const LoadedContest& loaded) {
  long counted = 0;
  for (std::size_t c = 0; c < loaded.contest.classes.size(); ++c)
    counted += loaded.index.isCounted(loaded.contest, c) ? 1 : 0;
  return counted;
}

// "1 confirmed, 0 in conflict, 1 entered once", after "2 entered" for a
// file.
std::string entryCounts(const EntryCounts& counts, bool entered) {
  return (entered ? countText(counts.entered(), "{0} entered", "{0} entered") + ", " : std::string()) +
         countText(counts.confirmed, "{0} confirmed", "{0} confirmed") + ", " +
         countText(counts.inConflict, "{0} in conflict", "{0} in conflict") + ", " +
         countText(counts.enteredOnce, "{0} entered once", "{0} entered once");
}

// Where cards (or reasons scores) come from several files, or are to be
// entered twice: how they agree, then what each file gives, a line each.
std::string entryLines(const LoadedContest& loaded, const char* kind, const std::vector<std::string>& files,
                       const EntryCounts& counts, const std::vector<EntryCounts>& ofFile) {
  if (files.empty() || (files.size() == 1 && !loaded.contest.settings.doubleEntry)) return {};
  std::string lines = "\n  " + std::string(kind) + ": " + entryCounts(counts, false);
  for (std::size_t f = 0; f < files.size(); ++f)
    lines += "\n  " + files[f] + ": " + entryCounts(ofFile[f], true);
  return lines;
}

// One line of the counts, then, for several entry stations or double
// entry, how the cards and reasons scores of each agree.
std::string summary(const std::string& folder, const LoadedContest& loaded) {
  std::string line = folder + ": " + countText(loaded.diagnostics.errorCount(), "{0} error", "{0} errors") +
                     ", " + countText(loaded.diagnostics.warningCount(), "{0} warning", "{0} warnings");
  // Without the settings' divisions no contestant is placed, and counts
  // would say only that.
  if (!loaded.read || !loaded.contest.readWhole.settings) return line;
  // Of a file not read whole the rest may be in the part not read, so it
  // gives no count; cards and reasons scores are counted, and found
  // missing, of the contestants and classes known.
  const ReadWhole& whole = loaded.contest.readWhole;
  const bool cardsKnown = whole.contestants && whole.classes && whole.cards;
  const bool reasonsKnown = whole.contestants && whole.classes && whole.reasons;
  const ContestIndex& index = loaded.index;
  const char* between = "; ";
  const auto add = [&](const std::string& count) {
    line += between + count;
    between = ", ";
  };
  if (whole.contestants)
    add(countText(static_cast<long>(index.contestantByNumber.size()), "{0} contestant", "{0} contestants"));
  if (whole.classes) add(countText(countedClasses(loaded), "{0} class", "{0} classes"));
  std::string stations;
  if (cardsKnown) {
    add(countText(index.cards.entered(), "{0} card", "{0} cards"));
    add(countText(index.missingCards, "{0} missing", "{0} missing"));
    stations += entryLines(loaded, tr("cards"), loaded.contest.cards.files, index.cards, index.cardsOfFile);
  }
  if (reasonsKnown) {
    add(countText(index.reasons.entered(), "{0} reasons score", "{0} reasons scores"));
    add(countText(index.missingReasons, "{0} missing", "{0} missing"));
    stations += entryLines(loaded, tr("reasons scores"), loaded.contest.reasons.files, index.reasons,
                           index.reasonsOfFile);
  }
  return line + stations;
}

void listDiagnostics(const std::string& folder, const Diagnostics& diagnostics, std::ostream& out) {
  for (const std::string& line : formatDiagnostics(folder, diagnostics)) out << line << '\n';
}

// lstat does not follow a symbolic link, so a link whose target is gone still counts as existing
// and runInit leaves it alone.
bool exists(const std::string& path) {
  struct stat status {};
  return lstat(path.c_str(), &status) == 0;
}

// The first file of the folder that the reading of a contest would take,
// a station's too, in the order of the messages: a folder that holds one is
// a contest, or part of one, and the example is not written beside it.
// Empty when there is none, or no folder.
std::string firstContestFile(const std::string& folder) {
  for (const std::string& name : contestFileNames()) {
    if (exists(folder + "/" + name)) return name;
  }
  std::string first;
  if (DIR* listing = opendir(folder.c_str())) {
    while (const dirent* entry = readdir(listing)) {
      const std::string_view name = entry->d_name;
      if (isContestFileName(name) && (first.empty() || name < first)) first = name;
    }
    closedir(listing);
  }
  return first;
}

// The files that the contest folder's reading takes, every station's too.
std::vector<std::string> inputsOf(const std::string& folder, const Contest& contest) {
  std::vector<std::string> inputs;
  for (const std::string& name : contestFileNames()) inputs.push_back(folder + "/" + name);
  for (const std::string& name : contest.cards.files) inputs.push_back(folder + "/" + name);
  for (const std::string& name : contest.reasons.files) inputs.push_back(folder + "/" + name);
  return inputs;
}

// The bytes of a CSV report set into its files as the renderer makes them.
class SetSink final : public ReportSink {
 public:
  explicit SetSink(ReportSet& set) : set_(set) {}
  void beginFile(const std::string& name) override { set_.begin(name); }
  void write(std::string_view bytes) override { set_.append(bytes); }

 private:
  ReportSet& set_;
};

// The bytes of a text or HTML report into its one file.
class FileSink final : public ReportSink {
 public:
  explicit FileSink(AtomicFiles& files) : files_(files) {}
  void beginFile(const std::string&) override {}
  void write(std::string_view bytes) override { files_.append(bytes); }

 private:
  AtomicFiles& files_;
};

// The report's bytes to standard output as they come; the first failure
// kept, and nothing written after it.
class StandardOutputSink final : public ReportSink {
 public:
  std::string failed;
  void beginFile(const std::string&) override {}
  void write(std::string_view bytes) override {
    if (failed.empty()) failed = writeToStandardOutput(bytes);
  }
};

const char* extensionOf(ReportFormat format) {
  switch (format) {
    case ReportFormat::csv:
      return "";
    case ReportFormat::text:
      return ".txt";
    case ReportFormat::html:
      return ".html";
  }
  return "";
}

// Whether the reports may go to their place, in folders made as needed:
// never over a file of the contest nor into its folder, and a set only into
// a folder that holds nothing else. The failure, empty when they may.
std::string prepareReportFiles(const std::string& folder, const Contest& contest, const ReportPlace& place) {
  if (std::string refused = refusedPlace(folder, inputsOf(folder, contest), place); !refused.empty())
    return refused;
  return makeFolders(place.csvFiles.empty() ? folderOf(place.output) : place.output);
}

// The results computed, their reports built, and the files written whole or
// not at all; a note on the errors stream where the set could not be
// replaced in one step.
std::string writeReports(const ResultsRequest& request, LoadedContest& loaded, std::ostream& errors) {
  const std::string folder = folderName(request.folder);
  const ResolvedContest resolved = resolveContest(loaded.contest, loaded.index, std::move(loaded.answers));
  const auto render = [&](ReportSink& sink) {
    if (request.format == ReportFormat::csv) {
      writeCsvReports(sink, resolved, request.reports);
    } else if (request.format == ReportFormat::text) {
      writeTextReport(sink, resolved, request.reports);
    } else {
      writeHtmlReport(sink, resolved, request.reports);
    }
  };
  if (request.format != ReportFormat::csv && request.output.empty()) {
    StandardOutputSink sink;
    render(sink);
    return sink.failed;
  }
  ReportPlace place{folderName(request.output), {}, extensionOf(request.format)};
  if (request.format == ReportFormat::csv) place.csvFiles = csvFileNames(request.reports);
  if (std::string failed = prepareReportFiles(folder, loaded.contest, place); !failed.empty()) return failed;
  if (request.format != ReportFormat::csv) {
    AtomicFiles files;
    files.begin(place.output);
    FileSink sink(files);
    render(sink);
    return files.finish();
  }
  ReportSet set(place.output);
  SetSink sink(set);
  render(sink);
  std::string failed = set.finish();
  if (failed.empty() && set.replacedOneByOne()) {
    errors << programName << ": "
           << fill(tr("{0}: this file system cannot exchange two folders in one step, so the reports were "
                      "replaced one by one"),
                   {place.output})
           << '\n';
  }
  return failed;
}

}  // namespace

int runCheck(const std::string& folder, std::ostream& out) {
  const std::string name = folderName(folder);
  const LoadedContest loaded = load(name);
  listDiagnostics(name, loaded.diagnostics, out);
  out << summary(name, loaded) << '\n';
  // Warnings alone still give 0.
  return loaded.diagnostics.errorCount() == 0 ? 0 : 1;
}

int runResults(const ResultsRequest& request, std::ostream& errors) {
  const std::string name = folderName(request.folder);
  LoadedContest loaded = load(name);
  listDiagnostics(name, loaded.diagnostics, errors);
  long blocking = loaded.diagnostics.errorCount();
  if (request.acceptInvalidCards) blocking -= loaded.diagnostics.entryErrorCount();
  if (!loaded.read || blocking > 0) {
    errors << summary(name, loaded) << '\n';
    errors << programName << ": " << tr("no results while the contest has errors") << '\n';
    return 1;
  }
  if (loaded.contest.settings.doubleEntry && loaded.index.singleEntries > 0 && !request.acceptSingleEntry) {
    errors << summary(name, loaded) << '\n';
    errors << programName << ": "
           << fill(trPlural("no results while {0} card or reasons score is entered once (or give "
                            "--accept-single-entry)",
                            "no results while {0} cards or reasons scores are entered once (or give "
                            "--accept-single-entry)",
                            loaded.index.singleEntries),
                   {std::to_string(loaded.index.singleEntries)})
           << '\n';
    return 1;
  }
  if (const std::string failed = writeReports(request, loaded, errors); !failed.empty()) {
    errors << programName << ": " << failed << '\n';
    return 1;
  }
  return 0;
}

int runInit(const std::string& folder, std::ostream& out, std::ostream& errors) {
  const std::string name = folderName(folder);
  if (const std::string found = firstContestFile(name); !found.empty()) {
    errors << programName << ": " << fill(tr("{0} already exists; nothing was written"), {name + "/" + found})
           << '\n';
    return 1;
  }
  std::vector<OutputFile> files;
  for (const ExampleFile& example : exampleContest())
    files.push_back({name + "/" + example.name, example.contents});
  std::string failed = makeFolder(name);
  if (failed.empty()) failed = writeFilesAtomically(files);
  if (!failed.empty()) {
    errors << programName << ": " << failed << '\n';
    return 1;
  }
  out << fill(tr("An example contest is in {0}. Next: placings-contest check {0}"), {name}) << '\n';
  return 0;
}

}  // namespace placings::contest
