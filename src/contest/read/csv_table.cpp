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

// The longest field a file may hold: far beyond any name, identifier or
// number, and beyond a questions key or grading class of mostAnswers
// answers written as words. libcsv gathers a field whole before it hands
// it over, so the text is given to it a piece at a time and a longer field
// is stopped within a piece of its start.
constexpr std::size_t longestField = 64 * 1024;
constexpr std::size_t pieceSize = 64 * 1024;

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
  // A field longer than longestField: the reading ends at its row.
  bool fieldTooLong = false;
  // What a call from libcsv threw (memory that ran out): no exception may
  // cross libcsv's C frames, so it is kept, the calls after it do nothing,
  // and it is thrown again once libcsv has returned.
  std::exception_ptr failure;

  bool stopped() const { return fieldTooLong || failure; }
};

template <typename Work>
void guarded(Collector& collector, Work&& work) {
  if (collector.stopped()) return;
  try {
    work();
  } catch (...) {
    collector.failure = std::current_exception();
  }
}

void onField(void* data, std::size_t length, void* context) {
  auto& collector = *static_cast<Collector*>(context);
  if (length > longestField) collector.fieldTooLong = true;
  guarded(collector, [&] {
    const auto* bytes = static_cast<const char*>(data);
    if (collector.text.size() - collector.used < length) collector.text.resize(2 * (collector.used + length));
    // Copied and its line ends (LF, CR LF and a CR alone) counted in one
    // pass: most fields are a few bytes.
    char* out = collector.text.data() + collector.used;
    long ends = 0;
    for (std::size_t at = 0; at < length; ++at) {
      const char c = bytes[at];
      out[at] = c;
      ends += c == '\n' || (c == '\r' && (at + 1 == length || bytes[at + 1] != '\n')) ? 1 : 0;
    }
    collector.lineEndsInFields += ends;
    collector.used += length;
    collector.ends.push_back(collector.used);
  });
}

void onRowEnd(int terminator, void* context) {
  auto& collector = *static_cast<Collector*>(context);
  // The line stays that of the row whose reading was stopped.
  if (collector.stopped()) return;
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

// A quote that a field neither starts nor ends with, nor doubles, or one
// that opens a field never closed: libcsv's strict mode stops there (or
// where the field it opened runs into the next quote), and the message
// gives the line of the row that holds it.
std::string strayQuote() {
  return tr(
      "a stray quote: a field that holds a quote is written in quotes, its quotes doubled, as "
      "\"Bob \"\"Bud\"\" Lee\"");
}

// libcsv's rows of the text, and its error if the quoting is malformed or
// a field is too long; with `finish`, the text's end ends the last row, as
// the end of a file does.
std::optional<CsvError> libcsvRows(std::string_view text, bool finish, const CsvRowHandler& onRow,
                                   bool& rowSeen) {
  Collector collector;
  collector.onRow = &onRow;
  csv_parser parser{};
  if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI | CSV_REPALL_NL) != 0) throw std::bad_alloc();
  const char separator = csvSeparator(text);
  csv_set_delim(&parser, static_cast<unsigned char>(separator));
  if (separator == '\t') csv_set_space_func(&parser, [](unsigned char c) { return c == ' ' ? 1 : 0; });
  bool parsedAll = true;
  int parseError = CSV_SUCCESS;
  for (std::size_t at = 0; at < text.size() && parsedAll && !collector.stopped(); at += pieceSize) {
    const std::size_t piece = std::min(pieceSize, text.size() - at);
    parsedAll = csv_parse(&parser, text.data() + at, piece, onField, onRowEnd, &collector) == piece;
    parseError = csv_error(&parser);
    // The field being gathered, before it is whole.
    if (parser.entry_pos > longestField) collector.fieldTooLong = true;
  }
  const bool closed =
      !parsedAll || !finish || collector.stopped() || csv_fini(&parser, onField, onRowEnd, &collector) == 0;
  const int finishError = csv_error(&parser);
  csv_free(&parser);
  if (collector.failure) std::rethrow_exception(collector.failure);
  // libcsv's buffer that could not grow is memory run out, not bad quoting.
  if ((!parsedAll && parseError == CSV_ENOMEM) || (!closed && finishError == CSV_ENOMEM))
    throw std::bad_alloc();
  rowSeen = collector.rowSeen;
  if (collector.fieldTooLong) {
    return CsvError{collector.line, fill(tr("a field longer than {0} KiB, which no contest needs"),
                                         {std::to_string(longestField / 1024)})};
  }
  if (!parsedAll || !closed) return CsvError{collector.line, strayQuote()};
  return std::nullopt;
}

}  // namespace

bool forEachCsvRow(std::string_view bytes, const std::string& file, Diagnostics& diagnostics,
                   const CsvRowHandler& onRow) {
  std::string converted;
  const std::optional<Utf8Text> text = asUtf8(bytes, file, SavedAs::csvUtf8, converted, diagnostics);
  if (!text) return false;
  bool rowSeen = false;
  if (auto error = libcsvRows(text->text, text->whole, onRow, rowSeen)) {
    diagnostics.error(file, error->line, error->message);
    return false;
  }
  if (!text->whole) return false;
  if (!rowSeen) {
    diagnostics.error(file, 1, tr("the header row is missing"));
    return false;
  }
  return true;
}

ColumnNames::ColumnNames(const std::vector<ColumnName>& wanted) : wanted_(wanted) {
  for (const ColumnName& column : wanted) {
    std::vector<std::string>& folded = folded_.emplace_back(1, comparable(column.name));
    for (std::string_view other : column.otherNames) folded.push_back(comparable(other));
  }
}

std::size_t ColumnNames::named(const std::string& folded, bool& english) const {
  for (std::size_t c = 0; c < folded_.size(); ++c) {
    const auto found = std::find(folded_[c].begin(), folded_[c].end(), folded);
    if (found == folded_[c].end()) continue;
    english = found == folded_[c].begin();
    return c;
  }
  return absentColumn;
}

std::optional<HeaderColumns> findColumns(const std::vector<std::string_view>& header,
                                         const ColumnNames& names, const std::string& file,
                                         Diagnostics& diagnostics) {
  const std::vector<ColumnName>& wanted = names.wanted();
  std::vector<std::string> given;
  std::vector<std::size_t> meaning;  // of each header column, into wanted
  std::vector<bool> english;
  for (std::string_view name : header) {
    given.push_back(comparable(name));
    bool inEnglish = false;
    meaning.push_back(names.named(given.back(), inEnglish));
    english.push_back(inEnglish);
  }
  HeaderColumns columns;
  bool complete = true;
  for (std::size_t c = 0; c < wanted.size(); ++c) {
    const auto at = std::find(meaning.begin(), meaning.end(), c);
    if (at == meaning.end() && !wanted[c].optional) {
      diagnostics.error(file, 1, fill(tr("the header has no column '{0}'"), {wanted[c].name}));
      complete = false;
    }
    const bool found = at != meaning.end();
    columns.at.push_back(found ? static_cast<std::size_t>(at - meaning.begin()) : absentColumn);
    columns.inEnglish.push_back(found && english[columns.at.back()]);
  }
  for (std::size_t column = 0; column < header.size(); ++column) {
    // A column of the same meaning before it: named alike ("Answer" repeats
    // "answer"), or by another name of the same column ("réponse").
    const bool known = meaning[column] != absentColumn;
    std::size_t first = 0;
    while (first < column && (known ? meaning[first] != meaning[column] : given[first] != given[column]))
      ++first;
    const std::string_view name = header[column];
    if (given[column].empty() || first == column) {
      if (!known) diagnostics.warning(file, 1, fill(tr("the column '{0}' is not used"), {excerpt(name)}));
      continue;
    }
    // Which of the two columns was meant cannot be known.
    const std::string firstAt = std::to_string(first + 1);
    const std::string columnAt = std::to_string(column + 1);
    diagnostics.error(
        file, 1,
        given[first] == given[column]
            ? fill(tr("the header names the column '{0}' twice, as columns {1} and {2}"),
                   {excerpt(name), firstAt, columnAt})
            : fill(tr("the header names the column '{0}' twice, as '{1}' in column {2} and "
                      "'{3}' in column {4}"),
                   {wanted[meaning[column]].name, excerpt(header[first]), firstAt, excerpt(name), columnAt}));
    complete = false;
  }
  if (!complete) return std::nullopt;
  return columns;
}

}  // namespace placings::contest
