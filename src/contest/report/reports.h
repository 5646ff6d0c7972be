// The reports in each format, built as tables once (report_tables.h) and
// rendered as text, HTML or CSV: the chosen reports (report_names.h), all by
// default, in the order given. Each function returns the bytes of its
// files; writing them is the caller's.
#pragma once

#include <string>
#include <vector>

#include "contest/check/contest_check.h"
#include "contest/model/contest_model.h"
#include "contest/report/report_names.h"
#include "contest/score/standings.h"

namespace placings::contest {

inline const std::vector<ReportName> allReports(everyReport.begin(), everyReport.end());

// 80-column tables, one report after another with a form feed between them,
// for a terminal or a printer.
std::string textReport(const Contest& contest, const ContestIndex& index, const Results& results,
                       const std::vector<ReportName>& chosen = allReports);

// One self-contained page: inline style, no script, nothing fetched.
std::string htmlReport(const Contest& contest, const ContestIndex& index, const Results& results,
                       const std::vector<ReportName>& chosen = allReports);

struct ReportFile {
  std::string fileName;
  std::string contents;
};

// contest.csv, and as chosen individuals.csv, teams.csv, leaders.csv,
// classes.csv, histogram.csv and sheets.csv: in the order of their names.
std::vector<ReportFile> csvReports(const Contest& contest, const ContestIndex& index, const Results& results,
                                   const std::vector<ReportName>& chosen = allReports);

}  // namespace placings::contest
