#include <algorithm>

#include "contest/report_labels.h"
#include "contest/reports.h"
#include "contest/text.h"

namespace placings::contest {

namespace {

// Builds one file row by row, each field appended in place and quoted as
// RFC 4180 asks only where it must be, so that the files read plainly too.
class CsvWriter {
 public:
  // Room for the rows to come is made at once: a large file is then not
  // grown and copied step by step.
  CsvWriter(std::initializer_list<std::string_view> header, std::size_t rows) {
    csv_.reserve((rows + 1) * 48);
    for (std::string_view name : header) text(name);
    end();
  }
  CsvWriter& text(std::string_view field) {
    if (!first_) csv_ += ',';
    first_ = false;
    const bool quote = std::any_of(field.begin(), field.end(),
                                   [](char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; }) ||
                       (!field.empty() && (field.front() == ' ' || field.back() == ' '));
    if (!quote) {
      csv_ += field;
      return *this;
    }
    csv_ += '"';
    for (char c : field) {
      if (c == '"') csv_ += '"';
      csv_ += c;
    }
    csv_ += '"';
    return *this;
  }
  // A number never needs quotes.
  CsvWriter& number(Hundredths value) { return plain(formatHundredths(value)); }
  CsvWriter& whole(long value) { return plain(std::to_string(value)); }
  void end() {
    csv_ += '\n';
    first_ = true;
  }
  std::string contents() && { return std::move(csv_); }

 private:
  CsvWriter& plain(std::string_view field) {
    if (!first_) csv_ += ',';
    first_ = false;
    csv_ += field;
    return *this;
  }

  std::string csv_;
  bool first_ = true;
};

std::string individualsCsv(const Contest& contest, const Results& results) {
  CsvWriter csv({"division", "rank", "contestant", "name", "team", "placings", "reasons", "questions",
                 "total", "tiebreak"},
                results.contestants.size());
  for (const DivisionResults& division : results.divisions) {
    for (const RankedEntry& entry : division.individuals) {
      const ContestantResult& result = results.contestants[entry.item];
      const Contestant& contestant = contest.contestants[result.contestant];
      csv.text(contest.divisions[division.division].id)
          .whole(entry.rank)
          .whole(contestant.number)
          .text(contestant.name)
          .text(contestant.team)
          .number(result.totals.placings)
          .number(result.totals.reasons)
          .number(result.totals.questions)
          .number(result.totals.total())
          .text(separationText(entry.separation, contest.settings.individualTieBreak, Wording::identifiers))
          .end();
    }
  }
  return std::move(csv).contents();
}

std::string teamsCsv(const Contest& contest, const Results& results) {
  CsvWriter csv({"division", "rank", "team", "total", "counted", "dropped", "tiebreak"},
                results.teams.size());
  for (const DivisionResults& division : results.divisions) {
    for (const RankedEntry& entry : division.teams) {
      const TeamResult& team = results.teams[entry.item];
      csv.text(contest.divisions[division.division].id)
          .whole(entry.rank)
          .text(team.name)
          .number(team.totals.total())
          .text(numbersOf(contest, results, team.counted))
          .text(numbersOf(contest, results, team.dropped))
          .text(separationText(entry.separation, contest.settings.teamTieBreak, Wording::identifiers))
          .end();
    }
  }
  return std::move(csv).contents();
}

std::string classesCsv(const Contest& contest, const ContestIndex& index, const Results& results) {
  CsvWriter csv({"class", "contestant", "answer", "score", "status"}, contest.cards.size());
  for (std::size_t c = 0; c < contest.classes.size(); ++c) {
    if (!index.isCounted(contest, c)) continue;
    for (std::size_t r : contestantsOfClass(results, c)) {
      const ContestantResult& result = results.contestants[r];
      const ClassEntry& entry = *result.classes[c];
      csv.text(contest.classes[c].id).whole(contest.contestants[result.contestant].number).text(entry.answer);
      // A missing card has no score to show, though it counts 0.
      if (entry.card.status == CardStatus::missing) {
        csv.text("");
      } else {
        csv.number(entry.card.score);
      }
      csv.text(statusName(entry.card.status, Wording::identifiers)).end();
    }
  }
  return std::move(csv).contents();
}

std::string histogramCsv(const Contest& contest, const Results& results) {
  CsvWriter csv({"class", "placing", "score", "count"}, 120 * results.histograms.size());
  for (const Histogram& histogram : results.histograms) {
    for (const HistogramRow& row : histogram.rows) {
      csv.text(contest.classes[histogram.contestClass].id)
          .text(joinIdentifiers(row.placing))
          .number(row.score)
          .whole(row.count)
          .end();
    }
  }
  return std::move(csv).contents();
}

std::string leadersCsv(const Contest& contest, const Results& results) {
  CsvWriter csv({"division", "category", "rank", "contestant", "name", "value"},
                15 * results.divisions.size());
  for (const DivisionResults& division : results.divisions) {
    for (const auto& [category, leaders] : division.leaders) {
      for (const RankedEntry& entry : leaders) {
        const ContestantResult& result = results.contestants[entry.item];
        const Contestant& contestant = contest.contestants[result.contestant];
        csv.text(contest.divisions[division.division].id)
            .text(categoryName(category, Wording::identifiers))
            .whole(entry.rank)
            .whole(contestant.number)
            .text(contestant.name)
            .number(categoryTotal(result.totals, category))
            .end();
      }
    }
  }
  return std::move(csv).contents();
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
