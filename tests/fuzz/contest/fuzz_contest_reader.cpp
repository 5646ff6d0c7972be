// The contest reader on arbitrary bytes: one input is split at its NUL
// bytes into contest.toml, classes.csv, contestants.csv, cards.csv and
// reasons.csv (absent when the input has fewer than four NULs), read,
// checked, and, when the check lets results through, scored and reported in
// every format. Bad input must give messages, never a crash. Each CSV part
// without a double quote is also split as the reader splits such texts,
// which must give libcsv's rows on libcsv's lines.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "contest/check/contest_check.h"
#include "contest/read/contest_reader.h"
#include "contest/read/csv_table.h"
#include "contest/report/reports.h"
#include "contest/score/standings.h"

namespace {

using Rows = std::vector<std::pair<long, std::vector<std::string>>>;

placings::contest::CsvRowHandler collectInto(Rows& rows) {
  return [&rows](long line, const std::vector<std::string_view>& fields) {
    rows.emplace_back(line, std::vector<std::string>(fields.begin(), fields.end()));
  };
}

void checkSplitAgainstLibcsv(std::string_view text) {
  if (text.find('"') != std::string_view::npos) return;
  Rows byLibcsv;
  Rows bySplit;
  if (!placings::contest::csvRowsByLibcsv(text, collectInto(byLibcsv))) __builtin_trap();
  placings::contest::csvRowsBySplit(text, collectInto(bySplit));
  if (bySplit != byLibcsv) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace placings::contest;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> parts;
  while (parts.size() < 4 && input.find('\0') != std::string_view::npos) {
    parts.emplace_back(input.substr(0, input.find('\0')));
    input.remove_prefix(parts.back().size() + 1);
  }
  const bool withReasons = parts.size() == 4;
  parts.emplace_back(input);
  parts.resize(5);
  for (std::size_t i = 1; i < parts.size(); ++i) checkSplitAgainstLibcsv(parts[i]);
  ContestFiles files{parts[0], parts[1], parts[2], parts[3], {}};
  if (withReasons) files.reasons = parts[4];

  Diagnostics diagnostics;
  const Contest contest = readContest(files, diagnostics);
  const ContestIndex index = checkContest(contest, diagnostics);
  for (const Diagnostic& diagnostic : diagnostics.sorted()) formatDiagnostic("fuzz", diagnostic);
  if (diagnostics.errorCount() - diagnostics.entryErrorCount() == 0) {
    const Results results = computeResults(contest, index);
    for (const TeamResult& team : results.teams) {
      if (contest.settings.countedMembers &&
          static_cast<long>(team.counted.size()) > *contest.settings.countedMembers) {
        __builtin_trap();
      }
    }
    textReport(contest, index, results);
    htmlReport(contest, index, results);
    csvReports(contest, index, results);
  }
  return 0;
}
