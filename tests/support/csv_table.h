// A whole CSV text read at once, for tests that look at the rows a file
// gives: each row's fields copied out with the line it starts on.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "contest/model/diagnostics.h"
#include "contest/read/csv_table.h"

namespace placings::contest::testing {

struct CsvRow {
  long line = 0;
  std::vector<std::string> fields;
};

struct CsvTable {
  std::vector<std::string> header;
  std::vector<CsvRow> rows;  // after the header, blank lines left out
};

inline CsvTable readCsv(std::string_view text, const std::string& file, Diagnostics& diagnostics) {
  CsvTable table;
  bool header = true;
  forEachCsvRow(text, file, diagnostics, [&](long line, const std::vector<std::string_view>& fields) {
    std::vector<std::string> copied(fields.begin(), fields.end());
    if (header) {
      table.header = std::move(copied);
      header = false;
    } else {
      table.rows.push_back({line, std::move(copied)});
    }
  });
  return table;
}

}  // namespace placings::contest::testing
