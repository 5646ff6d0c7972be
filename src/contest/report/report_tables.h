// The reports built as tables (report_table.h), each once for the three
// formats: the individual standings of each division, the team standings
// with their members, the leaders of each category and each class's high
// individuals, each class with every contestant's answer and score, the
// placings given in each placing class, a sheet per contestant and a sheet
// per team.
#pragma once

#include <string>
#include <vector>

#include "contest/model/contest_model.h"
#include "contest/report/report_names.h"
#include "contest/report/report_table.h"
#include "contest/report/reports.h"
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

// One report, its title numbered by its place among the chosen (from 1).
// The renderers build the chosen reports one at a time, each freed once its
// bytes are made, so that no more than one report's tables are held. With
// each, the reports with a table per class, contestant or team hand each
// table to it as it is finished and free it (Report::endTable): what is
// returned holds the outline and the tables not handed over.
Report buildReport(ReportName name, std::size_t place, const ResolvedContest& resolved,
                   const TableHandler& each = {});

// The chosen reports in their order, each title numbered by its place.
std::vector<Report> buildReports(const std::vector<ReportName>& chosen, const ResolvedContest& resolved);

// The bytes of one file, kept whole: for those who ask for a string.
class StringSink final : public ReportSink {
 public:
  std::string bytes;
  void beginFile(const std::string&) override {}
  void write(std::string_view more) override { bytes += more; }
};

// The contestants who take a class, by number: items into Results::contestants.
std::vector<std::size_t> contestantsOfClass(const ResolvedContest& resolved, std::size_t contestClass);

}  // namespace placings::contest
