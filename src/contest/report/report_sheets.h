// The reports of the classes and the sheets: each class with every answer,
// the placings given, a sheet per contestant and a sheet per team.
#pragma once

#include "contest/report/report_labels.h"
#include "contest/report/report_table.h"
#include "contest/score/resolved_contest.h"

namespace placings::contest {

Report classesReport(const ResolvedContest& resolved, const ReportWords& words);
Report histogramsReport(const ResolvedContest& resolved, const ReportWords& words);
Report contestantSheets(const ResolvedContest& resolved, const ReportWords& words);
Report teamSheets(const ResolvedContest& resolved, const ReportWords& words);

}  // namespace placings::contest
