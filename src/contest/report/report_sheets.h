// The reports of the classes and the sheets: each class with every answer,
// the placings given, a sheet per contestant and a sheet per team.
#pragma once

#include "contest/check/contest_check.h"
#include "contest/model/contest_model.h"
#include "contest/report/report_table.h"
#include "contest/score/standings.h"

namespace placings::contest {

// The reports with a table per class, contestant or team hand each table
// to each as it is finished (Report::endTable), or without one keep them.
Report classesReport(const Contest& contest, const ContestIndex& index, const Results& results,
                     const TableHandler& each = {});
Report histogramsReport(const Contest& contest, const Results& results);
Report contestantSheets(const Contest& contest, const ContestIndex& index, const Results& results,
                        const TableHandler& each = {});
Report teamSheets(const Contest& contest, const ContestIndex& index, const Results& results,
                  const TableHandler& each = {});

}  // namespace placings::contest
