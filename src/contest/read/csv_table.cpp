// libcsv (Debian's libcsv-dev) reads the files: officials save them from
// spreadsheets, which quote fields holding commas, double their quotes and
// may put line breaks inside quotes; libcsv follows RFC 4180 for all of it,
// in a strict mode that reports a stray quote instead of guessing, and it is
// a small, long-maintained C library fed one piece at a time, so the reader
// below only has to keep track of lines. It ends a row at each CR and each
// LF, a field at each comma, and drops the spaces and tabs around a field.
#include "contest/read/csv_table.h"

#include <csv.h>

#include <algorithm>

#include "contest/model/messages.h"
#include "contest/model/text.h"

namespace placings::contest {

namespace {

// The fields of the row being read, copied out of libcsv's buffer (which
// is reused for every field) into one text kept from row to row, and the
// line count: libcsv reports every line end outside quotes (CSV_REPALL_NL),
// blank lines included, and those inside quotes are in the fields.
struct Collector {
  const CsvRowHandler* onRow = nullptr;
  // The fields end to end in the first `used` characters: written in place,
  // since a field costs less to copy than to append.
  std::string text = std::string(256, '\0');
  std::size_t used = 0;
  std::vector<std::size_t> ends;
  std::vector<std::string_view> fields;
  long line = 1;              // where the row being read starts
  long lineEndsInFields = 0;  // of the row being read
  bool rowSeen = false;
};

void onField(void* data, std::size_t length, void* context) {
  auto& collector = *static_cast<Collector*>(context);
  const auto* bytes = static_cast<const char*>(data);
  collector.lineEndsInFields += std::count(bytes, bytes + length, '\n');
  if (collector.text.size() - collector.used < length) collector.text.resize(2 * (collector.used + length));
  std::copy(bytes, bytes + length, collector.text.data() + collector.used);
  collector.used += length;
  collector.ends.push_back(collector.used);
}

void onRowEnd(int terminator, void* context) {
  auto& collector = *static_cast<Collector*>(context);
  // A spreadsheet writes an empty row as commas alone: a blank line too.
  if (collector.used != 0) {
    collector.fields.clear();
    std::size_t start = 0;
    for (std::size_t end : collector.ends) {
      collector.fields.emplace_back(collector.text.data() + start, end - start);
      start = end;
    }
    collector.rowSeen = true;
    (*collector.onRow)(collector.line, collector.fields);
  }
  // CR LF comes as two ends, the second one of an empty row: only LF counts.
  collector.line += collector.lineEndsInFields + (terminator == '\n' ? 1 : 0);
  collector.lineEndsInFields = 0;
  collector.used = 0;
  collector.ends.clear();
}

// The line of a byte of the text.
long lineOf(std::string_view text, std::size_t at) {
  return 1 +
         static_cast<long>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

struct CsvError {
  long line = 0;
  std::string message;
};

// libcsv's rows of the text, and its error if the quoting is malformed;
// with `finish`, the text's end ends the last row, as the end of a file
// does.
std::optional<CsvError> libcsvRows(std::string_view text, bool finish, const CsvRowHandler& onRow,
                                   bool& rowSeen) {
  Collector collector;
  collector.onRow = &onRow;
  csv_parser parser{};
  csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI | CSV_REPALL_NL);
  std::optional<CsvError> error;
  const std::size_t parsed = csv_parse(&parser, text.data(), text.size(), onField, onRowEnd, &collector);
  if (parsed != text.size()) {
    error =
        CsvError{lineOf(text, parsed), fill(tr("malformed CSV: {0}"), {csv_strerror(csv_error(&parser))})};
  } else if (finish && csv_fini(&parser, onField, onRowEnd, &collector) != 0) {
    error = CsvError{collector.line, tr("malformed CSV: a quoted field is not closed")};
  }
  csv_free(&parser);
  rowSeen = collector.rowSeen;
  return error;
}

}  // namespace

void forEachCsvRow(std::string_view text, const std::string& file, Diagnostics& diagnostics,
                   const CsvRowHandler& onRow) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  // Text that is not UTF-8 is read up to the line before it.
  std::string_view readable = text;
  const std::size_t invalid = firstInvalidUtf8(text);
  if (invalid != std::string_view::npos) readable = text.substr(0, text.rfind('\n', invalid) + 1);
  bool rowSeen = false;
  if (auto error = libcsvRows(readable, invalid == std::string_view::npos, onRow, rowSeen)) {
    diagnostics.error(file, error->line, error->message);
    return;
  }
  if (invalid != std::string_view::npos) {
    diagnostics.error(file, lineOf(text, invalid), tr("the line is not UTF-8 text"));
  } else if (!rowSeen) {
    diagnostics.error(file, 1, tr("the header row is missing"));
  }
}

std::optional<std::vector<std::size_t>> findColumns(const std::vector<std::string_view>& header,
                                                    const std::vector<std::string_view>& wanted,
                                                    const std::string& file, Diagnostics& diagnostics,
                                                    const std::vector<std::string_view>& optional) {
  std::vector<std::size_t> columns;
  bool complete = true;
  for (std::string_view name : wanted) {
    const auto found = std::find(header.begin(), header.end(), name);
    if (found == header.end()) {
      diagnostics.error(file, 1, fill(tr("the header has no column '{0}'"), {name}));
      complete = false;
    }
    columns.push_back(static_cast<std::size_t>(found - header.begin()));
  }
  for (std::string_view name : optional) {
    const auto found = std::find(header.begin(), header.end(), name);
    columns.push_back(found == header.end() ? std::string_view::npos
                                            : static_cast<std::size_t>(found - header.begin()));
  }
  for (std::string_view name : header) {
    if (std::find(wanted.begin(), wanted.end(), name) == wanted.end() &&
        std::find(optional.begin(), optional.end(), name) == optional.end()) {
      diagnostics.warning(file, 1, fill(tr("the column '{0}' is not used"), {name}));
    }
  }
  if (!complete) return std::nullopt;
  return columns;
}

}  // namespace placings::contest
