// The contest reader on arbitrary bytes: one input is split at its NUL
// bytes into contest.toml, classes.csv, contestants.csv, cards.csv,
// reasons.csv (absent when the input has fewer than four NULs) and the files
// of a second entry station, cards-b.csv and reasons-b.csv (when it has
// more), read, checked, and, when the check lets results through, scored
// and reported in every format. Bad input must give messages, never a
// crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "contest/check/contest_check.h"
#include "contest/check/contest_warnings.h"
#include "contest/read/contest_reader.h"
#include "contest/report/reports.h"
#include "contest/score/answer_scores.h"
#include "contest/score/resolve_contest.h"
#include "support/contest_reports.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace placings::contest;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> parts;
  while (parts.size() < 6 && input.find('\0') != std::string_view::npos) {
    parts.emplace_back(input.substr(0, input.find('\0')));
    input.remove_prefix(parts.back().size() + 1);
  }
  const std::size_t given = parts.size() + 1;
  parts.emplace_back(input);
  parts.resize(7);
  ContestFiles files{parts[0], parts[1], parts[2], {{"cards.csv", parts[3]}}};
  if (given >= 5) files.reasons.push_back({"reasons.csv", parts[4]});
  if (given >= 6) files.cards.push_back({"cards-b.csv", parts[5]});
  if (given >= 7) files.reasons.push_back({"reasons-b.csv", parts[6]});

  Diagnostics diagnostics;
  const Contest contest = readContest(files, diagnostics);
  const ContestIndex index = checkContest(contest, diagnostics);
  remindOfMissingWork(contest, index, diagnostics);
  AnswerScores answers = scoreAnswers(contest, index);
  reportInvalidCards(contest, index, answers, diagnostics);
  for (const Diagnostic& diagnostic : diagnostics.sorted()) formatDiagnostic("fuzz", diagnostic);
  if (diagnostics.errorCount() - diagnostics.entryErrorCount() == 0) {
    const ResolvedContest resolved = resolveContest(contest, index, std::move(answers));
    for (const TeamResult& team : resolved.teams) {
      if (contest.settings.countedMembers &&
          static_cast<long>(team.counted.size()) > *contest.settings.countedMembers) {
        __builtin_trap();
      }
    }
    testing::textReport(resolved);
    testing::htmlReport(resolved);
    testing::csvReports(resolved);
  }
  return 0;
}
