// The scoring rules of the contest tool, each with its reason, in one place
// that a reader can check against the rule book:
//
// - A placing card scores the class's scale less, for every pair of animals
//   that the card does not put in the official order, the cuts of all the
//   gaps between their official places (the same pairwise rule as placings,
//   summed exactly in hundredths).
// - A blank card scores 0: nothing was placed.
// - A card written "absent" (in any case) scores 0: the contestant handed
//   nothing in. It is entered all the same, so that the results need not
//   wait for a card that will never come.
// - A card that is not an arrangement of the official identifiers (one given
//   twice, one unknown, too few or too many) scores 0 and is an entry error:
//   officials zero such cards, and the check shows them so that a typing
//   slip is repaired before the results are final.
// - A card is read as the official placing is: identifiers separated by
//   blanks, commas, dashes or slashes, or written together when each is one
//   character; letters are compared without regard to case when the
//   official identifiers' letters are of one case ("abcd" is "ABCD", "b1 b3
//   b2 b4" is "B1,B3,B2,B4"), since a card in the other case is a slip of
//   the keyboard, not another placing.
// - A questions card scores the class's points for each answer equal to the
//   key at its position, read by the same rule; a card with more answers
//   than the key is an entry error, one with fewer leaves the rest
//   unanswered. When most cards give one same count of answers above the
//   key's, the key is the error (the check's) and its cards are not. A key
//   written separated (A B NG C) is one word a question, and its answers
//   are compared without regard to case; a key written together is one
//   character a question.
// - Selection and grading cards by their rules (selection_rules.h,
//   grading_rules.h), which read cards by the same rule.
// - A missing card (no row for a class of the contestant's division) scores
//   0, and is reported as missing rather than as a score of 0.
// - Reasons count as entered; a score outside 0 to the class's reasons scale
//   is an error. Missing reasons count 0 and are reported as missing;
//   reasons written "absent" count 0 and are entered.
// - A contestant's total is placings + selection + grading + reasons +
//   questions over the classes of their division.
// - A team's total is the sum of the best `counted` member totals (each
//   member that the team lacks adds 0); the members below them are dropped,
//   alternates never count, and individuals belong to no team.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contest/model/answers.h"
#include "contest/model/contest_model.h"
#include "contest/model/hundredths.h"
#include "contest/model/text.h"
#include "contest/score/card_score.h"
#include "contest/score/grading_rules.h"
#include "contest/score/selection_rules.h"

namespace placings::contest {

// Scores the cards of one class, the official placing put into the index
// convention of the shared pair rule once.
class CardScorer {
 public:
  explicit CardScorer(const ContestClass& contestClass);

  // A card's answer as written, blanks trimmed, by the rules above.
  CardScore score(std::string_view answer);
  // The score of an arrangement of a placing class (CardScore::arrangement).
  Hundredths arrangementScore(std::uint32_t arrangement);

 private:
  CardScore scorePlacing(std::string_view answer);
  CardScore scoreQuestions(std::string_view answer) const;
  // Scores answerByIndex_ by the pair rule; an invalid card unless it holds
  // each official identifier once.
  CardScore scoreAnswerByIndex(std::size_t identifiers);

  const ContestClass& contestClass_;
  std::optional<SelectionScorer> selection_;
  std::optional<GradingScorer> grading_;
  long subjects_;
  bool caseless_;
  // The official identifiers (or the key) as answers are compared to them.
  std::vector<std::string> officialCompared_;
  std::vector<std::string> officialByIndex_;
  std::vector<std::string> answerByIndex_;
  std::vector<Hundredths> cutOfGap_;
  std::vector<long> answerPositions_;
};

struct Totals {
  Hundredths placings = 0;
  Hundredths reasons = 0;
  Hundredths questions = 0;
  Hundredths selection = 0;
  Hundredths grading = 0;
  Hundredths total() const { return placings + selection + grading + reasons + questions; }
  // The total of the classes of one kind.
  Hundredths& ofKind(ClassKind kind);
  // Another's totals added to these.
  Totals& operator+=(const Totals& other);
};

// Of a team's members, given best first, the first `counted` (every member
// when none) count and the rest are dropped.
struct MemberSplit {
  std::vector<std::size_t> counted;
  std::vector<std::size_t> dropped;
};
MemberSplit splitMembers(const std::vector<std::size_t>& membersBestFirst,
                         std::optional<long> countedMembers);

}  // namespace placings::contest
