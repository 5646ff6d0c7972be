// The reports of the classes and the sheets: each class with every answer,
// the placings given, a sheet per contestant and a sheet per team.
#pragma once

#include "contest/report/report_table.h"
#include "contest/score/resolved_contest.h"

namespace placings::contest {

Report classesReport(const ResolvedContest& resolved);
Report histogramsReport(const ResolvedContest& resolved);
Report contestantSheets(const ResolvedContest& resolved);
Report teamSheets(const ResolvedContest& resolved);

}  // namespace placings::contest
