/*
 * Scores one answer text against a class's official answer, and adds up and splits the results.
 * The constructor prepares the official side once, and score then sends each answer to the scorer
 * of the class's kind. Placings are held in index order, reversed from the written order, and both
 * scorePlacing and arrangementScore fill the same answer buffer before scoreAnswerByIndex reads
 * it. A scorer therefore changes state with each placing it scores.
 */
#include "contest/score/scoring_rules.h"

#include <algorithm>

#include "contest/model/text.h"
#include "scoring/pair_order.h"

namespace placings::contest {

namespace {

// For each official index, the answer index that holds its identifier, 0
// when none does.
void matchAnswerPositions(const std::vector<std::string>& officialByIndex,
                          const std::vector<std::string>& answerByIndex, long subjects,
                          std::vector<long>& answerPositions) {
  // Indices run from 1 to subjects and slot 0 is unused, which leaves position 0 free to mean not
  // found.
  for (long index = 1; index <= subjects; ++index) {
    long position = 0;
    for (long answerIndex = 1; answerIndex <= subjects && position == 0; ++answerIndex) {
      if (answerByIndex[static_cast<std::size_t>(answerIndex)] ==
          officialByIndex[static_cast<std::size_t>(index)])
        position = answerIndex;
    }
    answerPositions[static_cast<std::size_t>(index)] = position;
  }
}

}  // namespace

CardScorer::CardScorer(const ContestClass& contestClass)
    : contestClass_(contestClass),
      subjects_(static_cast<long>(contestClass.official.size())),
      caseless_(caselessCards(contestClass)) {
  // Selection and grading classes get a scorer of their own, and none of the preparation below is
  // done for them.
  if (contestClass.kind == ClassKind::selection) {
    selection_.emplace(contestClass);
    return;
  }
  if (contestClass.kind == ClassKind::grading) {
    grading_.emplace(contestClass);
    return;
  }
  // Folding the official identifiers once lets cards, split with the same flag, be compared by
  // plain equality.
  for (const std::string& id : contestClass.official)
    officialCompared_.push_back(caseless_ ? inCapitals(id) : id);
  if (contestClass.kind != ClassKind::placing) return;
  // Into the record's convention that the shared rule works in: index N is
  // the first place, and gap k lies between indices k and k + 1, so the top
  // gap (the first cut) is gap N - 1.
  const auto elements = static_cast<std::size_t>(subjects_ + 1);
  officialByIndex_.resize(elements);
  answerByIndex_.resize(elements);
  cutOfGap_.assign(elements, 0);
  answerPositions_.assign(elements, 0);
  // With A, B, C, D official and cuts 200, 500, 300, A goes to index 4 and D to index 1, and gaps
  // 3, 2, 1 get 200, 500 and 300.
  for (long place = 1; place <= subjects_; ++place) {
    officialByIndex_[static_cast<std::size_t>(subjects_ + 1 - place)] =
        officialCompared_[static_cast<std::size_t>(place - 1)];
    // The last place has no gap below it, and a cut that the class does not give stays 0.
    if (place < subjects_ && static_cast<std::size_t>(place) <= contestClass.cuts.size()) {
      cutOfGap_[static_cast<std::size_t>(subjects_ - place)] =
          contestClass.cuts[static_cast<std::size_t>(place - 1)];
    }
  }
}

CardScore CardScorer::score(std::string_view answer) {
  // Blank and absent are settled before the kind is looked at, so they mean the same in every
  // class.
  if (answer.empty()) return {.status = CardStatus::blank};
  if (isAbsent(answer)) return {.status = CardStatus::absent};
  if (selection_) return selection_->score(answer);
  if (grading_) return grading_->score(answer);
  return contestClass_.kind == ClassKind::questions ? scoreQuestions(answer) : scorePlacing(answer);
}

CardScore CardScorer::scorePlacing(std::string_view answer) {
  std::size_t identifiers = 0;
  forEachAnswerPart(answer, caseless_, [&](std::string_view id) {
    ++identifiers;
    // Identifiers beyond the class's number are counted but not stored: the buffer has no room for
    // them, and the count alone makes the card invalid.
    if (identifiers <= static_cast<std::size_t>(subjects_)) {
      answerByIndex_[static_cast<std::size_t>(subjects_ + 1) - identifiers].assign(id);
    }
  });
  return scoreAnswerByIndex(identifiers);
}

CardScore CardScorer::scoreAnswerByIndex(std::size_t identifiers) {
  // This must come before the matching, because a short card leaves identifiers of an earlier
  // answer in the buffer.
  if (identifiers != static_cast<std::size_t>(subjects_)) return {.status = CardStatus::invalid};
  matchAnswerPositions(officialByIndex_, answerByIndex_, subjects_, answerPositions_);
  // The official identifiers differ from each other, so a card of N
  // identifiers that holds every one of them holds each once.
  for (long index = 1; index <= subjects_; ++index) {
    if (answerPositions_[static_cast<std::size_t>(index)] == 0) return {.status = CardStatus::invalid};
  }
  // One decimal digit per place, from the card's first place down, each the official place of the
  // animal put there. With A, B, C, D official, a card B, A, C, D gives 2134. A digit holds places
  // up to 9 only.
  std::uint32_t arrangement = 0;
  for (long answerIndex = subjects_; answerIndex >= 1; --answerIndex) {
    for (long index = 1; index <= subjects_; ++index) {
      if (answerPositions_[static_cast<std::size_t>(index)] == answerIndex) {
        arrangement = arrangement * 10 + static_cast<std::uint32_t>(subjects_ + 1 - index);
      }
    }
  }
  Hundredths score = contestClass_.scale;
  const auto positionOf = [this](long index) { return answerPositions_[static_cast<std::size_t>(index)]; };
  // Each pair the card reverses costs all the cuts between its two official places. With scale
  // 5000 and cuts 200, 500, 300, a card C, B, A, D reverses A and B (200), A and C (200 + 500) and
  // B and C (500), and scores 3600.
  forEachPairOutOfOrder(subjects_, positionOf, [&](long better, long worse) {
    for (long gap = better - 1; gap >= worse; --gap) score -= cutOfGap_[static_cast<std::size_t>(gap)];
  });
  return {.status = CardStatus::ok, .arrangement = arrangement, .score = score};
}

// Undoes the digits that scoreAnswerByIndex packs, last place first: 2134 puts the official fourth
// at index 1. Each digit must lie between 1 and the number of animals, as it is used as an index,
// and the class must be a placing class, the only kind whose index tables are filled.
Hundredths CardScorer::arrangementScore(std::uint32_t arrangement) {
  for (long answerIndex = 1; answerIndex <= subjects_; ++answerIndex, arrangement /= 10) {
    const long place = static_cast<long>(arrangement % 10);
    answerByIndex_[static_cast<std::size_t>(answerIndex)] =
        officialByIndex_[static_cast<std::size_t>(subjects_ + 1 - place)];
  }
  return scoreAnswerByIndex(static_cast<std::size_t>(subjects_)).score;
}

// Each right answer adds the scale and a wrong one takes nothing off. Questions left off the end
// count as unanswered and the card stays valid: with scale 500 and A, B, C official, a card A, C
// scores 500.
CardScore CardScorer::scoreQuestions(std::string_view answer) const {
  Hundredths score = 0;
  std::size_t question = 0;
  bool tooMany = false;
  forEachAnswerPart(answer, caseless_, [&](std::string_view part) {
    if (question >= officialCompared_.size()) {
      // Returning leaves only the current part, so the surplus is noted here and judged after the
      // walk.
      tooMany = true;
      return;
    }
    if (part == officialCompared_[question]) score += contestClass_.scale;
    ++question;
  });
  if (tooMany) return {.status = CardStatus::invalid};
  return {.status = CardStatus::ok, .score = score};
}

// Gives the field itself, for the caller to add to. Reasons belong to no kind and are added
// separately.
Hundredths& Totals::ofKind(ClassKind kind) {
  switch (kind) {
    case ClassKind::placing:
      return placings;
    case ClassKind::questions:
      return questions;
    case ClassKind::selection:
      return selection;
    case ClassKind::grading:
      return grading;
  }
  return placings;
}

Totals& Totals::operator+=(const Totals& other) {
  placings += other.placings;
  reasons += other.reasons;
  questions += other.questions;
  selection += other.selection;
  grading += other.grading;
  return *this;
}

// Keeps the given order, so the caller must pass the best first. With 4 to count and 5 members the
// fifth is dropped; without a limit all count, and a limit of 0 drops everyone.
MemberSplit splitMembers(const std::vector<std::size_t>& membersBestFirst,
                         std::optional<long> countedMembers) {
  MemberSplit split;
  for (std::size_t member : membersBestFirst) {
    const bool counts = !countedMembers || static_cast<long>(split.counted.size()) < *countedMembers;
    (counts ? split.counted : split.dropped).push_back(member);
  }
  return split;
}

}  // namespace placings::contest
