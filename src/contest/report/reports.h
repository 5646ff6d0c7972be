// The reports in each format, built as tables once (report_tables.h) and
// rendered as text, HTML or CSV. Each function returns the bytes of its
// files; writing them is the caller's.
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

struct ReportFile {
  std::string fileName;
  std::string contents;
};

// classes.csv, histogram.csv, individuals.csv, leaders.csv and teams.csv.
std::vector<ReportFile> csvReports(const Contest& contest, const ContestIndex& index, const Results& results);

}  // namespace placings::contest
