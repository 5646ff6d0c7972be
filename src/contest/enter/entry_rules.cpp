/*
 * Judges an entry in steps that build on each other: an identifier gives a class index, a number
 * is accepted for that class, and a text is judged for both. A step that refuses gives the reason
 * as text for the operator. No entry is kept here; the answers follow the contest and index as
 * they stand at the call.
 */
#include "contest/enter/entry_rules.h"

#include "contest/model/answers.h"
#include "contest/model/messages.h"
#include "contest/model/text.h"
#include "contest/read/contest_reader.h"
#include "contest/score/answer_scores.h"
#include "contest/score/scoring_rules.h"

namespace placings::contest {

// Both are held by reference and must outlive the rules.
EntryRules::EntryRules(const Contest& contest, const ContestIndex& index, EntryKind kind)
    : contest_(contest), index_(index), kind_(kind) {}

std::optional<std::size_t> EntryRules::classOf(std::string_view typed, std::string& refusal) const {
  // The lookup comes first because the other tests index classes with its result; refusal is
  // written only when nothing is returned.
  const std::optional<std::size_t> found = index_.classOf(typed);
  if (!found) {
    refusal = fill(tr("unknown class {0}"), {typed});
  } else if (contest_.classes[*found].broken) {
    refusal = fill(tr("class {0}: its row of classes.csv has an error"), {typed});
  } else if (kind_ == EntryKind::reasons && !contest_.classes[*found].reasonsScale) {
    refusal = fill(tr("class {0} has no reasons"), {typed});
  } else {
    return found;
  }
  return std::nullopt;
}

std::optional<std::uint32_t> EntryRules::contestantOf(std::string_view typed, std::size_t contestClass,
                                                      std::string& refusal) const {
  const std::optional<std::uint32_t> number = parseContestantNumber(typed);
  if (!number) {
    refusal = notAContestantNumber(typed);
    return std::nullopt;
  }
  const EntryContestant found = entryContestant(index_, *number, contestClass);
  // Here taken means that the class takes this contestant; any other kind is turned into its
  // refusal.
  if (found.kind == EntryContestant::taken) return number;
  refusal = entryContestantRefusal(contest_, index_, found, *number, contest_.classes[contestClass].id);
  return std::nullopt;
}

JudgedEntry EntryRules::judge(std::size_t contestClass, std::uint32_t contestant,
                              std::string_view typed) const {
  // contestClass is used unchecked, so it must be an index that classOf returned.
  const ContestClass& theClass = contest_.classes[contestClass];
  JudgedEntry judged;
  const std::string_view written = trimBlanks(typed);
  if (kind_ == EntryKind::reasons) {
    const std::optional<WrittenReasons> score = parseReasonsScore(written);
    // Absent reasons score 0, which every class with reasons takes.
    judged.refusal =
        score ? reasonsRefusal(theClass, contestant, theClass.id, score->score) : notAReasonsScore(written);
    if (!judged.refusal.empty()) return judged;
    judged.value = reasonsValue(score->absent, score->score);
    return judged;
  }
  CardScorer scorer(theClass);
  const CardScore score = scorer.score(written);
  // An invalid card is refused and leaves value empty, while one with a wrong count is accepted
  // with a note, since the paper may really say so.
  if (score.status == CardStatus::invalid) {
    judged.refusal = invalidCardMessage(theClass, contestant, theClass.id, written);
    return judged;
  }
  if (score.status == CardStatus::wrongCount)
    judged.note = wrongCountMessage(theClass, contestant, theClass.id, score);
  judged.value = std::string(written);
  return judged;
}

bool EntryRules::agree(std::size_t contestClass, std::string_view one, std::string_view other) const {
  // Scores are compared as parsed, not as text. Two texts that do not parse would compare equal,
  // so pass entries already accepted.
  if (kind_ == EntryKind::reasons) return parseReasonsScore(one) == parseReasonsScore(other);
  return sameAnswer(contest_.classes[contestClass], one, other);
}

}  // namespace placings::contest
