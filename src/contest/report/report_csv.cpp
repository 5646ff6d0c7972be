// The CSV renderer: a file per report that has a CSV form, the report's key
// columns first, with English column names and the identifiers of the
// contest's files whatever the locale, for other programs to read.
#include "contest/report/report_tables.h"
#include "contest/report/reports.h"

namespace placings::contest {

namespace {

// Quoted as RFC 4180 asks only where it must be, so that the files read
// plainly too.
bool needsQuotes(std::string_view field) {
  if (field.empty()) return false;
  if (field.front() == ' ' || field.back() == ' ') return true;
  return field.find_first_of(",\"\r\n") != std::string_view::npos;
}

void appendField(std::string& out, std::string_view field) {
  if (!needsQuotes(field)) {
    out += field;
    return;
  }
  out += '"';
  for (char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

// The fields of a row, commas between them.
class CsvRow {
 public:
  explicit CsvRow(std::string& out) : out_(out) {}
  void field(std::string_view text) {
    if (!first_) out_ += ',';
    first_ = false;
    appendField(out_, text);
  }
  ~CsvRow() { out_ += '\n'; }
  CsvRow(const CsvRow&) = delete;
  CsvRow& operator=(const CsvRow&) = delete;

 private:
  std::string& out_;
  bool first_ = true;
};

void appendHeader(std::string& out, const Report& report) {
  CsvRow row(out);
  for (const std::string& key : report.csvKeys) row.field(key);
  for (const Column& column : report.columns) {
    if ((column.shown & inCsv) != 0) row.field(column.csvName);
  }
}

void appendRows(std::string& out, const std::vector<Column>& columns, const Table& table) {
  NumberText room;
  for (std::size_t at = 0; at < table.cells.size(); at += columns.size()) {
    CsvRow row(out);
    for (const std::string& key : table.keys) row.field(key);
    for (std::size_t c = 0; c < columns.size(); ++c) {
      if ((columns[c].shown & inCsv) != 0) row.field(dataText(table.cells[at + c], room));
    }
  }
}

std::string renderCsv(const Report& report) {
  std::string csv;
  appendHeader(csv, report);
  for (const Table& table : report.tables) {
    if (!table.headingOnly) appendRows(csv, report.columnsOf(table), table);
  }
  return csv;
}

}  // namespace

std::vector<ReportFile> csvReports(const Contest& contest, const ContestIndex& index,
                                   const Results& results) {
  std::vector<ReportFile> files;
  for (ReportName name : reportOrder) {
    const Report report = buildReport(name, contest, index, results);
    if (!report.csvFile.empty()) files.push_back({report.csvFile, renderCsv(report)});
  }
  return files;
}

}  // namespace placings::contest
