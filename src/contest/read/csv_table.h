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

// Splits a file's bytes into rows, one call of onRow each, without keeping
// them. The separator is the one of ',', ';' and a tab that the header row
// holds most of (outside quotes), a comma when none. The bytes are read as
// UTF-8 or Windows-1252 (text_encoding.h); a stray quote and a field
// longer than any contest needs are errors of their row's line, bytes that
// are not UTF-8 of theirs, and each ends the reading; so does a text
// without a header row, and a file in UTF-16 is not read at all.
// Returns whether the text was read to its end.
bool forEachCsvRow(std::string_view bytes, const std::string& file, Diagnostics& diagnostics,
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

// The columns a file's header may name, with each of their names as
// comparable makes it, folded once for all the names of the header.
class ColumnNames {
 public:
  explicit ColumnNames(const std::vector<ColumnName>& wanted);

  const std::vector<ColumnName>& wanted() const { return wanted_; }
  // The column that a name (as comparable) names by one of its names,
  // absentColumn when none; english tells whether by its English name.
  std::size_t named(const std::string& folded, bool& english) const;

 private:
  const std::vector<ColumnName>& wanted_;
  std::vector<std::vector<std::string>> folded_;  // of each column, its English name first
};

// Where each wanted column stands in a header (absentColumn for an
// optional one that is missing), and whether the header names it in
// English.
struct HeaderColumns {
  std::vector<std::size_t> at;
  std::vector<bool> inEnglish;
};

// The wanted columns of a header, by any of their names: a column may
// stand anywhere and further columns are ignored with a warning; a
// required column that is missing, and a column named twice (by one of its
// names or by two), are errors of line 1, and then nothing is returned.
std::optional<HeaderColumns> findColumns(const std::vector<std::string_view>& header,
                                         const ColumnNames& names, const std::string& file,
                                         Diagnostics& diagnostics);

}  // namespace placings::contest
