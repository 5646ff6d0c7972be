/*
 * Scores each distinct answer text once under its class identifier, then reports the cards whose
 * answers break their class's rule. scoreAnswers fills two parallel tables, the scores and the
 * texts that reports show, with ShownAnswers choosing the wording of the second.
 * reportInvalidCards looks each indexed card up in those scores, so it needs the ones built from
 * the same contest and index, and it words what it finds through the two message functions.
 */
#include "contest/score/answer_scores.h"

#include <bit>
#include <optional>
#include <string>

#include "contest/model/file_names.h"
#include "contest/model/messages.h"
#include "contest/model/text.h"
#include "contest/score/card_identifiers.h"

namespace placings::contest {

namespace {

// The answers of one class as the reports show them: canonicalAnswer, or a
// selection or grading card by its class's identifiers.
class ShownAnswers {
 public:
  // known_ stays empty for the other kinds, whose answers go straight to canonicalAnswer.
  explicit ShownAnswers(const ContestClass& contestClass) : caseless_(caselessCards(contestClass)) {
    // A selection or grading card is shown by its class's identifiers, which
    // may be words that only separators tell apart.
    if (contestClass.kind == ClassKind::selection) known_.emplace(contestClass.animals);
    if (contestClass.kind == ClassKind::grading) known_.emplace(contestClass.grades);
  }

  // The lookup returns an empty text when the card names something unknown as well as when it is
  // blank. Both fall back to canonicalAnswer, so an invalid card is not shown as the lookup's
  // empty text.
  std::string of(std::string_view answer) const {
    std::string shown = known_ ? known_->shown(answer) : std::string();
    return shown.empty() ? canonicalAnswer(answer, caseless_) : shown;
  }

 private:
  bool caseless_;
  std::optional<IdentifierLookup> known_;
};

}  // namespace

AnswerScores scoreAnswers(const Contest& contest, const ContestIndex& index) {
  AnswerScores scores;
  scores.byClassId.resize(contest.cards.answers.size());
  scores.shownByClassId.resize(contest.cards.answers.size());
  for (std::size_t id = 0; id < contest.cards.answers.size(); ++id) {
    // An identifier that names no class, or a broken one, keeps its empty inner vectors, so that
    // the outer tables still line up with the cards' classId. AnswerScores::of indexes without a
    // check and must not be asked for a card of such an identifier.
    if (!index.cardClasses[id] || contest.classes[*index.cardClasses[id]].broken) continue;
    const ContestClass& contestClass = contest.classes[*index.cardClasses[id]];
    CardScorer scorer(contestClass);
    const ShownAnswers shown(contestClass);
    const DistinctTexts& answers = contest.cards.answers[id];
    scores.byClassId[id].reserve(answers.size());
    scores.shownByClassId[id].reserve(answers.size());
    // Both tables are filled in the order of the distinct answers, because a card's answer number
    // is the index into them. An absent answer therefore gets an empty string: skipping it would
    // shift every later text.
    for (std::uint32_t answer = 0; answer < answers.size(); ++answer) {
      scores.byClassId[id].push_back(scorer.score(answers[answer]));
      // An absent card gave no answer to show: its status says it.
      const bool absent = scores.byClassId[id].back().status == CardStatus::absent;
      scores.shownByClassId[id].push_back(absent ? std::string() : shown.of(answers[answer]));
    }
  }
  return scores;
}

std::string invalidCardMessage(const ContestClass& contestClass, std::uint32_t contestant,
                               std::string_view classId, std::string_view written) {
  const std::string number = std::to_string(contestant);
  const std::string answer = excerpt(written);
  switch (contestClass.kind) {
    case ClassKind::placing:
      return fill(tr("contestant {0}, class {1}: the card '{2}' is not an arrangement of {3}"),
                  {number, classId, answer, joinIdentifiers(contestClass.official)});
    case ClassKind::questions:
      return fill(tr("contestant {0}, class {1}: the card has more answers than the {2} questions"),
                  {number, classId, std::to_string(contestClass.official.size())});
    case ClassKind::selection:
      return fill(tr("contestant {0}, class {1}: the card '{2}' names an animal that is not one of {3}, "
                     "or one twice"),
                  {number, classId, answer, joinIdentifiers(contestClass.animals)});
    case ClassKind::grading:
      return fill(tr("contestant {0}, class {1}: the card '{2}' does not give one of the grades {3} to each "
                     "of the {4} items"),
                  {number, classId, answer, joinIdentifiers(contestClass.grades),
                   std::to_string(contestClass.animals.size())});
  }
  // Reached only by a kind outside the four cases, as each of them returns.
  return {};
}

std::string wrongCountMessage(const ContestClass& contestClass, std::uint32_t contestant,
                              std::string_view classId, const CardScore& score) {
  // The arrangement of a selection card has one bit for each animal kept, so the set bits are the
  // count: binary 1011 keeps 3 animals.
  return fill(
      tr("contestant {0}, class {1}: the card keeps {2} animals and the officials {3}, so it scores 0"),
      {std::to_string(contestant), classId, std::to_string(std::popcount(score.arrangement)),
       std::to_string(contestClass.official.size())});
}

void reportInvalidCards(const Contest& contest, const ContestIndex& index, const AnswerScores& scores,
                        Diagnostics& diagnostics) {
  // The cards that the index holds, in the order of their rows.
  std::vector<bool> indexed(contest.cards.rows.size(), false);
  // Marked first and then read by row, so that the diagnostics follow the rows whatever order the
  // index visits them in.
  index.cardRows.forEachRow([&](std::size_t row) { indexed[row] = true; });
  for (std::size_t row = 0; row < contest.cards.rows.size(); ++row) {
    const Card& card = contest.cards.rows[row];
    // The indexed test comes first because the class lookup after it dereferences an optional,
    // which is empty for an identifier that names no class.
    if (!indexed[row] || index.keyDisputed[*index.cardClasses[card.classId]]) continue;
    const CardScore& score = scores.of(card);
    const ContestClass& contestClass = contest.classes[*index.cardClasses[card.classId]];
    if (score.status == CardStatus::invalid) {
      diagnostics.entryError(contest.cards.fileOf(card), card.line,
                             invalidCardMessage(contestClass, card.contestant, contest.cards.classIdOf(card),
                                                contest.cards.answerOf(card)));
    } else if (score.status == CardStatus::wrongCount) {
      diagnostics.note(
          contest.cards.fileOf(card), card.line,
          wrongCountMessage(contestClass, card.contestant, contest.cards.classIdOf(card), score));
    }
  }
}

}  // namespace placings::contest
