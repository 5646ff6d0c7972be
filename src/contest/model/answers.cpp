/*
 * Decides when two written cards say the same thing. The class's identifiers first settle whether
 * case counts; each card is then split into parts under that rule, and the parts are compared in
 * order, or sorted first for a selection class. The word for an absent card is tested before any
 * splitting.
 */
#include "contest/model/answers.h"

#include <algorithm>

namespace placings::contest {

bool isAbsent(std::string_view written) {
  constexpr std::string_view word = "absent";
  written = trimBlanks(written);
  // The sizes are compared first because std::equal takes its length from the written text alone
  // and would otherwise read past the end of the word.
  return written.size() == word.size() &&
         std::equal(written.begin(), written.end(), word.begin(),
                    [](char c, char w) { return (c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) == w; });
}

bool caselessIdentifiers(const std::vector<std::string>& official) {
  bool upper = false;
  bool lower = false;
  for (const std::string& id : official) {
    for (char c : id) {
      upper = upper || (c >= 'A' && c <= 'Z');
      lower = lower || (c >= 'a' && c <= 'z');
    }
  }
  // Exactly one case must occur: "a" beside "B" gives false, and so do identifiers without
  // letters, such as "1" and "2".
  return upper != lower;
}

bool caselessCards(const ContestClass& contestClass) {
  switch (contestClass.kind) {
    case ClassKind::selection:
      return caselessIdentifiers(contestClass.animals);
    case ClassKind::grading:
      return caselessIdentifiers(contestClass.grades);
    case ClassKind::placing:
    case ClassKind::questions:
      break;
  }
  return contestClass.keyInWords || caselessIdentifiers(contestClass.official);
}

bool sameAnswer(const ContestClass& contestClass, std::string_view one, std::string_view other) {
  if (isAbsent(one) || isAbsent(other)) return isAbsent(one) && isAbsent(other);
  const bool caseless = caselessCards(contestClass);
  if (contestClass.kind != ClassKind::selection)
    return canonicalAnswer(one, caseless) == canonicalAnswer(other, caseless);
  const auto keptOf = [caseless](std::string_view answer) {
    std::vector<std::string> kept;
    forEachAnswerPart(answer, caseless, [&](std::string_view part) { kept.emplace_back(part); });
    // Sorting makes "C,A" and "A,C" equal; the other kinds keep the written order, where it
    // matters.
    std::sort(kept.begin(), kept.end());
    return kept;
  };
  return keptOf(one) == keptOf(other);
}

std::string inCapitals(std::string_view text) {
  std::string capitals(text);
  // Only ASCII letters change, so the bytes of accented UTF-8 characters pass through intact.
  for (char& c : capitals) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  return capitals;
}

std::string canonicalAnswer(std::string_view answer, bool caseless) {
  std::vector<std::string> parts;
  parts.reserve(answer.size());  // no more parts than bytes
  forEachAnswerPart(answer, caseless, [&](std::string_view part) { parts.emplace_back(part); });
  return joinIdentifiers(parts);
}

}  // namespace placings::contest
