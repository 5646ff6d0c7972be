#include <algorithm>

#include "contest/model/messages.h"
#include "contest/model/text.h"
#include "contest/report/report_labels.h"
#include "contest/report/reports.h"

namespace placings::contest {

namespace {

constexpr std::size_t pageWidth = 79;

struct Column {
  std::string header;
  std::size_t width;
  bool right;
};

// The cells side by side, one blank between columns, two before the first;
// blanks at the end of the line removed.
std::string tableLine(const std::vector<Column>& columns, const std::vector<std::string>& cells) {
  std::string line = "  ";
  for (std::size_t c = 0; c < columns.size(); ++c) {
    if (c > 0) line += ' ';
    const std::string& cell = c < cells.size() ? cells[c] : std::string{};
    line += columns[c].right ? padLeft(cell, columns[c].width) : padRight(cell, columns[c].width);
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line + "\n";
}

std::string tableHeader(const std::vector<Column>& columns) {
  std::vector<std::string> headers;
  for (const Column& column : columns) headers.push_back(column.header);
  return tableLine(columns, headers);
}

std::string title(const std::string& text, char underline) {
  return fitToWidth(text, pageWidth) + "\n" +
         std::string(std::min(displayWidth(text), pageWidth), underline) + "\n";
}

std::string classHeading(const ContestClass& contestClass) {
  std::string heading = fill(tr("Class {0}: {1}"), {contestClass.id, contestClass.name});
  return title(heading, '-');
}

std::string classesReport(const Contest& contest, const ContestIndex& index, const Results& results) {
  std::string text = title(tr("1. Classes"), '=');
  const std::vector<Column> columns{{tr("No."), 6, true},      {tr("Name"), 24, false},
                                    {tr("Answer"), 18, false}, {tr("Score"), 8, true},
                                    {tr("Reasons"), 8, true},  {tr("Status"), 8, false}};
  for (std::size_t c = 0; c < contest.classes.size(); ++c) {
    if (!index.isCounted(contest, c)) continue;
    const ContestClass& contestClass = contest.classes[c];
    text += "\n" + classHeading(contestClass) + fitToWidth(classDescription(contestClass), pageWidth) +
            "\n\n" + tableHeader(columns);
    for (std::size_t r : contestantsOfClass(index, results, c)) {
      const ContestantResult& result = results.contestants[r];
      const Contestant& contestant = contest.contestants[result.contestant];
      const ClassEntry entry = *classEntry(contest, index, results, result, c);
      text += tableLine(columns, {std::to_string(contestant.number), std::string(contestant.name),
                                  std::string(entry.answer), scoreText(entry),
                                  reasonsText(contestClass, entry), statusText(entry)});
    }
  }
  return text;
}

std::string histogramReport(const Contest& contest, const Results& results) {
  std::string text = title(tr("2. Placings given"), '=');
  for (const Histogram& histogram : results.histograms) {
    const ContestClass& contestClass = contest.classes[histogram.contestClass];
    text += "\n" + classHeading(contestClass);
    text += (histogram.everyPlacing ? tr("Every placing, its score and how many gave it")
                                    : tr("The placings given, their score and how many gave them")) +
            std::string("\n\n");
    std::size_t placingWidth = displayWidth(tr("Placing"));
    for (const HistogramRow& row : histogram.rows) {
      placingWidth = std::max(placingWidth, displayWidth(joinIdentifiers(row.placing)));
    }
    // As many placings side by side as the page holds, so that the 120 of a
    // class of 5 take a page.
    const auto cell = [placingWidth](const std::string& placing, const std::string& score,
                                     const std::string& count) {
      return padRight(placing, placingWidth) + " " + padLeft(score, 7) + " " + padLeft(count, 6);
    };
    const std::size_t cellWidth = placingWidth + 15;
    const std::size_t perLine = std::max<std::size_t>(1, (pageWidth - 2 + 3) / (cellWidth + 3));
    const auto line = [](std::vector<std::string> cells) {
      std::string joined = "  ";
      for (std::size_t i = 0; i < cells.size(); ++i) joined += (i > 0 ? "   " : "") + cells[i];
      while (!joined.empty() && joined.back() == ' ') joined.pop_back();
      return joined + "\n";
    };
    const std::size_t headers = std::min(perLine, std::max<std::size_t>(1, histogram.rows.size()));
    text += line(std::vector<std::string>(headers, cell(tr("Placing"), tr("Score"), tr("Count"))));
    for (std::size_t at = 0; at < histogram.rows.size(); at += perLine) {
      std::vector<std::string> cells;
      for (std::size_t i = at; i < std::min(at + perLine, histogram.rows.size()); ++i) {
        const HistogramRow& row = histogram.rows[i];
        cells.push_back(
            cell(joinIdentifiers(row.placing), formatHundredths(row.score), std::to_string(row.count)));
      }
      text += line(cells);
    }
  }
  return text;
}

std::string divisionHeading(const Division& division) {
  return title(fill(tr("Division {0}: {1}"), {division.id, division.name}), '-');
}

std::string tieBreakLine(const Separation& separation, const std::vector<TieStep>& chain) {
  const std::string sentence = separationText(separation, chain, Wording::translated);
  if (sentence.empty()) return {};
  return fitToWidth("         " + fill(tr("tie-break with the next: {0}"), {sentence}), pageWidth) + "\n";
}

std::string individualsReport(const Contest& contest, const Results& results) {
  std::string text = title(tr("3. Individual standings"), '=');
  const std::vector<Column> columns{{tr("Rank"), 4, true},      {tr("No."), 5, true},
                                    {tr("Name"), 18, false},    {tr("Team"), 10, false},
                                    {tr("Placings"), 8, true},  {tr("Reasons"), 8, true},
                                    {tr("Questions"), 9, true}, {tr("Total"), 8, true}};
  for (const DivisionResults& division : results.divisions) {
    text += "\n" + divisionHeading(contest.divisions[division.division]) + "\n" + tableHeader(columns);
    for (const RankedEntry& entry : division.individuals) {
      const ContestantResult& result = results.contestants[entry.item];
      const Contestant& contestant = contest.contestants[result.contestant];
      text += tableLine(columns,
                        {std::to_string(entry.rank), std::to_string(contestant.number),
                         std::string(contestant.name), std::string(contestant.team),
                         formatHundredths(result.totals.placings), formatHundredths(result.totals.reasons),
                         formatHundredths(result.totals.questions), formatHundredths(result.totals.total())});
      text += tieBreakLine(entry.separation, contest.settings.individualTieBreak);
    }
  }
  return text;
}

std::string leadersReport(const Contest& contest, const Results& results) {
  std::string text =
      title(fill(tr("4. Leaders (the first {0} places)"), {std::to_string(leadingPlaces)}), '=');
  const std::vector<Column> columns{{tr("Rank"), 4, true},
                                    {tr("No."), 5, true},
                                    {tr("Name"), 30, false},
                                    {tr("Team"), 16, false},
                                    {"", 9, true}};
  for (const DivisionResults& division : results.divisions) {
    text += "\n" + divisionHeading(contest.divisions[division.division]);
    for (const auto& [category, leaders] : division.leaders) {
      std::vector<Column> named = columns;
      named.back().header = categoryName(category, Wording::translated);
      text += "\n" + tableHeader(named);
      for (const RankedEntry& entry : leaders) {
        const ContestantResult& result = results.contestants[entry.item];
        const Contestant& contestant = contest.contestants[result.contestant];
        text += tableLine(named, {std::to_string(entry.rank), std::to_string(contestant.number),
                                  std::string(contestant.name), std::string(contestant.team),
                                  formatHundredths(categoryTotal(result.totals, category))});
      }
    }
  }
  return text;
}

std::string teamsReport(const Contest& contest, const Results& results) {
  std::string text = title(tr("5. Team standings"), '=');
  const std::vector<Column> columns{{tr("Rank"), 4, true},
                                    {tr("Team"), 20, false},
                                    {tr("Total"), 9, true},
                                    {tr("Counted"), 24, false},
                                    {tr("Dropped"), 16, false}};
  for (const DivisionResults& division : results.divisions) {
    if (division.teams.empty()) continue;
    text += "\n" + divisionHeading(contest.divisions[division.division]) + "\n" + tableHeader(columns);
    for (const RankedEntry& entry : division.teams) {
      const TeamResult& team = results.teams[entry.item];
      text += tableLine(columns,
                        {std::to_string(entry.rank), team.name, formatHundredths(team.totals.total()),
                         countedText(contest, results, team), numbersOf(contest, results, team.dropped)});
      if (!team.alternates.empty()) {
        text += fitToWidth(
                    "         " + fill(tr("alternates: {0}"), {numbersOf(contest, results, team.alternates)}),
                    pageWidth) +
                "\n";
      }
      text += tieBreakLine(entry.separation, contest.settings.teamTieBreak);
    }
  }
  return text;
}

std::string contestantsReport(const Contest& contest, const ContestIndex& index, const Results& results) {
  std::string text = title(tr("6. Contestants"), '=');
  const std::vector<Column> columns{{tr("Class"), 28, false},
                                    {tr("Answer"), 18, false},
                                    {tr("Score"), 8, true},
                                    {tr("Reasons"), 8, true},
                                    {tr("Status"), 8, false}};
  for (const ContestantResult& result : results.contestants) {
    text += "\n" + title(contestantHeading(contest, result), '-') + tableHeader(columns);
    for (std::size_t c : index.divisionClasses[result.division]) {
      const ClassEntry entry = *classEntry(contest, index, results, result, c);
      const ContestClass& contestClass = contest.classes[c];
      text += tableLine(columns, {contestClass.id + " " + contestClass.name, std::string(entry.answer),
                                  scoreText(entry), reasonsText(contestClass, entry), statusText(entry)});
    }
    text += fitToWidth("  " + totalsText(result), pageWidth) + "\n";
  }
  return text;
}

}  // namespace

std::vector<std::size_t> contestantsOfClass(const ContestIndex& index, const Results& results,
                                            std::size_t contestClass) {
  std::vector<std::size_t> taking;
  for (std::size_t r = 0; r < results.contestants.size(); ++r) {
    if (index.divisionTakes(results.contestants[r].division, contestClass)) taking.push_back(r);
  }
  return taking;
}

std::string textReport(const Contest& contest, const ContestIndex& index, const Results& results) {
  const std::string top = title(contestTitle(contest.settings), '#');
  const std::vector<std::string> reports{
      classesReport(contest, index, results), histogramReport(contest, results),
      individualsReport(contest, results),    leadersReport(contest, results),
      teamsReport(contest, results),          contestantsReport(contest, index, results)};
  std::string text;
  for (const std::string& report : reports) {
    // A form feed starts each report on a new page when printed.
    if (!text.empty()) text += "\f\n";
    text += top + "\n" + report;
  }
  return text;
}

}  // namespace placings::contest
