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
// The separator is the one of ',', ';' and a tab that the header row holds
// most of (outside quotes), a comma when none. A byte-order mark at the
// start is skipped; a text that is not UTF-8 but is Windows-1252, as a
// spreadsheet's plain CSV export is, is read as such with a warning;
// malformed quoting and text that is neither are errors of their line, and
// end the reading; so does a text without a header row.
// Returns whether the text was read to its end.
bool forEachCsvRow(std::string_view text, const std::string& file, Diagnostics& diagnostics,
                   const CsvRowHandler& onRow);

// The separator of a CSV text: the one of ',', ';' and a tab that its
// header row (the first line, or the first row when quotes hold line
// breaks) holds most of outside quotes, a comma when none.
char csvSeparator(std::string_view text);

// A column that a file's header may name: its English name, its other
// names (French), whether it may be absent, and whether its fields are
// names (firstRefusedInName).
struct ColumnName {
  std::string_view name;
  std::vector<std::string_view> otherNames;
  bool optional = false;
  bool holdsNames = false;
};

// The place of an optional column that the header does not have.
inline constexpr std::size_t absentColumn = static_cast<std::size_t>(-1);

// A header name or a keyword as compared: without regard to case, accents
// or Unicode's compatibility forms (foldedCaseAndMarks), with its blanks,
// underscores and dashes left out ("Équipe" and "equipe", "reasons_scale"
// and "Reasons scale" compare equal).
std::string comparable(std::string_view text);

// A name or an identifier as compared without regard to case: folded as
// names are (foldedCase), without the blanks around it. Unlike comparable,
// it keeps the accents, spaces and punctuation that tell two names apart
// ("Sr", "sr" and the full-width "Ｓｒ" compare equal, "Bénton" and
// "Benton" do not).
std::string caseFolded(std::string_view text);

// Where each wanted column stands in a header, by any of its names
// (absentColumn for an optional one that is missing): a column may stand
// anywhere and further columns are ignored with a warning; a required
// column that is missing is an error of line 1, and then nothing is
// returned.
std::optional<std::vector<std::size_t>> findColumns(const std::vector<std::string_view>& header,
                                                    const std::vector<ColumnName>& wanted,
                                                    const std::string& file, Diagnostics& diagnostics);

}  // namespace placings::contest
