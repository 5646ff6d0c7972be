/*
 * Turns the identifiers written on a card into indices in a known list. The constructor fixes two
 * properties of that list, whether case is ignored and whether each identifier is a single
 * character, then indexes it by folded key. Lookups fold the same way, so both sides always meet
 * in the same form.
 */
#include "contest/model/card_identifiers.h"

#include <algorithm>

#include "contest/model/text.h"

namespace placings::contest {

namespace {

bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool isLower(char c) { return c >= 'a' && c <= 'z'; }

// Whether the identifiers hold letters of one case only (or no letter).
bool lettersOfOneCase(const std::vector<std::string>& identifiers) {
  bool upper = false;
  bool lower = false;
  for (const std::string& identifier : identifiers) {
    upper = upper || std::any_of(identifier.begin(), identifier.end(), isUpper);
    lower = lower || std::any_of(identifier.begin(), identifier.end(), isLower);
  }
  // Identifiers without letters pass too; "a" beside "B" does not, and case then stays
  // significant.
  return !(upper && lower);
}

}  // namespace

bool equalIgnoringCase(std::string_view a, std::string_view b) {
  const auto fold = [](char c) { return isLower(c) ? static_cast<char>(c - 'a' + 'A') : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return fold(x) == fold(y); });
}

IdentifierLookup::IdentifierLookup(const std::vector<std::string>& known)
    : ignoreCase_(lettersOfOneCase(known)),
      oneCharacterEach_(std::all_of(known.begin(), known.end(), [](const std::string& identifier) {
        // The first character must span the whole identifier, so one accented letter of several
        // bytes still counts as one.
        return !identifier.empty() && characterLength(identifier, 0) == identifier.size();
      })) {
  // key() reads ignoreCase_, which must therefore be set before this loop runs.
  for (std::size_t index = 0; index < known.size(); ++index) indexByKey_.emplace(key(known[index]), index);
}

std::string IdentifierLookup::key(std::string_view identifier) const {
  std::string folded(identifier);
  if (ignoreCase_) {
    for (char& c : folded) {
      if (isLower(c)) c = static_cast<char>(c - 'a' + 'A');
    }
  }
  return folded;
}

std::size_t IdentifierLookup::indexOf(std::string_view identifier) const {
  const auto found = indexByKey_.find(key(identifier));
  return found == indexByKey_.end() ? unknown : found->second;
}

// Replaces what out held. An identifier that is not known still adds an entry, unknown, so the
// entries stay in step with the card; a blank card leaves out empty.
void IdentifierLookup::indicesOf(std::string_view answer, std::vector<std::size_t>& out) const {
  out.clear();
  const std::string_view text = trimBlanks(answer);
  // With "B1" and "B2" known, "B1B2" is looked up whole and gives one unknown.
  if (!oneCharacterEach_ && text.find_first_of(", \t") == std::string_view::npos) {
    // Identifiers of several characters are only told apart by separators,
    // so a card without one names a single identifier.
    if (!text.empty()) out.push_back(indexOf(text));
    return;
  }
  forEachIdentifier(answer, [&](std::string_view identifier) { out.push_back(indexOf(identifier)); });
}

}  // namespace placings::contest
