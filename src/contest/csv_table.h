// A CSV file as a header and rows of text fields, each row with the line it
// starts on.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contest/diagnostics.h"

namespace placings::contest {

struct CsvRow {
  long line = 0;
  std::vector<std::string> fields;
};

struct CsvTable {
  std::vector<std::string> header;
  std::vector<CsvRow> rows;  // after the header, blank lines left out
};

// Splits the text into rows. A byte-order mark at the start is skipped;
// malformed quoting and text that is not UTF-8 are errors of their line.
CsvTable readCsv(std::string_view text, const std::string& file, Diagnostics& diagnostics);

// Where each wanted column stands in a table's header: a column may stand
// anywhere and further columns are ignored with a warning; a wanted column
// that is missing is an error of line 1, and then nothing is returned.
std::optional<std::vector<std::size_t>> findColumns(const CsvTable& table,
                                                    const std::vector<std::string_view>& wanted,
                                                    const std::string& file, Diagnostics& diagnostics);

// The field of a row, or empty text where the row is shorter.
std::string_view field(const CsvRow& row, std::size_t column);

}  // namespace placings::contest
