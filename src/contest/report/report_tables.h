// The six reports built as tables (report_table.h), each once for the three
// formats: (1) each class with every contestant's answer and score, (2) the
// placings given in each placing class, (3) the individual standings of each
// division, (4) the leaders of each category, (5) the team standings, (6) one
// block per contestant.
#pragma once

#include <array>

#include "contest/check/contest_check.h"
#include "contest/model/contest_model.h"
#include "contest/report/report_table.h"
#include "contest/score/standings.h"

namespace placings::contest {

enum class ReportName { classes, placingsGiven, individuals, leaders, teams, contestants };

inline constexpr std::array<ReportName, 6> reportOrder{ReportName::classes,     ReportName::placingsGiven,
                                                       ReportName::individuals, ReportName::leaders,
                                                       ReportName::teams,       ReportName::contestants};

Report buildReport(ReportName name, const Contest& contest, const ContestIndex& index,
                   const Results& results);

// The contestants who take a class, by number: items into Results::contestants.
std::vector<std::size_t> contestantsOfClass(const ContestIndex& index, const Results& results,
                                            std::size_t contestClass);

}  // namespace placings::contest
