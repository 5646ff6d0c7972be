// The one model of every report: a report is a title, its columns, the
// parts it is divided into, and its tables, each a heading, columns and
// rows of cells, with lines before it and a line after it. Everything but
// the tables' rows is known before the first table is made, so that every
// renderer writes a report's top first and then each table as it is made.
// The text, HTML and CSV renderers each walk the same tables, so that a
// column is added to a report once, for the three formats.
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
// texts kept for the table or the report (TextKeeper).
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
  bool isNumber() const { return kind_ == Kind::hundredths || kind_ == Kind::whole; }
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

// Texts that cells show, kept where they stay in place however many are
// added, for as long as the keeper.
class TextKeeper {
 public:
  std::string_view keep(std::string text) { return texts_.emplace_back(std::move(text)); }
  const TwoForms& keep(TwoForms forms) { return forms_.emplace_back(std::move(forms)); }
  // A text built for the cells, none when empty.
  std::string_view keepText(std::string text) {
    return text.empty() ? std::string_view() : keep(std::move(text));
  }

 private:
  std::deque<std::string> texts_;
  std::deque<TwoForms> forms_;
};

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
  // Of less weight than the main cells: on a phone, folded under them
  // rather than beside them; in text, cut before the others when the line
  // cannot hold every cell.
  bool secondary = false;
  // Not a column beside the others but a line of its own under the row
  // (text, and HTML on a phone), when the cell is not empty: in text, in
  // this sentence ("{0}" for the cell).
  std::string lineBelow;
  // Text: each cell a list of numbers ("3-2-5"), cut only between two of
  // them, since a number cut is a wrong number to whoever reads it.
  bool numberList = false;
};

// A row of a table, as the renderers set it apart: a detail row (a team's
// member under the team) is shown in text and HTML but not in CSV, which
// lists the same figures in another file; a sum row closes a sheet.
enum class RowKind : std::uint8_t { main, detail, sum };

// What a table is to its report, which each renderer sets out its own way.
enum class TableKind : std::uint8_t {
  rows,            // rows under their heading
  division,        // the first of a division's part of the report (Report::parts)
  sheet,           // a contestant's or a team's sheet, on a page of its own
  sheetContinued,  // more of a team's sheet, on its page
  counts,          // many short rows: the placings given, and how many gave each
  award,           // an award, read aloud from its last place up: printed on a page of its own
};

struct Table {
  TableKind kind = TableKind::rows;
  std::size_t part = 0;  // a division table's, into Report::parts
  std::string heading;   // above the table; none when empty
  std::string lead;      // lines between the heading and the table, '\n' between them
  // CSV: the values of the report's key columns, the same on every row.
  std::vector<std::string> keys;
  // The report's or one of its column lists (Report::columnLists); none for
  // a heading with nothing under it.
  const std::vector<Column>* columns = nullptr;
  // The headings of a table that heads its columns itself (a team's members,
  // the value a leaders' table ranks by), one per column; none otherwise.
  std::vector<std::string> headings;
  std::vector<Cell> cells;  // row after row
  // Per row; none when every row is a main row.
  std::vector<RowKind> rowKinds;
  std::string closing;  // a line after the table
  TextKeeper texts;     // what its cells show, freed with its rows

  RowKind kindOf(std::size_t row) const { return rowKinds.empty() ? RowKind::main : rowKinds[row]; }
  std::string_view headingOf(std::size_t column) const {
    return headings.empty() ? std::string_view((*columns)[column].heading)
                            : std::string_view(headings[column]);
  }
  std::size_t rowCount() const {
    return columns == nullptr || columns->empty() ? 0 : cells.size() / columns->size();
  }
};

// A division that a part of the report is given to: its tables follow the
// one that begins the part, up to the next part.
struct ReportPart {
  std::size_t division = 0;  // into Contest::divisions
  std::string heading;
};

// Where each table of a report is handed once it is whole; it is freed
// once handed.
using TableHandler = std::function<void(const Table& table)>;

struct Report {
  std::string id;     // HTML: the anchor of its section, the report's name (buildReport)
  std::string title;  // "1. Individual standings", numbered by its place (buildReport)
  // CSV: the file, none when the report has no CSV form (csvFileOf, set by
  // buildReport), and the names of the columns that key its tables' rows
  // ("division").
  std::string csvFile;
  std::vector<std::string> csvKeys;
  // The report's columns: the CSV file's, and those of its tables that have
  // no list of their own.
  std::vector<Column> columns;
  // Whether a table shows the report's columns.
  bool showsColumns = false;
  // The lists of columns its tables have of their own, each once, in the
  // order first shown (a team sheet's, one for each number of members up to
  // the most a team has); a list whose tables head their columns themselves
  // (Table::headings) is given with no such headings.
  std::deque<std::vector<Column>> columnLists;
  // The divisions it is divided into, in order; none for a report that is
  // not.
  std::vector<ReportPart> parts;
  std::string htmlNote;  // HTML: a note at the end of the section
  // Print: its award tables in large type, to be read at arm's length.
  bool largePrint = false;
  // Makes its tables in turn, handing each to each; it reads the resolved
  // contest that the report was built from.
  std::function<void(const Report& report, const TableHandler& each)> makeTables;

  void forEachTable(const TableHandler& each) const {
    if (makeTables) makeTables(*this, each);
  }
};

}  // namespace placings::contest
