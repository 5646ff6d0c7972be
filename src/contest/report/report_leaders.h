// The leaders and the awards: the high individuals and the high teams of
// each category (each group, each total, each class), each category ranked
// when its tables are made; and the awards, in the order they are read.
#pragma once

#include "contest/report/report_labels.h"
#include "contest/report/report_table.h"
#include "contest/score/resolved_contest.h"

namespace placings::contest {

Report leadersReport(const ResolvedContest& resolved, const ReportWords& words);
Report awardsReport(const ResolvedContest& resolved, const ReportWords& words);

}  // namespace placings::contest
