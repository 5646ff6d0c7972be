/*
 * Messages are kept in the order found and counted as they arrive; nothing is ordered until a
 * listing is asked for. formatDiagnostics then takes the sorted copy, gathers the messages that
 * repeat within one file, and passes the lines it keeps to formatDiagnostic. The line range it
 * prints for the repeats is read from the sorted list, so it depends on that order.
 */
#include "contest/model/diagnostics.h"

#include <algorithm>
#include <array>
#include <map>
#include <tuple>
#include <utility>

#include "contest/model/file_names.h"
#include "contest/model/messages.h"
#include "contest/model/text.h"

namespace placings::contest {

namespace {

// A station's cards-NAME.csv (or reasons-NAME.csv) stands with cards.csv.
std::size_t fileOrder(const std::string& file) {
  const auto& names = contestFileNames();
  const std::size_t dash = file.find('-');
  // "reasons-b.csv" is looked up as "reasons.csv" and gets place 4. A name that is not among the
  // five gets 5, and so sorts after them.
  const std::string kind = dash == std::string::npos ? file : file.substr(0, dash) + ".csv";
  return static_cast<std::size_t>(std::find(names.begin(), names.end(), kind) - names.begin());
}

}  // namespace

void Diagnostics::error(std::string file, long line, std::string message, std::string alike) {
  all_.push_back({Severity::error, std::move(file), line, std::move(message), false, std::move(alike)});
  ++errors_;
}

void Diagnostics::entryError(std::string file, long line, std::string message) {
  all_.push_back({Severity::error, std::move(file), line, std::move(message), true});
  // Counted in both totals, so errorCount() includes the entry errors.
  ++errors_;
  ++entryErrors_;
}

void Diagnostics::warning(std::string file, long line, std::string message, std::string alike) {
  all_.push_back({Severity::warning, std::move(file), line, std::move(message), false, std::move(alike)});
  ++warnings_;
}

void Diagnostics::note(std::string file, long line, std::string message) {
  all_.push_back({Severity::note, std::move(file), line, std::move(message)});
}

std::vector<Diagnostic> Diagnostics::sorted() const {
  std::vector<Diagnostic> ordered = all_;
  // The sort must be stable: messages of one severity, file and line compare equal and keep the
  // order in which they were found.
  std::stable_sort(ordered.begin(), ordered.end(), [](const Diagnostic& a, const Diagnostic& b) {
    if (a.severity != b.severity) return a.severity < b.severity;
    const std::size_t fa = fileOrder(a.file);
    const std::size_t fb = fileOrder(b.file);
    if (fa != fb) return fa < fb;
    // cards.csv before the stations' cards-NAME.csv, those by name.
    if (a.file != b.file) {
      const bool mainA = a.file.find('-') == std::string::npos;
      const bool mainB = b.file.find('-') == std::string::npos;
      // When just one of the two is the main file it goes first; two station files are ordered by
      // name.
      return mainA != mainB ? mainA : a.file < b.file;
    }
    return a.line < b.line;
  });
  return ordered;
}

std::string formatDiagnostic(const std::string& folder, const Diagnostic& diagnostic) {
  std::string text = folder.empty() ? diagnostic.file : folder + "/" + diagnostic.file;
  if (diagnostic.line > 0) text += ":" + std::to_string(diagnostic.line);
  text += ": ";
  text += diagnostic.severity == Severity::error     ? tr("error")
          : diagnostic.severity == Severity::warning ? tr("warning")
                                                     : tr("note");
  text += ": " + printable(diagnostic.message);
  return text;
}

std::vector<std::string> formatDiagnostics(const std::string& folder, const Diagnostics& diagnostics) {
  const std::vector<Diagnostic> sorted = diagnostics.sorted();
  // The lines of each message of each file, in the order listed.
  using Key = std::tuple<Severity, std::string, std::string>;
  const auto keyOf = [](const Diagnostic& diagnostic) {
    return Key{diagnostic.severity, diagnostic.file,
               diagnostic.alike.empty() ? diagnostic.message : diagnostic.alike};
  };
  std::map<Key, std::vector<long>> linesOf;
  // Filled before anything is listed, since the choice below needs the full count of repeats at
  // the first of them.
  for (const Diagnostic& diagnostic : sorted) linesOf[keyOf(diagnostic)].push_back(diagnostic.line);
  constexpr std::size_t shownInFull = 3;
  std::map<Key, std::size_t> listed;
  std::vector<std::string> lines;
  for (const Diagnostic& diagnostic : sorted) {
    const Key key = keyOf(diagnostic);
    const std::size_t seen = listed[key]++;
    const std::vector<long>& all = linesOf[key];
    // Four repeats are all listed, since folding the fourth would save no line. From five on, the
    // first three are.
    if (seen < shownInFull || all.size() == shownInFull + 1) {
      lines.push_back(formatDiagnostic(folder, diagnostic));
    } else if (seen == shownInFull) {
      const auto more = static_cast<long>(all.size() - shownInFull);
      Diagnostic rest = diagnostic;
      rest.line = 0;
      rest.message =
          fill(trPlural("and {0} more line like it (line {1})", "and {0} more lines like it (lines {1}–{2})",
                        more),
               {std::to_string(more), std::to_string(all[shownInFull]), std::to_string(all.back())});
      lines.push_back(formatDiagnostic(folder, rest));
    }
  }
  return lines;
}

}  // namespace placings::contest
