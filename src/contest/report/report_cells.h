// What the report builders share: a column and the function that gives
// its cell (a field), the cells of a card, a score and a tie-break, and the
// headings of a class and a division.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "contest/model/contest_model.h"
#include "contest/report/report_labels.h"
#include "contest/report/report_table.h"
#include "contest/score/resolved_contest.h"
#include "contest/score/tiebreak.h"

namespace placings::contest {

inline constexpr std::uint8_t onPage = inText | inHtml;

inline Column column(std::string heading, std::string csvName, std::size_t width, bool number = false,
                     std::uint8_t shown = everywhere) {
  return {std::move(heading), std::move(csvName), width, number, shown, false, {}};
}

// A column that folds under the main ones on a phone.
inline Column secondary(Column column) {
  column.secondary = true;
  return column;
}

// A column whose cells are lists of numbers.
inline Column numberList(Column column) {
  column.numberList = true;
  return column;
}

// A column that CSV alone shows.
inline Column csvOnly(std::string csvName) { return {{}, std::move(csvName), 0, false, inCsv, false, {}}; }

// A column that the text shows on a line of its own under each row.
inline Column lineBelow(std::string heading, std::string csvName, std::string sentence, std::uint8_t shown) {
  return {std::move(heading), std::move(csvName), 0, false, shown, false, std::move(sentence)};
}

// A column of a report and the function that gives its cell from one row
// of what the report lists: a table's rows are made by walking its fields,
// so that a cell always stands under its heading. Texts made for a cell
// are kept by the table.
template <typename Row>
struct Field {
  Column column;
  std::function<Cell(const Row& row, Table& table)> cell;
  // Headed by each table with a text of its own (Table::headings).
  bool headedByTable = false;
};

template <typename Row>
using Fields = std::vector<Field<Row>>;

template <typename Row>
std::vector<Column> columnsOf(const Fields<Row>& fields) {
  std::vector<Column> columns;
  columns.reserve(fields.size());
  for (const Field<Row>& field : fields) columns.push_back(field.column);
  return columns;
}

// A table's headings: each field's own, and in turn the table's texts for
// those it heads itself.
template <typename Row>
std::vector<std::string> headingsOf(const Fields<Row>& fields, const std::vector<std::string>& own) {
  std::vector<std::string> headings;
  headings.reserve(fields.size());
  auto next = own.begin();
  for (const Field<Row>& field : fields)
    headings.push_back(field.headedByTable ? *next++ : field.column.heading);
  return headings;
}

// One row of the table, a cell for each field.
template <typename Row>
void addRow(Table& table, const Fields<Row>& fields, const Row& row) {
  for (const Field<Row>& field : fields) table.cells.push_back(field.cell(row, table));
}

// The status of a card: translated and left out when accepted for readers,
// the identifier for CSV.
class StatusCells {
 public:
  StatusCells();
  Cell operator()(CardStatus status) const {
    return Cell::twoForms(forms_[static_cast<std::size_t>(status)]);
  }

 private:
  std::array<TwoForms, 6> forms_;
};

// The score of a card, "-" for readers and nothing in CSV when missing.
class ScoreCells {
 public:
  Cell operator()(const CardScore& card) const {
    return card.status == CardStatus::missing ? Cell::twoForms(missing_) : Cell::hundredths(card.score);
  }

 private:
  TwoForms missing_{"-", ""};
};

// The reasons of a class entry: nothing for a class without reasons,
// "missing" where the reasons score is missing, "absent" (0 in CSV) where
// they were written so.
class ReasonsCells {
 public:
  ReasonsCells();
  Cell operator()(const ContestClass& contestClass, const ClassEntry& entry) const {
    if (!contestClass.reasonsScale) return Cell::text({});
    if (entry.reasonsAbsent) return Cell::twoForms(absent_);
    return entry.reasons ? Cell::hundredths(*entry.reasons) : Cell::twoForms(missing_);
  }
  // For CSV, which writes the figure alone: ok, missing or absent, nothing
  // for a class without reasons.
  static Cell status(const ContestClass& contestClass, const ClassEntry& entry) {
    if (!contestClass.reasonsScale) return Cell::text({});
    if (entry.reasonsAbsent) return Cell::text("absent");
    return Cell::text(entry.reasons ? "ok" : "missing");
  }

 private:
  TwoForms missing_;
  TwoForms absent_;
};

// "reasons 142 vs 139", as readers and as CSV read it; nothing when the
// entry and the next do not share a total.
Cell separationCell(Table& table, const Separation& separation, const std::vector<TieStep>& chain,
                    const ReportWords& words);

// A text built for the table, kept by it.
inline Cell keptText(Table& table, std::string text) {
  return Cell::text(table.texts.keepText(std::move(text)));
}

// The divisions of the report, each a part of it, and the results of
// each; withTeamsOnly, only those that have teams.
std::vector<const DivisionResults*> divideByDivision(Report& report, const ResolvedContest& resolved,
                                                     const ReportWords& words, bool withTeamsOnly);

// The first table of a part: headed by its division.
void beginPart(Table& table, const Report& report, std::size_t part, const ResolvedContest& resolved);

// Whether the contest holds a selection or a grading class, whose reports
// show a column for each kind.
bool holdsEveryKind(const Contest& contest);

}  // namespace placings::contest
