// The identifiers written on a card, found among the identifiers a class
// knows (its animals, or its grades), by the rule of placing cards:
// written together when each is one character (else a card without a
// separator names one identifier), or separated; letters
// compared without regard to case when the class's identifiers are letters
// of one case, since a volunteer typing cards does not hold the shift key
// as the officials' sheet did.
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

 private:
  std::string key(std::string_view identifier) const;

  bool ignoreCase_ = false;
  bool oneCharacterEach_ = false;
  std::unordered_map<std::string, std::size_t> indexByKey_;
};

// Whether two texts are equal but for the case of their ASCII letters.
bool equalIgnoringCase(std::string_view a, std::string_view b);

}  // namespace placings::contest
