#include "contest/report_labels.h"
#include "contest/reports.h"
#include "contest/text.h"

namespace placings::contest {

namespace {

// Quoted as RFC 4180 asks only where it must be, so that the files read
// plainly too.
std::string csvField(const std::string& text) {
  const bool quote = text.find_first_of(",\"\r\n") != std::string::npos ||
                     (!text.empty() && (text.front() == ' ' || text.back() == ' '));
  if (!quote) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

void addRow(std::string& csv, const std::vector<std::string>& fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) csv += ',';
    csv += csvField(fields[i]);
  }
  csv += '\n';
}

std::string individualsCsv(const Contest& contest, const Results& results) {
  std::string csv;
  addRow(csv, {"division", "rank", "contestant", "name", "team", "placings", "reasons", "questions", "total",
               "tiebreak"});
  for (const DivisionResults& division : results.divisions) {
    for (const RankedEntry& entry : division.individuals) {
      const ContestantResult& result = results.contestants[entry.item];
      const Contestant& contestant = contest.contestants[result.contestant];
      addRow(csv,
             {contest.divisions[division.division].id, std::to_string(entry.rank),
              std::to_string(contestant.number), contestant.name, contestant.team,
              formatHundredths(result.totals.placings), formatHundredths(result.totals.reasons),
              formatHundredths(result.totals.questions), formatHundredths(result.totals.total()),
              separationText(entry.separation, contest.settings.individualTieBreak, Wording::identifiers)});
    }
  }
  return csv;
}

std::string teamsCsv(const Contest& contest, const Results& results) {
  std::string csv;
  addRow(csv, {"division", "rank", "team", "total", "counted", "dropped", "tiebreak"});
  for (const DivisionResults& division : results.divisions) {
    for (const RankedEntry& entry : division.teams) {
      const TeamResult& team = results.teams[entry.item];
      addRow(csv, {contest.divisions[division.division].id, std::to_string(entry.rank), team.name,
                   formatHundredths(team.totals.total()), numbersOf(contest, results, team.counted),
                   numbersOf(contest, results, team.dropped),
                   separationText(entry.separation, contest.settings.teamTieBreak, Wording::identifiers)});
    }
  }
  return csv;
}

std::string classesCsv(const Contest& contest, const ContestIndex& index, const Results& results) {
  std::string csv;
  addRow(csv, {"class", "contestant", "answer", "score", "status"});
  for (std::size_t c = 0; c < contest.classes.size(); ++c) {
    if (index.classById.at(contest.classes[c].id) != c) continue;
    for (std::size_t r : contestantsOfClass(results, c)) {
      const ContestantResult& result = results.contestants[r];
      const ClassEntry& entry = *result.classes[c];
      // A missing card has no score to show, though it counts 0.
      const std::string score =
          entry.card.status == CardStatus::missing ? "" : formatHundredths(entry.card.score);
      addRow(csv, {contest.classes[c].id, std::to_string(contest.contestants[result.contestant].number),
                   entry.answer, score, statusName(entry.card.status, Wording::identifiers)});
    }
  }
  return csv;
}

std::string histogramCsv(const Contest& contest, const Results& results) {
  std::string csv;
  addRow(csv, {"class", "placing", "score", "count"});
  for (const Histogram& histogram : results.histograms) {
    for (const HistogramRow& row : histogram.rows) {
      addRow(csv, {contest.classes[histogram.contestClass].id, joinIdentifiers(row.placing),
                   formatHundredths(row.score), std::to_string(row.count)});
    }
  }
  return csv;
}

std::string leadersCsv(const Contest& contest, const Results& results) {
  std::string csv;
  addRow(csv, {"division", "category", "rank", "contestant", "name", "value"});
  for (const DivisionResults& division : results.divisions) {
    for (const auto& [category, leaders] : division.leaders) {
      for (const RankedEntry& entry : leaders) {
        const ContestantResult& result = results.contestants[entry.item];
        const Contestant& contestant = contest.contestants[result.contestant];
        addRow(csv, {contest.divisions[division.division].id, categoryName(category, Wording::identifiers),
                     std::to_string(entry.rank), std::to_string(contestant.number), contestant.name,
                     formatHundredths(categoryTotal(result.totals, category))});
      }
    }
  }
  return csv;
}

}  // namespace

std::vector<CsvReport> csvReports(const Contest& contest, const ContestIndex& index, const Results& results) {
  return {{"classes.csv", classesCsv(contest, index, results)},
          {"histogram.csv", histogramCsv(contest, results)},
          {"individuals.csv", individualsCsv(contest, results)},
          {"leaders.csv", leadersCsv(contest, results)},
          {"teams.csv", teamsCsv(contest, results)}};
}

}  // namespace placings::contest
