/*
 * Decides from the official identifiers whether letter case can be ignored, and rewrites an answer
 * part by part in one joined form.
 */
#include "contest/read/answers.h"

namespace placings::contest {

bool caselessIdentifiers(const std::vector<std::string>& official) {
  bool upper = false;
  bool lower = false;
  for (const std::string& id : official) {
    for (char c : id) {
      if (c >= 'A' && c <= 'Z') {
        upper = true;
      } else if (c >= 'a' && c <= 'z') {
        lower = true;
      } else {
        return false;
      }
    }
  }
  // True for A B C and for a b c; false for A b, where case may tell identifiers apart, and for an
  // empty list, which has no letters.
  return upper != lower;
}

std::string inCapitals(std::string_view text) {
  std::string capitals(text);
  for (char& c : capitals) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  return capitals;
}

std::string canonicalAnswer(std::string_view answer, bool caseless) {
  std::vector<std::string> parts;
  forEachAnswerPart(answer, caseless, [&](std::string_view part) { parts.emplace_back(part); });
  return joinIdentifiers(parts);
}

}  // namespace placings::contest
