/*
 * Scores a keep/cull card with bit sets, one bit at each animal's position in the class. The
 * constructor builds the officials' set once; score builds the card's and turns away blank,
 * invalid and wrong-count cards, in that order, before it compares the two. animalsIn turns such a
 * set back into identifiers.
 */
#include "contest/score/selection_rules.h"

#include <bit>
#include <optional>

namespace placings::contest {

namespace {

// The set of animals the identifiers name, none when one is unknown or
// named twice.
std::optional<std::uint32_t> setOf(const std::vector<std::size_t>& indices) {
  std::uint32_t set = 0;
  for (std::size_t index : indices) {
    // Tested before the shift, since shifting a 32-bit value by 32 or more is undefined.
    if (index >= mostSelectionAnimals) return std::nullopt;
    const std::uint32_t bit = std::uint32_t{1} << index;
    if ((set & bit) != 0) return std::nullopt;
    set |= bit;
  }
  return set;
}

}  // namespace

SelectionScorer::SelectionScorer(const ContestClass& contestClass)
    : contestClass_(contestClass), animals_(contestClass.animals) {
  for (const std::string& kept : contestClass.official) {
    const std::size_t index = animals_.indexOf(kept);
    // An identifier listed twice sets the same bit, so it counts once in the number cards must
    // match.
    if (index < mostSelectionAnimals) officialKept_ |= std::uint32_t{1} << index;
  }
}

CardScore SelectionScorer::score(std::string_view answer) const {
  std::vector<std::size_t> indices;
  animals_.indicesOf(answer, indices);
  if (indices.empty()) return {.status = CardStatus::blank};
  const std::optional<std::uint32_t> kept = setOf(indices);
  if (!kept) return {.status = CardStatus::invalid};
  if (std::popcount(*kept) != std::popcount(officialKept_))
    return {.status = CardStatus::wrongCount, .arrangement = *kept};
  // With 8 animals, officials keeping 0b00001111 and a card 0b00010111 differ in two bits, so 6
  // agree and the score is 6 times the scale.
  const auto agreed = static_cast<Hundredths>(contestClass_.animals.size()) -
                      std::popcount(misclassified(*kept, officialKept_));
  return {.status = CardStatus::ok, .arrangement = *kept, .score = contestClass_.scale * agreed};
}

std::vector<std::string> animalsIn(const ContestClass& contestClass, std::uint32_t kept) {
  std::vector<std::string> animals;
  for (std::size_t index = 0; index < contestClass.animals.size() && index < mostSelectionAnimals; ++index) {
    if ((kept >> index & 1) != 0) animals.push_back(contestClass.animals[index]);
  }
  return animals;
}

}  // namespace placings::contest
