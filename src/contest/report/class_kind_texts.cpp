/*
 * Builds the report texts for the cards of one class at a time. The constructor sets up the scorer
 * that the class's kind calls for, and each text method returns an empty string when that scorer
 * is absent or the card's status rules the text out. The class is held by reference, so it must
 * outlive the object.
 */
#include "contest/report/class_kind_texts.h"

#include <algorithm>

#include "contest/model/hundredths.h"
#include "contest/model/text.h"

namespace placings::contest {

bool holdsKind(const Contest& contest, ClassKind kind) {
  return std::any_of(contest.classes.begin(), contest.classes.end(),
                     [kind](const ContestClass& contestClass) { return contestClass.kind == kind; });
}

ClassKindTexts::ClassKindTexts(const ContestClass& contestClass) : contestClass_(contestClass) {
  if (contestClass.kind == ClassKind::selection) selection_.emplace(contestClass);
  if (contestClass.kind == ClassKind::grading) grading_.emplace(contestClass);
}

bool ClassKindTexts::keepsASet(const CardScore& card) const {
  // Testing selection_ first also guards misclassified, which dereferences it once this has
  // returned true.
  return selection_ && (card.status == CardStatus::ok || card.status == CardStatus::wrongCount);
}

std::string ClassKindTexts::kept(const CardScore& card) const {
  if (!keepsASet(card)) return {};
  return joinIdentifiers(animalsIn(contestClass_, card.arrangement));
}

std::string ClassKindTexts::misclassified(const CardScore& card) const {
  if (!keepsASet(card)) return {};
  // Separated, since they are a list rather than a set as officials write it.
  std::string animals;
  // The free function needs its full name, since the member of the same name hides it here.
  for (const std::string& animal : animalsIn(
           contestClass_, placings::contest::misclassified(card.arrangement, selection_->officialKept())))
    animals += (animals.empty() ? "" : " ") + animal;
  return animals;
}

std::string ClassKindTexts::itemPoints(std::string_view answer, const CardScore& card) const {
  if (!grading_ || card.status != CardStatus::ok) return {};
  const auto grades = grading_->gradesOf(answer);
  // An answer that yields no grades leaves the cell empty.
  if (!grades) return {};
  std::string points;
  for (std::size_t item = 0; item < grades->size(); ++item) {
    if (item > 0) points += ' ';
    points += formatHundredths(grading_->itemPoints(item, (*grades)[item]));
  }
  return points;
}

}  // namespace placings::contest
