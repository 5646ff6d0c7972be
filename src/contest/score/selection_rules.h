// The rule of a selection (keep/cull) class: the contestant lists the
// animals they keep, in any order, and earns the class's scale for each
// animal classified as the officials did (kept and kept, or culled and
// culled).
//
// - A card that keeps another number of animals than the officials scores
//   0 with the status wrongCount: the contestant's own mistake, a score and
//   not an entry error.
// - An identifier that is not one of the class's animals, or one given
//   twice, is an entry error, as on a placing card.
// - A blank card scores 0: nothing was kept.
//
// Which animals a card keeps is held in CardScore::arrangement, one bit per
// animal in the order of the class's animals, so that a class holds at
// most mostSelectionAnimals.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "contest/model/contest_model.h"
#include "contest/score/card_identifiers.h"
#include "contest/score/card_score.h"

namespace placings::contest {

class SelectionScorer {
 public:
  explicit SelectionScorer(const ContestClass& contestClass);

  CardScore score(std::string_view answer) const;
  // The animals the officials keep, as CardScore::arrangement holds a card's.
  std::uint32_t officialKept() const { return officialKept_; }

 private:
  const ContestClass& contestClass_;
  IdentifierLookup animals_;
  std::uint32_t officialKept_ = 0;
};

// The animals of a set, in the order of the class's animals.
std::vector<std::string> animalsIn(const ContestClass& contestClass, std::uint32_t kept);

// The animals that a card keeping `kept` classifies otherwise than the officials.
inline std::uint32_t misclassified(std::uint32_t kept, std::uint32_t officialKept) {
  return kept ^ officialKept;
}

}  // namespace placings::contest
