// The reports in each format, built as tables once (report_tables.h) and
// rendered as text, HTML or CSV: the chosen reports (report_names.h), all by
// default, in the order given. Each table is made, rendered and its bytes
// handed to the sink before the next is made, so that one table is held at
// a time; a report's top, and the HTML page's contents and style rules, come
// from what is known before its first table.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "contest/report/report_names.h"
#include "contest/report/report_output.h"
#include "contest/score/resolved_contest.h"

namespace placings::contest {

inline const std::vector<ReportName> allReports(everyReport.begin(), everyReport.end());

// 80-column tables, one report after another with a form feed between them,
// for a terminal or a printer.
void writeTextReport(ReportSink& sink, const ResolvedContest& resolved,
                     const std::vector<ReportName>& chosen = allReports);
// One self-contained page: inline style, no script, nothing fetched.
void writeHtmlReport(ReportSink& sink, const ResolvedContest& resolved,
                     const std::vector<ReportName>& chosen = allReports);
// contest.csv, and as chosen individuals.csv, teams.csv, leaders.csv,
// classes.csv, histogram.csv, sheets.csv and awards.csv: in the order of
// csvFileNames.
void writeCsvReports(ReportSink& sink, const ResolvedContest& resolved,
                     const std::vector<ReportName>& chosen = allReports);

// The CSV files of the chosen reports with contest.csv, in the order of
// their names, as a folder lists them.
std::vector<std::string> csvFileNames(const std::vector<ReportName>& chosen);

// One CSV field at the end of out, as it is: quoted where the reports'
// fields are (needsQuotes), with no guard against a spreadsheet's formulas,
// for the files the tool reads back as they were written.
void appendCsvField(std::string& out, std::string_view field);

}  // namespace placings::contest
