#include <algorithm>
#include <array>
#include <charconv>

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
  explicit CsvWriter(std::size_t rows) { csv_.reserve(rows * 48); }
  CsvWriter(std::initializer_list<std::string_view> header, std::size_t rows) : CsvWriter(rows + 1) {
    for (std::string_view name : header) text(name);
    end();
  }
  CsvWriter& text(std::string_view field) {
    separate();
    if (!needsQuotes(field)) {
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
  CsvWriter& number(Hundredths value) {
    separate();
    appendHundredths(csv_, value);
    return *this;
  }
  CsvWriter& whole(long value) {
    separate();
    std::array<char, 24> digits{};
    csv_.append(digits.data(), std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr);
    return *this;
  }
  void end() {
    csv_ += '\n';
    first_ = true;
  }
  // The rows of another writer after these.
  void append(const CsvWriter& rows) { csv_ += rows.csv_; }
  std::size_t size() const { return csv_.size(); }
  void reserve(std::size_t more) { csv_.reserve(csv_.size() + more); }
  std::string contents() && { return std::move(csv_); }

 private:
  static bool needsQuotes(std::string_view field) {
    if (field.empty()) return false;
    if (field.front() == ' ' || field.back() == ' ') return true;
    for (char c : field) {
      if (c == ',' || c == '"' || c == '\r' || c == '\n') return true;
    }
    return false;
  }
  void separate() {
    if (!first_) csv_ += ',';
    first_ = false;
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
  // The file lists class after class, but the results are kept contestant
  // after contestant: each class's rows are gathered on their own while the
  // contestants are read in the order they are kept, then put together.
  std::vector<CsvWriter> rowsOfClass;
  std::vector<bool> counted;
  for (std::size_t c = 0; c < contest.classes.size(); ++c) {
    counted.push_back(index.isCounted(contest, c));
    rowsOfClass.emplace_back(counted.back() ? results.contestants.size() : 0);
  }
  for (const ContestantResult& result : results.contestants) {
    const long number = contest.contestants[result.contestant].number;
    for (std::size_t c = 0; c < contest.classes.size(); ++c) {
      if (!counted[c] || !result.classes[c]) continue;
      const ClassEntry& entry = *result.classes[c];
      CsvWriter& csv = rowsOfClass[c];
      csv.text(contest.classes[c].id).whole(number).text(entry.answer);
      // A missing card has no score to show, though it counts 0.
      if (entry.card.status == CardStatus::missing) {
        csv.text("");
      } else {
        csv.number(entry.card.score);
      }
      csv.text(statusName(entry.card.status, Wording::identifiers)).end();
    }
  }
  CsvWriter csv({"class", "contestant", "answer", "score", "status"}, 0);
  std::size_t size = 0;
  for (const CsvWriter& rows : rowsOfClass) size += rows.size();
  csv.reserve(size);
  for (const CsvWriter& rows : rowsOfClass) csv.append(rows);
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
  // Added one by one: a list in braces would copy every file's text.
  std::vector<CsvReport> reports;
  reports.push_back({"classes.csv", classesCsv(contest, index, results)});
  reports.push_back({"histogram.csv", histogramCsv(contest, results)});
  reports.push_back({"individuals.csv", individualsCsv(contest, results)});
  reports.push_back({"leaders.csv", leadersCsv(contest, results)});
  reports.push_back({"teams.csv", teamsCsv(contest, results)});
  return reports;
}

}  // namespace placings::contest
