// The CSV renderer: a file per report that has a CSV form, the report's key
// columns first, with English column names and the identifiers of the
// contest's files whatever the locale, for other programs to read; and
// contest.csv, the heading: the contest's name and date and whether its
// results are final.
#include <algorithm>

#include "contest/report/report_tables.h"
#include "contest/report/reports.h"

namespace placings::contest {

namespace {

// Quoted as RFC 4180 asks, and wherever a spreadsheet that splits on a
// semicolon or a tab instead would split, but only there, so that the files
// read plainly too.
bool needsQuotes(std::string_view field) {
  if (field.empty()) return false;
  if (field.front() == ' ' || field.back() == ' ') return true;
  return field.find_first_of(",;\t\"\r\n") != std::string_view::npos;
}

// The text as a quoted field holds it: each quote mark doubled.
void appendDoubled(std::string& out, std::string_view text) {
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
}

}  // namespace

void appendCsvField(std::string& out, std::string_view field) {
  if (!needsQuotes(field)) {
    out += field;
    return;
  }
  out += '"';
  appendDoubled(out, field);
  out += '"';
}

namespace {

// Where a spreadsheet that opens the file splitting on a semicolon or a
// tab starts a cell inside a text: after each of those, and after a line
// end, which such a reading takes for the end of a row.
constexpr const char* cellStarts = ";\t\r\n";

// A spreadsheet takes a cell that begins so as a formula and runs it,
// some of them after dropping the spaces and quote marks before it.
bool looksLikeFormula(std::string_view cell) {
  const std::size_t first = cell.find_first_not_of(" \"");
  return first != std::string_view::npos &&
         (cell[first] == '=' || cell[first] == '+' || cell[first] == '-' || cell[first] == '@');
}

// A text from the contest's files, quoted where it must be, and with a
// leading ' on each part that a reading of the file could start a cell
// with and take for a formula, as spreadsheets show a text that begins so;
// numbers are written as they are.
void appendText(std::string& out, std::string_view text) {
  const bool quoted = needsQuotes(text);
  if (quoted) out += '"';
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find_first_of(cellStarts, start);
    const std::string_view part = text.substr(start, end - start);
    if (looksLikeFormula(part)) out += '\'';
    if (quoted) {
      appendDoubled(out, part);
    } else {
      out += part;
    }
    if (end == std::string_view::npos) break;
    out += text[end];
    start = end + 1;
  }
  if (quoted) out += '"';
}

// The fields of a row, commas between them.
class CsvRow {
 public:
  // afterFields: the row already holds fields.
  explicit CsvRow(std::string& out, bool afterFields = false) : out_(out), first_(!afterFields) {}
  ~CsvRow() { out_ += '\n'; }
  CsvRow(const CsvRow&) = delete;
  CsvRow& operator=(const CsvRow&) = delete;

  void number(std::string_view written) {
    separate();
    out_ += written;
  }
  void text(std::string_view text) {
    separate();
    appendText(out_, text);
  }
  void cell(const Cell& cell) {
    NumberText room;
    if (cell.kind() == Cell::Kind::hundredths || cell.kind() == Cell::Kind::whole) {
      number(dataText(cell, room));
    } else {
      text(dataText(cell, room));
    }
  }

 private:
  void separate() {
    if (!first_) out_ += ',';
    first_ = false;
  }
  std::string& out_;
  bool first_;
};

void appendHeader(std::string& out, const Report& report) {
  CsvRow row(out);
  for (const std::string& key : report.csvKeys) row.text(key);
  for (const Column& column : report.columns) {
    if ((column.shown & inCsv) != 0) row.text(column.csvName);
  }
}

void appendRows(ReportOutput& output, const Table& table) {
  if (table.columns == nullptr) return;
  std::string& out = output.bytes();
  const std::vector<Column>& columns = *table.columns;
  // The table's keys, the same on each of its rows, written once.
  std::string keys;
  {
    CsvRow row(keys);
    for (const std::string& key : table.keys) row.text(key);
  }
  keys.pop_back();
  for (std::size_t at = 0, r = 0; at < table.cells.size(); at += columns.size(), ++r) {
    // The detail rows repeat what another file holds.
    if (table.kindOf(r) != RowKind::main) continue;
    out += keys;
    {
      CsvRow row(out, !keys.empty());
      for (std::size_t c = 0; c < columns.size(); ++c) {
        if ((columns[c].shown & inCsv) != 0) row.cell(table.cells[at + c]);
      }
    }
    output.made();
  }
}

std::string headingCsv(const ResolvedContest& resolved) {
  const ReportHeading heading = reportHeading(resolved);
  std::string csv;
  {
    CsvRow row(csv);
    for (const char* name : {"name", "date", "status", "missing_cards", "missing_reasons", "unconfirmed"})
      row.text(name);
  }
  CsvRow row(csv);
  row.text(resolved.contest->settings.name);
  row.text(resolved.contest->settings.date);
  row.text(heading.banner.empty() ? "final" : "provisional");
  row.number(std::to_string(heading.missingCards));
  row.number(std::to_string(heading.missingReasons));
  row.number(std::to_string(heading.unconfirmedEntries));
  return csv;
}

}  // namespace

std::vector<std::string> csvFileNames(const std::vector<ReportName>& chosen) {
  std::vector<std::string> names{"contest.csv"};
  for (ReportName name : chosen) {
    if (!csvFileOf(name).empty()) names.emplace_back(csvFileOf(name));
  }
  std::sort(names.begin(), names.end());
  return names;
}

void writeCsvReports(ReportSink& sink, const ResolvedContest& resolved,
                     const std::vector<ReportName>& chosen) {
  const ReportWords words;
  ReportOutput out(sink);
  for (const std::string& name : csvFileNames(chosen)) {
    out.beginFile(name);
    if (name == "contest.csv") {
      out.bytes() += headingCsv(resolved);
      continue;
    }
    const auto named = std::find_if(chosen.begin(), chosen.end(),
                                    [&](ReportName report) { return csvFileOf(report) == name; });
    const std::size_t place = static_cast<std::size_t>(named - chosen.begin()) + 1;
    const Report report = buildReport(*named, place, resolved, words);
    appendHeader(out.bytes(), report);
    renderTables(report, out, appendRows);
  }
  out.handOver();
}

}  // namespace placings::contest
