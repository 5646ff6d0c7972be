// The six reports in each format: (1) each class with every contestant's
// answer and score, (2) the placings given in each placing class, (3) the
// individual standings of each division, (4) the leaders of each category,
// (5) the team standings, (6) one block per contestant. Each function builds
// the whole text in memory; writing it is the caller's (output_file.h).
#pragma once

#include <string>
#include <vector>

#include "contest/check/contest_check.h"
#include "contest/model/contest_model.h"
#include "contest/score/standings.h"

namespace placings::contest {

// 80-column tables, one report after another with a form feed between them,
// for a terminal or a printer.
std::string textReport(const Contest& contest, const ContestIndex& index, const Results& results);

// One self-contained page: inline style, no script, nothing fetched.
std::string htmlReport(const Contest& contest, const ContestIndex& index, const Results& results);

struct CsvReport {
  std::string fileName;
  std::string contents;
};

// individuals.csv, teams.csv, classes.csv, histogram.csv and leaders.csv,
// with English column names and the identifiers of the contest's files
// whatever the locale, for other programs to read.
std::vector<CsvReport> csvReports(const Contest& contest, const ContestIndex& index, const Results& results);

// The contestants who take a class, by number: items into Results::contestants.
std::vector<std::size_t> contestantsOfClass(const ContestIndex& index, const Results& results,
                                            std::size_t contestClass);

// "12 15 17": the contestant numbers of some entries of Results::contestants.
std::string numbersOf(const Contest& contest, const Results& results,
                      const std::vector<std::size_t>& entries);

}  // namespace placings::contest
