// The three commands, each returning the exit status: 0 on success, 1 when
// the contest has errors or a file cannot be read or written.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "contest/report/report_names.h"

namespace placings::contest {

enum class ReportFormat { text, csv, html };

struct ResultsRequest {
  std::string folder;
  ReportFormat format = ReportFormat::text;
  // A file for text and HTML (standard output when empty), a folder for CSV.
  std::string output;
  // Cards that are entry errors score 0 instead of stopping the results.
  bool acceptInvalidCards = false;
  // Under double entry, cards and reasons entered once count as entered.
  bool acceptSingleEntry = false;
  // The reports, in this order.
  std::vector<ReportName> reports{everyReport.begin(), everyReport.end()};
};

// The folder as the messages name it: as given, without trailing slashes.
std::string folderName(std::string folder);

int runCheck(const std::string& folder, std::ostream& out);
int runResults(const ResultsRequest& request, std::ostream& errors);
int runInit(const std::string& folder, std::ostream& out, std::ostream& errors);

}  // namespace placings::contest
