// The contest tool's reports collected whole, for the tests that look at
// them: the bytes of each format in a string (or a string per CSV file),
// and the tables of a report copied out as they are handed over.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "contest/report/report_tables.h"
#include "contest/report/reports.h"

namespace placings::contest::testing {

// The bytes of one file, kept whole.
class StringSink final : public ReportSink {
 public:
  std::string bytes;
  void beginFile(const std::string&) override {}
  void write(std::string_view more) override { bytes += more; }
};

inline std::string textReport(const ResolvedContest& resolved,
                              const std::vector<ReportName>& chosen = allReports) {
  StringSink sink;
  writeTextReport(sink, resolved, chosen);
  return std::move(sink.bytes);
}

inline std::string htmlReport(const ResolvedContest& resolved,
                              const std::vector<ReportName>& chosen = allReports) {
  StringSink sink;
  writeHtmlReport(sink, resolved, chosen);
  return std::move(sink.bytes);
}

struct ReportFile {
  std::string fileName;
  std::string contents;
};

// Each CSV file's bytes, in the order of their names.
inline std::vector<ReportFile> csvReports(const ResolvedContest& resolved,
                                          const std::vector<ReportName>& chosen = allReports) {
  class Files final : public ReportSink {
   public:
    std::vector<ReportFile> files;
    void beginFile(const std::string& name) override { files.push_back({name, {}}); }
    void write(std::string_view bytes) override { files.back().contents += bytes; }
  } sink;
  writeCsvReports(sink, resolved, chosen);
  return std::move(sink.files);
}

// Each CSV file's bytes, by its name.
inline std::map<std::string, std::string> csvFilesByName(const ResolvedContest& resolved,
                                                         const std::vector<ReportName>& chosen = allReports) {
  std::map<std::string, std::string> files;
  for (ReportFile& file : csvReports(resolved, chosen)) files[file.fileName] = std::move(file.contents);
  return files;
}

// A cell copied out of its table, with both its texts.
struct CellCopy {
  Cell::Kind kind = Cell::Kind::text;
  std::int64_t value = 0;
  std::string shown;
  std::string data;
};

// A table copied out as it is handed over, its cells with their texts.
struct TableCopy {
  TableKind kind = TableKind::rows;
  std::string heading;
  std::vector<std::string> keys;
  std::vector<Column> columns;
  std::vector<std::string> headings;  // one per column
  std::vector<CellCopy> cells;
  std::vector<RowKind> rowKinds;

  std::size_t width() const { return headings.size(); }
  RowKind kindOf(std::size_t row) const { return rowKinds.empty() ? RowKind::main : rowKinds[row]; }
};

inline TableCopy copyOf(const Table& table) {
  TableCopy copy{table.kind, table.heading, table.keys, {}, {}, {}, table.rowKinds};
  if (table.columns != nullptr) copy.columns = *table.columns;
  for (std::size_t c = 0; table.columns != nullptr && c < table.columns->size(); ++c)
    copy.headings.emplace_back(table.headingOf(c));
  NumberText room;
  for (const Cell& cell : table.cells) {
    copy.cells.push_back({cell.kind(), cell.isNumber() ? cell.value() : 0, std::string(shownText(cell, room)),
                          std::string(dataText(cell, room))});
  }
  return copy;
}

// A report's outline and its tables, each copied as it was handed over.
struct BuiltReport {
  Report outline;
  std::vector<TableCopy> tables;
};

inline BuiltReport builtReport(ReportName name, const ResolvedContest& resolved, const ReportWords& words) {
  BuiltReport built{buildReport(name, 1, resolved, words), {}};
  built.outline.forEachTable([&](const Table& table) { built.tables.push_back(copyOf(table)); });
  return built;
}

}  // namespace placings::contest::testing
