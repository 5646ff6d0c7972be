#include <algorithm>
#include <array>
#include <charconv>

#include "contest/report_labels.h"
#include "contest/reports.h"
#include "contest/text.h"

namespace placings::contest {

namespace {

// Builds one file row by row, each field written in place and quoted as
// RFC 4180 asks only where it must be, so that the files read plainly too.
class CsvWriter {
 public:
  // Room for the rows to come is reserved at once: a large file is then not
  // grown and copied step by step.
  explicit CsvWriter(std::size_t rows) { csv_.reserve(rows * 48); }
  CsvWriter(std::initializer_list<std::string_view> header, std::size_t rows) : CsvWriter(rows + 1) {
    for (std::string_view name : header) text(name);
    end();
  }
  CsvWriter(const CsvWriter&) = delete;
  CsvWriter(CsvWriter&&) = default;
  CsvWriter& operator=(const CsvWriter&) = delete;

  CsvWriter& text(std::string_view field) {
    // Every byte doubled and the quotes, at most.
    char* out = separate(2 * field.size() + 2);
    if (!needsQuotes(field)) return wrote(std::copy(field.begin(), field.end(), out));
    *out++ = '"';
    for (char c : field) {
      if (c == '"') *out++ = '"';
      *out++ = c;
    }
    *out++ = '"';
    return wrote(out);
  }
  // A field already as CSV writes it (CsvWriter::asField).
  CsvWriter& field(std::string_view written) {
    return wrote(std::copy(written.begin(), written.end(), separate(written.size())));
  }
  // A number never needs quotes.
  CsvWriter& number(Hundredths value) { return wrote(writeHundredths(separate(longestHundredths), value)); }
  CsvWriter& whole(long value) {
    constexpr std::size_t longest = 20;
    char* out = separate(longest);
    return wrote(std::to_chars(out, out + longest, value).ptr);
  }
  void end() {
    *room(1) = '\n';
    ++used_;
    first_ = true;
  }
  std::string contents() && {
    csv_.resize(used_);
    return std::move(csv_);
  }

  // A text as a field of CSV, for a field written on many rows.
  static std::string asField(std::string_view text) {
    CsvWriter one(0);
    one.text(text);
    return std::move(one).contents();
  }

 private:
  static bool needsQuotes(std::string_view field) {
    if (field.empty()) return false;
    if (field.front() == ' ' || field.back() == ' ') return true;
    for (char c : field) {
      if (c == ',' || c == '"' || c == '\r' || c == '\n') return true;
    }
    return false;
  }
  // Where the next bytes go, with room for that many: the text is written
  // into its own characters, lengthened a block at a time, and cut to what
  // was written at the end.
  char* room(std::size_t bytes) {
    if (room_ - used_ < bytes) lengthen(bytes);
    return csv_.data() + used_;
  }
  void lengthen(std::size_t bytes) {
    constexpr std::size_t block = 64 * 1024;
    csv_.resize(std::max(used_ + bytes, csv_.size() + block));
    room_ = csv_.size();
  }
  // Room for a field of that many bytes, after the comma that ends the last.
  char* separate(std::size_t bytes) {
    char* out = room(bytes + 1);
    if (!first_) *out++ = ',';
    first_ = false;
    return out;
  }
  CsvWriter& wrote(const char* end) {
    used_ = static_cast<std::size_t>(end - csv_.data());
    return *this;
  }

  std::string csv_;
  std::size_t used_ = 0;  // of csv_'s characters, those written
  std::size_t room_ = 0;  // csv_'s size, kept apart for the test made at every field
  bool first_ = true;
};

std::string individualsCsv(const Contest& contest, const ContestIndex&, const Results& results) {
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

std::string teamsCsv(const Contest& contest, const ContestIndex&, const Results& results) {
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

// Each class's rows, class after class, in the order of the contestants'
// numbers.
std::string classesCsv(const Contest& contest, const ContestIndex& index, const Results& results) {
  CsvWriter csv({"class", "contestant", "answer", "score", "status"}, contest.cards.rows.size());
  std::array<std::string, 4> statuses;
  for (CardStatus status : {CardStatus::ok, CardStatus::blank, CardStatus::invalid, CardStatus::missing})
    statuses[static_cast<std::size_t>(status)] = CsvWriter::asField(statusName(status, Wording::identifiers));
  for (std::size_t c = 0; c < contest.classes.size(); ++c) {
    if (!index.isCounted(contest, c)) continue;
    const std::string classId = CsvWriter::asField(contest.classes[c].id);
    for (const ContestantResult& result : results.contestants) {
      const std::optional<ClassEntry> entry = classEntry(contest, index, result, c);
      if (!entry) continue;
      csv.field(classId).whole(contest.contestants[result.contestant].number).text(entry->answer);
      // A missing card has no score to show, though it counts 0.
      if (entry->card.status == CardStatus::missing) {
        csv.text("");
      } else {
        csv.number(entry->card.score);
      }
      csv.field(statuses[static_cast<std::size_t>(entry->card.status)]).end();
    }
  }
  return std::move(csv).contents();
}

std::string histogramCsv(const Contest& contest, const ContestIndex&, const Results& results) {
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

std::string leadersCsv(const Contest& contest, const ContestIndex&, const Results& results) {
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
  reports.push_back({"histogram.csv", histogramCsv(contest, index, results)});
  reports.push_back({"individuals.csv", individualsCsv(contest, index, results)});
  reports.push_back({"leaders.csv", leadersCsv(contest, index, results)});
  reports.push_back({"teams.csv", teamsCsv(contest, index, results)});
  return reports;
}

}  // namespace placings::contest
