// The reports of the classes and the sheets: each class with every answer,
// the placings given, a sheet per contestant and a sheet per team.
#pragma once

#include "contest/model/contest_model.h"
#include "contest/report/report_table.h"
#include "contest/score/resolved_contest.h"

namespace placings::contest {

// The reports with a table per class, contestant or team hand each table
// to each as it is finished (Report::endTable), or without one keep them.
Report classesReport(const ResolvedContest& resolved, const TableHandler& each = {});
Report histogramsReport(const ResolvedContest& resolved);
Report contestantSheets(const ResolvedContest& resolved, const TableHandler& each = {});
Report teamSheets(const ResolvedContest& resolved, const TableHandler& each = {});

}  // namespace placings::contest
