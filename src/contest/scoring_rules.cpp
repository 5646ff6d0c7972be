/*
 * Scores a contestant's card, checks a reasons score and divides members into counted and dropped.
 * scoreCard picks the scorer by the kind of class, and a placing card must pass the arrangement
 * check before placingScore indexes it. Results depend on the arguments alone.
 */
#include "contest/scoring_rules.h"

#include <algorithm>

#include "contest/text.h"
#include "scoring/pair_order.h"

namespace placings::contest {

namespace {

// Taken by value because sorting would destroy the placing order the caller still needs. Repeats
// matter too: 1, 1, 2 is no arrangement of 1, 2, 3.
bool isArrangementOf(std::vector<std::string> answer, std::vector<std::string> official) {
  if (answer.size() != official.size()) return false;
  std::sort(answer.begin(), answer.end());
  std::sort(official.begin(), official.end());
  return answer == official;
}

CardScore scorePlacingCard(const ContestClass& contestClass, std::string_view answerText) {
  if (answerText.empty()) return {CardStatus::blank, 0};
  const std::vector<std::string> answer = splitIdentifiers(answerText);
  if (!isArrangementOf(answer, contestClass.official)) return {CardStatus::invalid, 0};
  return {CardStatus::ok, placingScore(contestClass, answer)};
}

CardScore scoreQuestionsCard(const ContestClass& contestClass, std::string_view answerText) {
  if (answerText.empty()) return {CardStatus::blank, 0};
  const std::vector<std::string> answers = splitCharacters(answerText);
  // Too few answers are still valid: questions left off the end earn nothing. With a scale of 5, 8
  // answers of which 6 match give 30.
  if (answers.size() > contestClass.official.size()) return {CardStatus::invalid, 0};
  Hundredths score = 0;
  for (std::size_t question = 0; question < answers.size(); ++question) {
    if (answers[question] == contestClass.official[question]) score += contestClass.scale;
  }
  return {CardStatus::ok, score};
}

}  // namespace

// The answer must hold at least as many identifiers as the official placing, and the cuts at least
// one fewer.
Hundredths placingScore(const ContestClass& contestClass, const std::vector<std::string>& answer) {
  // Into the record's convention that the shared rule works in: index N is
  // the first place, and gap k lies between indices k and k + 1, so the top
  // gap (the first cut) is gap N - 1.
  const auto n = static_cast<long>(contestClass.official.size());
  const auto elements = static_cast<std::size_t>(n + 1);
  std::vector<std::string> officialByIndex(elements);
  std::vector<std::string> answerByIndex(elements);
  std::vector<Hundredths> cutOfGap(elements, 0);
  for (long place = 1; place <= n; ++place) {
    const auto index = static_cast<std::size_t>(n + 1 - place);
    officialByIndex[index] = contestClass.official[static_cast<std::size_t>(place - 1)];
    answerByIndex[index] = answer[static_cast<std::size_t>(place - 1)];
    if (place < n)
      cutOfGap[static_cast<std::size_t>(n - place)] = contestClass.cuts[static_cast<std::size_t>(place - 1)];
  }
  std::vector<long> answerPositions(elements, 0);
  matchAnswerPositions(officialByIndex, answerByIndex, n, answerPositions);
  Hundredths score = contestClass.scale;
  // With n = 4 and cuts 2, 4, 3, the pair (4, 2) crosses gaps 3 and 2, which hold cuts 2 and 4, so
  // 6 comes off.
  forEachPairOutOfOrder(answerPositions, n, [&](long better, long worse) {
    for (long gap = better - 1; gap >= worse; --gap) score -= cutOfGap[static_cast<std::size_t>(gap)];
  });
  return score;
}

CardScore scoreCard(const ContestClass& contestClass, const Card* card) {
  if (card == nullptr) return {CardStatus::missing, 0};
  return contestClass.kind == ClassKind::placing ? scorePlacingCard(contestClass, card->answer)
                                                 : scoreQuestionsCard(contestClass, card->answer);
}

bool reasonsInRange(const ContestClass& contestClass, Hundredths score) {
  return contestClass.reasonsScale && score >= 0 && score <= *contestClass.reasonsScale;
}

MemberSplit splitMembers(const std::vector<std::size_t>& membersBestFirst,
                         std::optional<long> countedMembers) {
  MemberSplit split;
  for (std::size_t member : membersBestFirst) {
    // With a limit of 3, the fourth member onwards is dropped, so the order of the list decides
    // who counts; without a limit everyone does.
    const bool counts = !countedMembers || static_cast<long>(split.counted.size()) < *countedMembers;
    (counts ? split.counted : split.dropped).push_back(member);
  }
  return split;
}

}  // namespace placings::contest
