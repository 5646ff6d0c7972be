// The rule of a grading class: the contestant gives one grade per item, in
// card order, and earns for each item the class's points at the distance
// between their grade and the officials' — exact, one grade off, two off,
// and so on, the last value holding for every larger distance. On a scale
// in no order a grade is right or wrong: distance 0 or 1.
//
// - A grade that is not on the scale, too few grades or too many are an
//   entry error, scored 0.
// - A blank card scores 0: nothing was graded.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "contest/model/contest_model.h"
#include "contest/score/card_identifiers.h"
#include "contest/score/card_score.h"

namespace placings::contest {

// How far apart two grades (places on the scale) stand.
std::size_t gradeDistance(const ContestClass& contestClass, std::size_t grade, std::size_t officialGrade);

// The points of a grade at that distance from the officials'.
Hundredths pointsAtDistance(const ContestClass& contestClass, std::size_t distance);

class GradingScorer {
 public:
  explicit GradingScorer(const ContestClass& contestClass);

  CardScore score(std::string_view answer) const;
  // The place on the scale of each item's grade on a card, none for a blank
  // card or an entry error.
  std::optional<std::vector<std::size_t>> gradesOf(std::string_view answer) const;
  // The points of one item graded `grade`.
  Hundredths itemPoints(std::size_t item, std::size_t grade) const;

 private:
  // Whether the card gives a grade on the scale for each item, no more.
  bool oneGradeEach(const std::vector<std::size_t>& grades) const;

  const ContestClass& contestClass_;
  IdentifierLookup grades_;
  std::vector<std::size_t> officialGrades_;
};

}  // namespace placings::contest
