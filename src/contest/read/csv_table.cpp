// libcsv (Debian's libcsv-dev) reads the files: officials save them from
// spreadsheets, which quote fields holding commas, double their quotes and
// may put line breaks inside quotes; libcsv follows RFC 4180 for all of it,
// in a strict mode that reports a stray quote instead of guessing, and it is
// a small, long-maintained C library fed one piece at a time, so the reader
// below only has to keep track of lines. It ends a row at each CR and each
// LF, a field at each separator, and drops the spaces around a field (and
// the tabs, unless they separate the fields).
#include "contest/read/csv_table.h"

#include <csv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <exception>
#include <new>

#include "contest/model/messages.h"
#include "contest/model/text.h"
#include "contest/read/text_encoding.h"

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
  bool afterCarriageReturn = false;  // the last row ended at a CR
  // What a call from libcsv threw (memory that ran out): no exception may
  // cross libcsv's C frames, so it is kept, the calls after it do nothing,
  // and it is thrown again once libcsv has returned.
  std::exception_ptr failure;
};

template <typename Work>
void guarded(Collector& collector, Work&& work) {
  if (collector.failure) return;
  try {
    work();
  } catch (...) {
    collector.failure = std::current_exception();
  }
}

// The line ends of some bytes: LF, CR LF and a CR alone each end a line.
long countLineEnds(const char* bytes, std::size_t length) {
  long ends = 0;
  for (std::size_t at = 0; at < length; ++at) {
    if (bytes[at] == '\n' || (bytes[at] == '\r' && (at + 1 == length || bytes[at + 1] != '\n'))) ++ends;
  }
  return ends;
}

void onField(void* data, std::size_t length, void* context) {
  auto& collector = *static_cast<Collector*>(context);
  guarded(collector, [&] {
    const auto* bytes = static_cast<const char*>(data);
    collector.lineEndsInFields += countLineEnds(bytes, length);
    if (collector.text.size() - collector.used < length) collector.text.resize(2 * (collector.used + length));
    std::copy(bytes, bytes + length, collector.text.data() + collector.used);
    collector.used += length;
    collector.ends.push_back(collector.used);
  });
}

void onRowEnd(int terminator, void* context) {
  auto& collector = *static_cast<Collector*>(context);
  // A spreadsheet writes an empty row as commas alone: a blank line too.
  if (collector.used != 0) {
    guarded(collector, [&] {
      collector.fields.clear();
      std::size_t start = 0;
      for (std::size_t end : collector.ends) {
        collector.fields.emplace_back(collector.text.data() + start, end - start);
        start = end;
      }
      collector.rowSeen = true;
      (*collector.onRow)(collector.line, collector.fields);
    });
  }
  // CR LF comes as two ends, the second one of an empty row: the LF right
  // after a CR is the same line end.
  const bool empty = collector.used == 0 && collector.ends.empty();
  const bool secondOfCrLf = terminator == '\n' && collector.afterCarriageReturn && empty;
  const bool lineEnd = (terminator == '\n' || terminator == '\r') && !secondOfCrLf;
  collector.line += collector.lineEndsInFields + (lineEnd ? 1 : 0);
  collector.afterCarriageReturn = terminator == '\r';
  collector.lineEndsInFields = 0;
  collector.used = 0;
  collector.ends.clear();
}

// The line of a byte of the text.
long lineOf(std::string_view text, std::size_t at) {
  long ends = countLineEnds(text.data(), at);
  // A CR just before the byte ends its line only if no LF follows it.
  if (at > 0 && text[at - 1] == '\r' && at < text.size() && text[at] == '\n') --ends;
  return 1 + ends;
}

}  // namespace

char csvSeparator(std::string_view text) {
  std::array<std::size_t, 3> counts{};
  constexpr std::array<char, 3> separators{',', ';', '\t'};
  bool quoted = false;
  for (char c : text) {
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '\n' || c == '\r') break;
    for (std::size_t s = 0; s < separators.size(); ++s) counts[s] += c == separators[s] ? 1 : 0;
  }
  std::size_t most = 0;
  for (std::size_t s = 1; s < separators.size(); ++s) {
    if (counts[s] > counts[most]) most = s;
  }
  return separators[most];
}

namespace {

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
  if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI | CSV_REPALL_NL) != 0) throw std::bad_alloc();
  const char separator = csvSeparator(text);
  csv_set_delim(&parser, static_cast<unsigned char>(separator));
  if (separator == '\t') csv_set_space_func(&parser, [](unsigned char c) { return c == ' ' ? 1 : 0; });
  const std::size_t parsed = csv_parse(&parser, text.data(), text.size(), onField, onRowEnd, &collector);
  const int parseError = csv_error(&parser);
  const bool closed = parsed != text.size() || !finish || collector.failure ||
                      csv_fini(&parser, onField, onRowEnd, &collector) == 0;
  const int finishError = csv_error(&parser);
  csv_free(&parser);
  if (collector.failure) std::rethrow_exception(collector.failure);
  // libcsv's buffer that could not grow is memory run out, not bad quoting.
  if ((parsed != text.size() && parseError == CSV_ENOMEM) || (!closed && finishError == CSV_ENOMEM))
    throw std::bad_alloc();
  std::optional<CsvError> error;
  if (parsed != text.size()) {
    error = CsvError{lineOf(text, parsed), fill(tr("malformed CSV: {0}"), {csv_strerror(parseError)})};
  } else if (!closed) {
    error = CsvError{collector.line, tr("malformed CSV: a quoted field is not closed")};
  }
  rowSeen = collector.rowSeen;
  return error;
}

}  // namespace

bool forEachCsvRow(std::string_view text, const std::string& file, Diagnostics& diagnostics,
                   const CsvRowHandler& onRow) {
  std::string converted;
  text = asUtf8(text, file,
                tr("the file is not UTF-8 and was read as Windows-1252; save it as \"CSV UTF-8\" next time"),
                converted, diagnostics);
  // Text that is neither is read up to the line before it.
  std::string_view readable = text;
  const std::size_t invalid = firstInvalidUtf8(text);
  if (invalid != std::string_view::npos) readable = text.substr(0, text.find_last_of("\r\n", invalid) + 1);
  bool rowSeen = false;
  if (auto error = libcsvRows(readable, invalid == std::string_view::npos, onRow, rowSeen)) {
    diagnostics.error(file, error->line, error->message);
    return false;
  }
  if (invalid != std::string_view::npos) {
    diagnostics.error(file, lineOf(text, invalid), tr("the line is not UTF-8 text"));
    return false;
  }
  if (!rowSeen) {
    diagnostics.error(file, 1, tr("the header row is missing"));
    return false;
  }
  return true;
}

std::string comparable(std::string_view text) {
  std::string folded = foldedCaseAndMarks(text);
  std::erase_if(folded, [](char c) { return c == ' ' || c == '\t' || c == '_' || c == '-'; });
  return folded;
}

std::string caseFolded(std::string_view text) { return std::string(trimBlanks(foldedCase(text))); }

namespace {

// Where the column stands among the header's names (as comparable), by
// any of its names; absentColumn when none.
std::size_t columnAt(const std::vector<std::string>& given, const ColumnName& column) {
  for (std::size_t h = 0; h < given.size(); ++h) {
    if (given[h] == comparable(column.name)) return h;
    for (std::string_view other : column.otherNames) {
      if (given[h] == comparable(other)) return h;
    }
  }
  return absentColumn;
}

}  // namespace

std::optional<std::vector<std::size_t>> findColumns(const std::vector<std::string_view>& header,
                                                    const std::vector<ColumnName>& wanted,
                                                    const std::string& file, Diagnostics& diagnostics) {
  std::vector<std::string> given;
  for (std::string_view name : header) given.push_back(comparable(name));
  std::vector<bool> used(header.size(), false);
  std::vector<std::size_t> columns;
  bool complete = true;
  for (const ColumnName& column : wanted) {
    const std::size_t at = columnAt(given, column);
    if (at != absentColumn) {
      used[at] = true;
    } else if (!column.optional) {
      diagnostics.error(file, 1, fill(tr("the header has no column '{0}'"), {column.name}));
      complete = false;
    }
    columns.push_back(at);
  }
  for (std::size_t column = 0; column < header.size(); ++column) {
    const std::string_view name = header[column];
    // Names compared as the columns are found: "Answer" repeats "answer".
    const auto first = std::find(given.begin(), given.end(), given[column]);
    if (!given[column].empty() && first != given.begin() + static_cast<std::ptrdiff_t>(column)) {
      // Which of the two columns was meant cannot be known.
      diagnostics.error(
          file, 1,
          fill(tr("the header names the column '{0}' twice, as columns {1} and {2}"),
               {excerpt(name), std::to_string(first - given.begin() + 1), std::to_string(column + 1)}));
      complete = false;
    } else if (!used[column]) {
      diagnostics.warning(file, 1, fill(tr("the column '{0}' is not used"), {excerpt(name)}));
    }
  }
  if (!complete) return std::nullopt;
  return columns;
}

}  // namespace placings::contest
