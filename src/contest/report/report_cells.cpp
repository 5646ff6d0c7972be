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

bool holdsEveryKind(const Contest& contest) {
  return holdsKind(contest, ClassKind::selection) || holdsKind(contest, ClassKind::grading);
}

}  // namespace placings::contest
