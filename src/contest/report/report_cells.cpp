/*
 * Makes the cells and table headings that the report builders share. Status and reasons texts are
 * made once, in the constructors, while a tie-break's text is built for its own row and kept by
 * the table. divideByDivision must fill the report's parts before beginPart, which looks a part up
 * by its index.
 */
#include "contest/report/report_cells.h"

#include "contest/model/messages.h"
#include "contest/report/class_kind_texts.h"
#include "contest/report/report_labels.h"

namespace placings::contest {

StatusCells::StatusCells() {
  for (CardStatus status : {CardStatus::ok, CardStatus::blank, CardStatus::invalid, CardStatus::missing,
                            CardStatus::wrongCount, CardStatus::absent}) {
    // An absent card's answer cell says so already.
    const bool said = status == CardStatus::ok || status == CardStatus::absent;
    // The status itself is the index, so its value must stay below the array's size of 6; a status
    // left out of the loop's list would show as empty in both forms.
    forms_[static_cast<std::size_t>(status)] = {said ? "" : statusName(status, Wording::translated),
                                                statusName(status, Wording::identifiers)};
  }
}

ReasonsCells::ReasonsCells()
    : missing_{statusName(CardStatus::missing, Wording::translated), ""},
      absent_{statusName(CardStatus::absent, Wording::translated), "0"} {}

Cell separationCell(Table& table, const Separation& separation, const std::vector<TieStep>& chain,
                    const ReportWords& words) {
  if (separation.kind == Separation::Kind::notTied) return Cell::text({});
  return Cell::twoForms(
      table.texts.keep(TwoForms{words.separation(separation, chain), separationText(separation, chain)}));
}

std::vector<const DivisionResults*> divideByDivision(Report& report, const ResolvedContest& resolved,
                                                     const ReportWords& words, bool withTeamsOnly) {
  std::vector<const DivisionResults*> ranked;
  for (const DivisionResults& division : resolved.divisions) {
    if (withTeamsOnly && division.teams.empty()) continue;
    report.parts.push_back(
        {division.division, words.divisionHeading(resolved.contest->divisions[division.division])});
    // Pushed in step with the part, so that in a report that had no parts both lists share an
    // index: if the second of three divisions is skipped, index 1 is the third in both. The
    // pointers lead into resolved, which must outlive them.
    ranked.push_back(&division);
  }
  return ranked;
}

void beginPart(Table& table, const Report& report, std::size_t part, const ResolvedContest& resolved) {
  table.kind = TableKind::division;
  table.part = part;
  table.heading = report.parts[part].heading;
  // The part's index is not the division's once a division has been skipped, hence the lookup
  // through the part.
  table.keys = {resolved.contest->divisions[report.parts[part].division].id};
}

bool holdsEveryKind(const Contest& contest) {
  return holdsKind(contest, ClassKind::selection) || holdsKind(contest, ClassKind::grading);
}

}  // namespace placings::contest
