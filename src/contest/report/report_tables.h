// The reports built as tables (report_table.h), each once for the three
// formats: the individual standings of each division, the team standings
// with their members, the leaders and high teams of each category and each
// class, each class with every contestant's answer and score, the placings
// given in each placing class, a sheet per contestant and a sheet per
// team, and the awards as they are read.
#pragma once

#include <string>

#include "contest/report/report_labels.h"
#include "contest/report/report_names.h"
#include "contest/report/report_table.h"
#include "contest/score/resolved_contest.h"

namespace placings::contest {

// What every format shows first: the contest's name and date, and while
// any card or reasons score is missing, the banner that says so.
struct ReportHeading {
  std::string title;
  long missingCards = 0;
  long missingReasons = 0;
  // Under double entry, the cards and reasons scores entered once, whose
  // results were asked for all the same.
  long unconfirmedEntries = 0;
  std::string banner;  // empty for final results
};

ReportHeading reportHeading(const ResolvedContest& resolved);

// One report, its title numbered by its place among the chosen (from 1)
// and its anchor and CSV file those of its name: its outline, and the
// maker of its tables, which reads the resolved contest and the words,
// which must outlive it.
Report buildReport(ReportName name, std::size_t place, const ResolvedContest& resolved,
                   const ReportWords& words);

}  // namespace placings::contest
