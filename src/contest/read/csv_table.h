// A CSV file read row by row, each row with the line it starts on.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contest/model/diagnostics.h"

namespace placings::contest {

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
