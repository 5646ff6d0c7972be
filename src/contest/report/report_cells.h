// What the report builders share: columns, the cells of a card, a score and
// a tie-break, and the headings of a class and a division.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "contest/model/contest_model.h"
#include "contest/report/report_table.h"
#include "contest/score/resolved_contest.h"
#include "contest/score/scoring_rules.h"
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

// A column that CSV alone shows.
inline Column csvOnly(std::string csvName) { return {{}, std::move(csvName), 0, false, inCsv, false, {}}; }

// A column that the text shows on a line of its own under each row.
inline Column lineBelow(std::string heading, std::string csvName, std::string sentence, std::uint8_t shown) {
  return {std::move(heading), std::move(csvName), 0, false, shown, false, std::move(sentence)};
}

std::string classHeading(const ContestClass& contestClass);
std::string divisionHeading(const Division& division);

// The status of a card: translated and left out when accepted for readers,
// the identifier for CSV.
class StatusCells {
 public:
  explicit StatusCells(Report& report);
  Cell operator()(CardStatus status) const {
    return Cell::twoForms(*forms_[static_cast<std::size_t>(status)]);
  }

 private:
  std::array<const TwoForms*, 6> forms_{};
};

// The score of a card, "-" for readers and nothing in CSV when missing.
class ScoreCells {
 public:
  explicit ScoreCells(Report& report) : missing_(report.keep(TwoForms{"-", ""})) {}
  Cell operator()(const CardScore& card) const {
    return card.status == CardStatus::missing ? Cell::twoForms(missing_) : Cell::hundredths(card.score);
  }

 private:
  const TwoForms& missing_;
};

// The reasons of a class entry: nothing for a class without reasons,
// "missing" where the reasons score is missing, "absent" (0 in CSV) where
// they were written so.
class ReasonsCells {
 public:
  explicit ReasonsCells(Report& report);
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
  const TwoForms& missing_;
  const TwoForms& absent_;
};

// "reasons 142 vs 139", as readers and as CSV read it; nothing when the
// entry and the next do not share a total.
Cell separationCell(Report& report, const Separation& separation, const std::vector<TieStep>& chain);

// A text built for the report, kept by it.
Cell keptText(Report& report, std::string text);

// Whether the contest holds a selection or a grading class, whose reports
// show a column for each kind.
bool holdsEveryKind(const Contest& contest);

}  // namespace placings::contest
