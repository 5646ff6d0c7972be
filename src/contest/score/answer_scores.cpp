#include "contest/score/answer_scores.h"

#include <string>

#include "contest/model/file_names.h"
#include "contest/model/messages.h"
#include "contest/model/text.h"

namespace placings::contest {

AnswerScores scoreAnswers(const Contest& contest, const ContestIndex& index) {
  AnswerScores scores;
  scores.byClassId.resize(contest.cards.answers.size());
  scores.shownByClassId.resize(contest.cards.answers.size());
  for (std::size_t id = 0; id < contest.cards.answers.size(); ++id) {
    if (!index.cardClasses[id] || contest.classes[*index.cardClasses[id]].broken) continue;
    const ContestClass& contestClass = contest.classes[*index.cardClasses[id]];
    CardScorer scorer(contestClass);
    const bool caseless = caselessIdentifiers(contestClass.official);
    const DistinctTexts& answers = contest.cards.answers[id];
    scores.byClassId[id].reserve(answers.size());
    scores.shownByClassId[id].reserve(answers.size());
    for (std::uint32_t answer = 0; answer < answers.size(); ++answer) {
      scores.byClassId[id].push_back(scorer.score(answers[answer]));
      scores.shownByClassId[id].push_back(canonicalAnswer(answers[answer], caseless));
    }
  }
  return scores;
}

namespace {

std::string invalidCardMessage(const Contest& contest, const ContestClass& contestClass, const Card& card) {
  const std::string number = std::to_string(card.contestant);
  const std::string_view classId = contest.cards.classIdOf(card);
  if (contestClass.kind == ClassKind::placing) {
    return fill(
        tr("contestant {0}, class {1}: the card '{2}' is not an arrangement of {3}"),
        {number, classId, excerpt(contest.cards.answerOf(card)), joinIdentifiers(contestClass.official)});
  }
  return fill(tr("contestant {0}, class {1}: the card has more answers than the {2} questions"),
              {number, classId, std::to_string(contestClass.official.size())});
}

}  // namespace

void reportInvalidCards(const Contest& contest, const ContestIndex& index, const AnswerScores& scores,
                        Diagnostics& diagnostics) {
  // The cards that the index holds, in the order of their rows.
  std::vector<bool> indexed(contest.cards.rows.size(), false);
  index.cardRows.forEachRow([&](std::size_t row) { indexed[row] = true; });
  for (std::size_t row = 0; row < contest.cards.rows.size(); ++row) {
    const Card& card = contest.cards.rows[row];
    if (!indexed[row] || scores.of(card).status != CardStatus::invalid) continue;
    const ContestClass& contestClass = contest.classes[*index.cardClasses[card.classId]];
    diagnostics.entryError(cardsFileName, card.line, invalidCardMessage(contest, contestClass, card));
  }
}

}  // namespace placings::contest
