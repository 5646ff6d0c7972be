// A CSV file as a header and rows of text fields, each row with the line it
// starts on.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contest/model/diagnostics.h"

namespace placings::contest {

struct CsvRow {
  long line = 0;
  std::vector<std::string> fields;
};

struct CsvTable {
  std::vector<std::string> header;
  std::vector<CsvRow> rows;  // after the header, blank lines left out
};

// Called for each row that is not blank, with the line it starts on and its
// fields, which are valid until the call returns; the first row is the
// header.
using CsvRowHandler = std::function<void(long line, const std::vector<std::string_view>& fields)>;

// Splits the text into rows, one call of onRow each, without keeping them.
// A byte-order mark at the start is skipped; malformed quoting and text
// that is not UTF-8 are errors of their line, and end the reading; so does
// a text without a header row.
void forEachCsvRow(std::string_view text, const std::string& file, Diagnostics& diagnostics,
                   const CsvRowHandler& onRow);

// The rows of a text as libcsv reads it (false on malformed quoting), and
// as the split that forEachCsvRow uses instead reads a text without a
// double quote: for the tests that check that the two agree.
bool csvRowsByLibcsv(std::string_view text, const CsvRowHandler& onRow);
void csvRowsBySplit(std::string_view text, const CsvRowHandler& onRow);

// The whole table at once.
CsvTable readCsv(std::string_view text, const std::string& file, Diagnostics& diagnostics);

// Whether some field of the text may hold a control character (a tab or a
// line break included), which is then to be looked for field by field.
// Without quotes a field is a piece of one line, so a text whose only
// control characters are its line ends has no field that holds one.
bool fieldsMayHoldControlCharacters(std::string_view text);

// Where each wanted column stands in a header: a column may stand anywhere
// and further columns are ignored with a warning; a wanted column that is
// missing is an error of line 1, and then nothing is returned. The
// optional columns follow the wanted ones in the answer, each at npos when
// the header does not have it.
std::optional<std::vector<std::size_t>> findColumns(const std::vector<std::string_view>& header,
                                                    const std::vector<std::string_view>& wanted,
                                                    const std::string& file, Diagnostics& diagnostics,
                                                    const std::vector<std::string_view>& optional = {});

}  // namespace placings::contest
