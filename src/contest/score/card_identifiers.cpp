/*
 * Turns the identifiers written on a card into their places in the known list, and back into text
 * for the reports. The constructor settles once whether case matters and whether each identifier
 * is a single character, and the lookups and the shown text follow those two flags.
 */
#include "contest/score/card_identifiers.h"

#include <algorithm>

#include "contest/model/answers.h"
#include "contest/model/text.h"

namespace placings::contest {

IdentifierLookup::IdentifierLookup(const std::vector<std::string>& known)
    : known_(known),
      caseless_(caselessIdentifiers(known)),
      oneCharacterEach_(std::all_of(known.begin(), known.end(), [](const std::string& identifier) {
        return !identifier.empty() && characterLength(identifier, 0) == identifier.size();
      })) {
  // emplace leaves an existing key alone, so of two known identifiers with the same key the first
  // keeps its place.
  for (std::size_t index = 0; index < known.size(); ++index)
    indexByKey_.emplace(caseless_ ? inCapitals(known[index]) : known[index], index);
}

std::size_t IdentifierLookup::indexOf(std::string_view identifier) const {
  const auto found = indexByKey_.find(caseless_ ? inCapitals(identifier) : std::string(identifier));
  return found == indexByKey_.end() ? unknown : found->second;
}

void IdentifierLookup::indicesOf(std::string_view answer, std::vector<std::size_t>& out) const {
  out.clear();
  const std::string_view text = trimBlanks(answer);
  // Written without a separator, the parts are the whole text.
  std::size_t partBytes = 0;
  forEachIdentifier(text, [&](std::string_view part) { partBytes += part.size(); });
  // With the grades "superior" and "good", the card "superior" has 8 bytes in its parts and 8 in
  // all, so it is looked up whole as one identifier.
  if (!oneCharacterEach_ && partBytes == text.size()) {
    if (!text.empty()) out.push_back(indexOf(text));
    return;
  }
  forEachAnswerPart(text, caseless_, [&](std::string_view part) {
    const auto found = indexByKey_.find(std::string(part));
    out.push_back(found == indexByKey_.end() ? unknown : found->second);
  });
}

std::string IdentifierLookup::shown(std::string_view answer) const {
  std::vector<std::size_t> indices;
  indicesOf(answer, indices);
  std::string text;
  for (std::size_t index : indices) {
    if (index == unknown) return {};
    if (!text.empty() && !oneCharacterEach_) text += ',';
    text += known_[index];
  }
  return text;
}

}  // namespace placings::contest
