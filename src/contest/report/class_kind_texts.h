// What the reports show of the selection and grading classes beside the
// answer as written: the animals a card keeps and those it classifies
// otherwise than the officials, and the points of each graded item.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "contest/model/contest_model.h"
#include "contest/score/card_score.h"
#include "contest/score/grading_rules.h"
#include "contest/score/selection_rules.h"

namespace placings::contest {

// Whether the contest holds a class of the kind.
bool holdsKind(const Contest& contest, ClassKind kind);

// The texts of one class's cards; empty for a class of another kind, and
// for a card that keeps no set or grades nothing (blank, missing, an entry
// error).
class ClassKindTexts {
 public:
  explicit ClassKindTexts(const ContestClass& contestClass);

  // A selection card's animals kept, in the class's order.
  std::string kept(const CardScore& card) const;
  // The animals a selection card classifies otherwise than the officials.
  std::string misclassified(const CardScore& card) const;
  // The points of each item of an accepted grading card, in card order: "5 3 5 5".
  std::string itemPoints(std::string_view answer, const CardScore& card) const;

 private:
  bool keepsASet(const CardScore& card) const;

  const ContestClass& contestClass_;
  std::optional<SelectionScorer> selection_;
  std::optional<GradingScorer> grading_;
};

}  // namespace placings::contest
