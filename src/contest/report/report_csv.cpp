#include <algorithm>
#include <array>
#include <charconv>
#include <future>
#include <string>
#include <utility>

#include "contest/model/side_by_side.h"
#include "contest/model/text.h"
#include "contest/report/report_labels.h"
#include "contest/report/reports.h"

namespace placings::contest {

namespace {

// Builds files row by row, each field written in place and quoted as
// RFC 4180 asks only where it must be, so that the files read plainly too.
// The rows of the large files are built in parts, each a text of its own,
// side by side (inParts).
class CsvWriter {
 public:
  CsvWriter() = default;
  CsvWriter(const CsvWriter&) = delete;
  CsvWriter& operator=(const CsvWriter&) = delete;

  // A file's header row, and room for its rows when kept whole: a large
  // text is then not grown and copied step by step.
  void begin(std::initializer_list<std::string_view> header, std::size_t rows) {
    csv_.reserve(used_ + (rows + 1) * 48);
    if (header.size() == 0) return;
    for (std::string_view name : header) text(name);
    end();
  }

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
  // Whole rows built apart.
  void rows(std::string_view written) {
    std::copy(written.begin(), written.end(), room(written.size()));
    used_ += written.size();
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
    CsvWriter one;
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
    csv_.resize(std::max({used_ + bytes, csv_.size() + piece, csv_.capacity()}));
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

  // The text is lengthened by at least this much at a time.
  static constexpr std::size_t piece = 64 * 1024;

  std::string csv_;
  std::size_t used_ = 0;  // of csv_'s characters, those written
  std::size_t room_ = 0;  // csv_'s size, kept apart for the test made at every field
  bool first_ = true;
};

// A large file's rows, built in parts side by side and joined in order:
// rowsOf(first, last) gives the rows of items first to last.
template <typename RowsOf>
void inParts(CsvWriter& csv, std::size_t items, std::launch launch, RowsOf&& rowsOf) {
  constexpr std::size_t mostParts = 4;
  const std::size_t parts = std::min(mostParts, items);
  std::vector<std::future<std::string>> built;
  for (std::size_t part = 0; part < parts; ++part) {
    built.push_back(
        std::async(launch, [&, part] { return rowsOf(part * items / parts, (part + 1) * items / parts); }));
  }
  for (std::future<std::string>& rows : built) csv.rows(rows.get());
}

// The rows of the classes from first to last, in the order of the
// contestants' numbers.
std::string classRows(const Contest& contest, const ContestIndex& index, const Results& results,
                      std::size_t first, std::size_t last) {
  std::array<std::string, 5> statuses;
  for (CardStatus status :
       {CardStatus::ok, CardStatus::blank, CardStatus::invalid, CardStatus::missing, CardStatus::wrongCount})
    statuses[static_cast<std::size_t>(status)] = CsvWriter::asField(statusName(status, Wording::identifiers));
  CsvWriter csv;
  csv.begin({}, (last - first) * index.contestantsInNumberOrder.size());
  for (std::size_t c = first; c < last; ++c) {
    if (!index.isCounted(contest, c)) continue;
    const std::string classId = CsvWriter::asField(contest.classes[c].id);
    // The card alone, as classEntry finds it: these rows show no reasons.
    for (std::size_t p : index.contestantsInNumberOrder) {
      if (!index.divisionTakes(index.contestantDivision[p], c)) continue;
      csv.field(classId).whole(contest.contestants[p].number);
      const long cardRow = index.cardRow(p, c);
      // A missing card has no score to show, though it counts 0.
      if (cardRow == noRow) {
        csv.text("").text("").field(statuses[static_cast<std::size_t>(CardStatus::missing)]).end();
        continue;
      }
      const Card& card = contest.cards.rows[static_cast<std::size_t>(cardRow)];
      const CardScore& score = results.answers.of(card);
      csv.text(contest.cards.answerOf(card));
      if (score.status == CardStatus::missing) {
        csv.text("");
      } else {
        csv.number(score.score);
      }
      csv.field(statuses[static_cast<std::size_t>(score.status)]).end();
    }
  }
  return std::move(csv).contents();
}

// Each class's rows, class after class: they need no results. A row per
// card makes this the largest file by far.
void classesCsv(CsvWriter& csv, const Contest& contest, const ContestIndex& index, const Results& results) {
  csv.begin({"class", "contestant", "answer", "score", "status"}, contest.cards.rows.size());
  inParts(
      csv, contest.classes.size(), launchFor(contest.cards.rows.size()),
      [&](std::size_t first, std::size_t last) { return classRows(contest, index, results, first, last); });
}

void individualsCsv(CsvWriter& csv, const Contest& contest, const ContestIndex&, const Results& results) {
  csv.begin({"division", "rank", "contestant", "name", "team", "placings", "reasons", "questions", "total",
             "tiebreak"},
            results.contestants.size());
  std::vector<std::pair<const DivisionResults*, const RankedEntry*>> entries;
  entries.reserve(results.contestants.size());
  for (const DivisionResults& division : results.divisions) {
    for (const RankedEntry& entry : division.individuals) entries.emplace_back(&division, &entry);
  }
  inParts(csv, entries.size(), launchFor(entries.size()), [&](std::size_t first, std::size_t last) {
    CsvWriter rows;
    rows.begin({}, last - first);
    for (std::size_t e = first; e < last; ++e) {
      const auto [division, entry] = entries[e];
      const ContestantResult& result = results.contestants[entry->item];
      const Contestant& contestant = contest.contestants[result.contestant];
      rows.text(contest.divisions[division->division].id)
          .whole(entry->rank)
          .whole(contestant.number)
          .text(contestant.name)
          .text(contestant.team)
          .number(result.totals.placings)
          .number(result.totals.reasons)
          .number(result.totals.questions)
          .number(result.totals.total())
          .text(separationText(entry->separation, contest.settings.individualTieBreak, Wording::identifiers))
          .end();
    }
    return std::move(rows).contents();
  });
}

void teamsCsv(CsvWriter& csv, const Contest& contest, const ContestIndex&, const Results& results) {
  csv.begin({"division", "rank", "team", "total", "counted", "dropped", "tiebreak"}, results.teams.size());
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
}

void histogramCsv(CsvWriter& csv, const Contest& contest, const ContestIndex&, const Results& results) {
  csv.begin({"class", "placing", "score", "count"}, 120 * results.histograms.size());
  for (const Histogram& histogram : results.histograms) {
    for (const HistogramRow& row : histogram.rows) {
      csv.text(contest.classes[histogram.contestClass].id)
          .text(joinIdentifiers(row.placing))
          .number(row.score)
          .whole(row.count)
          .end();
    }
  }
}

void leadersCsv(CsvWriter& csv, const Contest& contest, const ContestIndex&, const Results& results) {
  csv.begin({"division", "category", "rank", "contestant", "name", "value"}, 15 * results.divisions.size());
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
}

constexpr const char* classesFile = "classes.csv";
using CsvBuilder = void (*)(CsvWriter&, const Contest&, const ContestIndex&, const Results&);
// The files after classes.csv, in the order of their names.
constexpr std::array<std::pair<const char*, CsvBuilder>, 4> resultFiles{{{"histogram.csv", histogramCsv},
                                                                         {"individuals.csv", individualsCsv},
                                                                         {"leaders.csv", leadersCsv},
                                                                         {"teams.csv", teamsCsv}}};

}  // namespace

std::vector<CsvReport> csvReports(const Contest& contest, const ContestIndex& index, const Results& results) {
  std::vector<CsvReport> reports;
  {
    CsvWriter csv;
    classesCsv(csv, contest, index, results);
    reports.push_back({classesFile, std::move(csv).contents()});
  }
  for (const auto& [name, build] : resultFiles) {
    CsvWriter csv;
    build(csv, contest, index, results);
    reports.push_back({name, std::move(csv).contents()});
  }
  return reports;
}

}  // namespace placings::contest
