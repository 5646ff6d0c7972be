/*
 * Ties each report to the word that selects it and to its CSV file name, and parses
 * comma-separated lists of those words by comparing with nameOf, so a word changed there changes
 * what lists accept.
 */
#include "contest/report/report_names.h"

#include <algorithm>

namespace placings::contest {

std::string_view nameOf(ReportName name) {
  switch (name) {
    case ReportName::standings:
      return "standings";
    case ReportName::teams:
      return "teams";
    case ReportName::leaders:
      return "leaders";
    case ReportName::classes:
      return "classes";
    case ReportName::histograms:
      return "histograms";
    case ReportName::contestants:
      return "contestants";
    case ReportName::teamSheets:
      return "team-sheets";
    case ReportName::awards:
      return "awards";
  }
  return {};
}

std::string_view csvFileOf(ReportName name) {
  switch (name) {
    case ReportName::standings:
      return "individuals.csv";
    case ReportName::teams:
      return "teams.csv";
    case ReportName::leaders:
      return "leaders.csv";
    case ReportName::classes:
      return "classes.csv";
    case ReportName::histograms:
      return "histogram.csv";
    case ReportName::contestants:
      return "sheets.csv";
    // Empty because team sheets have no CSV file name; callers must expect that.
    case ReportName::teamSheets:
      return {};
    case ReportName::awards:
      return "awards.csv";
  }
  return {};
}

// Keeps first-mention order without repeats: "teams,awards,teams" gives teams, awards. One
// unmatched word rejects the whole list; unknown is written only then.
std::optional<std::vector<ReportName>> parseReportList(std::string_view list, std::string& unknown) {
  std::vector<ReportName> chosen;
  std::size_t start = 0;
  // With <=, the empty word after a trailing comma is still looked up, so "teams," fails, as does
  // an empty list.
  while (start <= list.size()) {
    // After the last comma find returns npos, which min lowers to the list's end.
    const std::size_t comma = std::min(list.find(',', start), list.size());
    const std::string_view word = list.substr(start, comma - start);
    const auto* found = std::find_if(everyReport.begin(), everyReport.end(),
                                     [word](ReportName name) { return nameOf(name) == word; });
    if (found == everyReport.end()) {
      unknown = std::string(word);
      return std::nullopt;
    }
    if (std::find(chosen.begin(), chosen.end(), *found) == chosen.end()) chosen.push_back(*found);
    start = comma + 1;
  }
  return chosen;
}

}  // namespace placings::contest
