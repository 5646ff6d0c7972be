// The identifiers written on a card, found among the identifiers a class
// knows (its animals, or its grades), by the rule every class kind reads
// its cards with (forEachAnswerPart in scoring_rules.h): separated, or
// written together when each is one character, letters compared without
// regard to case when the known identifiers' letters are of one case. A
// card without a separator among identifiers of several characters names
// one identifier, so that a class of one item graded "superior" reads it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace placings::contest {

class IdentifierLookup {
 public:
  static constexpr std::size_t unknown = static_cast<std::size_t>(-1);

  explicit IdentifierLookup(const std::vector<std::string>& known);

  // The place among the known identifiers of one identifier, unknown if none.
  std::size_t indexOf(std::string_view identifier) const;
  // The place of each identifier of a card, in the card's order, into out.
  void indicesOf(std::string_view answer, std::vector<std::size_t>& out) const;
  // A card as the reports show it: its identifiers as the class writes them,
  // run together when each is one character, else separated by commas, so
  // that it reads back the same; empty when one is unknown.
  std::string shown(std::string_view answer) const;

 private:
  std::vector<std::string> known_;
  bool caseless_ = false;
  bool oneCharacterEach_ = false;
  std::unordered_map<std::string, std::size_t> indexByKey_;
};

}  // namespace placings::contest
