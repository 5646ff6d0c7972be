// The reports in each format, built as tables once (report_tables.h) and
// rendered as text, HTML or CSV: the chosen reports (report_names.h), all by
// default, in the order given. Each is built, rendered and handed to a
// sink before the next is built, so that one report's tables are held at a
// time; text and CSV take the reports with a table per class, contestant or
// team a table at a time, each freed once its bytes are made. Writing the
// bytes is the sink's. The functions that return the bytes collect them
// from the same renderers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "contest/model/contest_model.h"
#include "contest/report/report_names.h"
#include "contest/score/resolved_contest.h"

namespace placings::contest {

inline const std::vector<ReportName> allReports(everyReport.begin(), everyReport.end());

// Where the renderers hand their bytes as they make them: text and HTML
// one file, CSV each file begun by its name before its bytes.
class ReportSink {
 public:
  virtual void beginFile(const std::string& name) = 0;
  virtual void write(std::string_view bytes) = 0;

 protected:
  ReportSink() = default;
  ~ReportSink() = default;
  ReportSink(const ReportSink&) = default;
  ReportSink& operator=(const ReportSink&) = default;
};

void writeTextReport(ReportSink& sink, const ResolvedContest& resolved,
                     const std::vector<ReportName>& chosen = allReports);
void writeHtmlReport(ReportSink& sink, const ResolvedContest& resolved,
                     const std::vector<ReportName>& chosen = allReports);
// The files in the order of csvFileNames.
void writeCsvReports(ReportSink& sink, const ResolvedContest& resolved,
                     const std::vector<ReportName>& chosen = allReports);

// The CSV files of the chosen reports with contest.csv, in the order of
// their names, as a folder lists them.
std::vector<std::string> csvFileNames(const std::vector<ReportName>& chosen);

// 80-column tables, one report after another with a form feed between them,
// for a terminal or a printer.
std::string textReport(const ResolvedContest& resolved, const std::vector<ReportName>& chosen = allReports);

// One self-contained page: inline style, no script, nothing fetched.
std::string htmlReport(const ResolvedContest& resolved, const std::vector<ReportName>& chosen = allReports);

struct ReportFile {
  std::string fileName;
  std::string contents;
};

// contest.csv, and as chosen individuals.csv, teams.csv, leaders.csv,
// classes.csv, histogram.csv and sheets.csv: in the order of their names.
std::vector<ReportFile> csvReports(const ResolvedContest& resolved,
                                   const std::vector<ReportName>& chosen = allReports);

}  // namespace placings::contest
