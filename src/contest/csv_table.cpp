// libcsv (Debian's libcsv-dev) reads the files: officials save them from
// spreadsheets, which quote fields holding commas, double their quotes and
// may put line breaks inside quotes; libcsv follows RFC 4180 for all of it,
// in a strict mode that reports a stray quote instead of guessing, and it is
// a small, long-maintained C library fed one piece at a time, so the reader
// below only has to keep track of lines.
#include "contest/csv_table.h"

#include <csv.h>

#include <algorithm>

#include "contest/messages.h"
#include "contest/text.h"

namespace placings::contest {

namespace {

struct Collector {
  CsvTable table;
  std::vector<std::string> fields;
  long rowStart = 0;  // the line of the row being read, 0 before its first byte
  long currentLine = 0;
  bool headerSeen = false;
};

void onField(void* data, std::size_t length, void* context) {
  auto& collector = *static_cast<Collector*>(context);
  collector.fields.emplace_back(static_cast<const char*>(data), length);
}

void onRowEnd(int, void* context) {
  auto& collector = *static_cast<Collector*>(context);
  const long line = collector.rowStart != 0 ? collector.rowStart : collector.currentLine;
  // A spreadsheet writes an empty row as commas alone: a blank line too.
  const bool blank = std::all_of(collector.fields.begin(), collector.fields.end(),
                                 [](const std::string& text) { return text.empty(); });
  if (blank) {
  } else if (!collector.headerSeen) {
    collector.table.header = std::move(collector.fields);
    collector.headerSeen = true;
  } else {
    collector.table.rows.push_back({line, std::move(collector.fields)});
  }
  collector.fields.clear();
  collector.rowStart = 0;
}

bool isBlankLine(std::string_view line) {
  return std::all_of(line.begin(), line.end(),
                     [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

}  // namespace

CsvTable readCsv(std::string_view text, const std::string& file, Diagnostics& diagnostics) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  Collector collector;
  csv_parser parser{};
  csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI);
  std::size_t at = 0;
  bool failed = false;
  // Fed one line at a time, so that every row knows the line it starts on,
  // even when a quoted field holds line breaks.
  while (at < text.size() && !failed) {
    const std::size_t end = std::min(text.find('\n', at), text.size() - 1) + 1;
    const std::string_view line = text.substr(at, end - at);
    ++collector.currentLine;
    if (!isValidUtf8(line)) {
      diagnostics.error(file, collector.currentLine, tr("the line is not UTF-8 text"));
      failed = true;
      break;
    }
    if (collector.rowStart == 0 && collector.fields.empty() && !isBlankLine(line)) {
      collector.rowStart = collector.currentLine;
    }
    if (csv_parse(&parser, line.data(), line.size(), onField, onRowEnd, &collector) != line.size()) {
      diagnostics.error(file, collector.currentLine,
                        fill(tr("malformed CSV: {0}"), {csv_strerror(csv_error(&parser))}));
      failed = true;
    }
    at = end;
  }
  if (!failed && csv_fini(&parser, onField, onRowEnd, &collector) != 0) {
    diagnostics.error(file, collector.rowStart != 0 ? collector.rowStart : collector.currentLine,
                      tr("malformed CSV: a quoted field is not closed"));
  }
  csv_free(&parser);
  if (!collector.headerSeen && !failed) diagnostics.error(file, 1, tr("the header row is missing"));
  return std::move(collector.table);
}

std::optional<std::vector<std::size_t>> findColumns(const CsvTable& table,
                                                    const std::vector<std::string_view>& wanted,
                                                    const std::string& file, Diagnostics& diagnostics) {
  if (table.header.empty()) return std::nullopt;
  std::vector<std::size_t> columns;
  bool complete = true;
  for (std::string_view name : wanted) {
    const auto found = std::find(table.header.begin(), table.header.end(), name);
    if (found == table.header.end()) {
      diagnostics.error(file, 1, fill(tr("the header has no column '{0}'"), {name}));
      complete = false;
    }
    columns.push_back(static_cast<std::size_t>(found - table.header.begin()));
  }
  for (const std::string& name : table.header) {
    if (std::find(wanted.begin(), wanted.end(), name) == wanted.end()) {
      diagnostics.warning(file, 1, fill(tr("the column '{0}' is not used"), {name}));
    }
  }
  if (!complete) return std::nullopt;
  return columns;
}

std::string_view field(const CsvRow& row, std::size_t column) {
  return column < row.fields.size() ? std::string_view(row.fields[column]) : std::string_view{};
}

}  // namespace placings::contest
