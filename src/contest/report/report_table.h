// The one model of every report: a report is a title and a list of tables,
// each table a heading, columns and rows of cells, with lines before it and
// a line after it. The text, HTML and CSV renderers each walk these tables,
// so that a column is added to a report once, for the three formats.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "contest/model/hundredths.h"

namespace placings::contest {

// A text shown one way to readers (text and HTML) and another in CSV, for
// the programs that read it: "tied" and the identifiers, "-" and nothing.
struct TwoForms {
  std::string shown;
  std::string data;
};

// One cell: a text, a number in hundredths, a whole number, or a text of
// two forms. Texts are not copied: they stay in the contest, or in the
// report's own texts (Report::keep).
class Cell {
 public:
  enum class Kind : std::uint8_t { text, twoForms, hundredths, whole };

  static Cell text(std::string_view text) {
    Cell cell(Kind::text);
    cell.chars_ = text.data();
    cell.size_ = static_cast<std::uint32_t>(text.size());
    return cell;
  }
  static Cell hundredths(Hundredths value) {
    Cell cell(Kind::hundredths);
    cell.value_ = value;
    return cell;
  }
  static Cell whole(long value) {
    Cell cell(Kind::whole);
    cell.value_ = value;
    return cell;
  }
  static Cell twoForms(const TwoForms& forms) {
    Cell cell(Kind::twoForms);
    cell.forms_ = &forms;
    return cell;
  }

  Kind kind() const { return kind_; }
  std::int64_t value() const { return value_; }
  // The text as readers see it, or as CSV writes it: for a text or a text
  // of two forms only.
  std::string_view shown() const { return kind_ == Kind::twoForms ? forms_->shown : view(); }
  std::string_view data() const { return kind_ == Kind::twoForms ? forms_->data : view(); }

 private:
  explicit Cell(Kind kind) : value_(0), kind_(kind) {}
  std::string_view view() const { return {chars_, size_}; }

  union {
    const char* chars_;
    std::int64_t value_;
    const TwoForms* forms_;
  };
  std::uint32_t size_ = 0;
  Kind kind_;
};

// Room for the text of any number a cell holds.
using NumberText = std::array<char, 32>;

// The cell as readers see it (text and HTML), its number written in room.
std::string_view shownText(const Cell& cell, NumberText& room);
// The cell as CSV writes it, before quoting.
std::string_view dataText(const Cell& cell, NumberText& room);

// Which formats show a column.
enum Shown : std::uint8_t { inText = 1, inHtml = 2, inCsv = 4, everywhere = inText | inHtml | inCsv };

struct Column {
  std::string heading;  // text and HTML, translated
  std::string csvName;  // CSV, the same in every language
  // Text: the columns it takes at least, while the line has the room; a
  // column is as wide as its widest cell, 0 for no more.
  std::size_t width = 0;
  bool number = false;  // right aligned
  std::uint8_t shown = everywhere;
  // HTML on a phone: folded under the main cells rather than beside them;
  // text: cut before the others when the line cannot hold every cell.
  bool secondary = false;
  // Text: shown not as a column but on a line of its own under the row,
  // when the cell is not empty, in this sentence ("{0}" for the cell).
  std::string lineBelow;
  // Text: each cell a list of numbers ("3-2-5"), cut only between two of
  // them, since a number cut is a wrong number to whoever reads it.
  bool numberList = false;
};

// A row of a table, as the renderers set it apart: a detail row (a team's
// member under the team) is shown in text and HTML but not in CSV, which
// lists the same figures in another file; a sum row closes a sheet.
enum class RowKind : std::uint8_t { main, detail, sum };

struct Table {
  std::string heading;  // above the table; none when empty
  // HTML: the heading's anchor, and whether the table of contents links it.
  std::string anchor;
  bool inContents = false;
  // Print: the table starts a page; a sheet is kept on one page.
  bool startsPage = false;
  bool onePage = false;
  std::string lead;  // lines between the heading and the table, '\n' between them
  bool leadIsNote = false;
  // Text: the table starts right under the heading, with no blank line.
  bool tight = false;
  // Text: as many rows side by side as the page holds.
  bool sideBySide = false;
  // A heading with nothing under it: no columns, no rows.
  bool headingOnly = false;
  // CSV: the values of the report's key columns, the same on every row.
  std::vector<std::string> keys;
  // None: the report's.
  std::vector<Column> columns;
  std::vector<Cell> cells;  // row after row
  // Per row; none when every row is a main row.
  std::vector<RowKind> rowKinds;
  std::string closing;  // a line after the table

  RowKind kindOf(std::size_t row) const { return rowKinds.empty() ? RowKind::main : rowKinds[row]; }
};

struct Report;

// Where a report built table by table hands each table once it is whole,
// with the report's outline (title, columns) and the texts its cells show.
using TableHandler = std::function<void(Report& report, const Table& table)>;

struct Report {
  Report() = default;
  // Each table handed to each as it is finished, then freed with the texts
  // kept for it; without a handler the tables are kept in the report.
  explicit Report(TableHandler each) : each_(std::move(each)) {}
  // Moved, not copied: the cells point into the report's own texts.
  Report(Report&&) = default;
  Report& operator=(Report&&) = default;
  Report(const Report&) = delete;
  Report& operator=(const Report&) = delete;

  std::string id;     // HTML: the anchor of its section
  std::string title;  // "1. Individual standings", numbered by its place (buildReport)
  // CSV: the file, none when the report has no CSV form, and the names of
  // the columns that key its tables' rows ("division").
  std::string csvFile;
  std::vector<std::string> csvKeys;
  std::vector<Column> columns;
  std::vector<Table> tables;
  std::string htmlNote;  // HTML: a note at the end of the section

  const std::vector<Column>& columnsOf(const Table& table) const {
    return table.columns.empty() ? columns : table.columns;
  }
  // A text the report's cells may show: kept for as long as the report.
  std::string_view keep(std::string text) { return texts_.emplace_back(std::move(text)); }
  const TwoForms& keep(TwoForms forms) { return forms_.emplace_back(std::move(forms)); }
  // The rows of every table freed, with the texts they show: what is left
  // is the outline (titles, headings, anchors, columns).
  void freeRows();

  // A table begun, and finished: the builders of the reports with a table
  // per class, contestant or team call these around each table, so that
  // texts kept between them belong to that table.
  Table& beginTable();
  void endTable();
  // The tables kept from now on, the handler dropped.
  void keepTables() { each_ = nullptr; }

 private:
  TableHandler each_;
  std::size_t textsBefore_ = 0;
  std::size_t formsBefore_ = 0;
  // Deques, whose elements stay in place as they grow.
  std::deque<std::string> texts_;
  std::deque<TwoForms> forms_;
};

}  // namespace placings::contest
