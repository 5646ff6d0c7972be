// The reports of the classes and the sheets: each class with every answer,
// the placings given, a sheet per contestant and a sheet per team.
#pragma once

#include "contest/check/contest_check.h"
#include "contest/model/contest_model.h"
#include "contest/report/report_table.h"
#include "contest/score/standings.h"

namespace placings::contest {

Report classesReport(const Contest& contest, const ContestIndex& index, const Results& results);
Report histogramsReport(const Contest& contest, const Results& results);
Report contestantSheets(const Contest& contest, const ContestIndex& index, const Results& results);
Report teamSheets(const Contest& contest, const ContestIndex& index, const Results& results);

}  // namespace placings::contest
