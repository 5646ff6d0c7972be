/*
 * Scores a grading card by turning its grades into places on the class's scale and adding up the
 * points for each one's distance from the official grade. GradingScorer looks the official grades
 * up once, when it is built, and keeps a reference to the class, which must outlive it.
 */
#include "contest/score/grading_rules.h"

#include <algorithm>

namespace placings::contest {

std::size_t gradeDistance(const ContestClass& contestClass, std::size_t grade, std::size_t officialGrade) {
  if (contestClass.unorderedGrades) return grade == officialGrade ? 0 : 1;
  // The places are unsigned, so the smaller is taken from the larger: the other way round would
  // wrap.
  return grade > officialGrade ? grade - officialGrade : officialGrade - grade;
}

Hundredths pointsAtDistance(const ContestClass& contestClass, std::size_t distance) {
  // Without this test, size() - 1 below would wrap on an empty list. With three values, a distance
  // of 4 is held to index 2, the last.
  if (contestClass.points.empty()) return 0;
  return contestClass.points[std::min(distance, contestClass.points.size() - 1)];
}

GradingScorer::GradingScorer(const ContestClass& contestClass)
    : contestClass_(contestClass), grades_(contestClass.grades) {
  for (const std::string& official : contestClass.official)
    officialGrades_.push_back(grades_.indexOf(official));
}

bool GradingScorer::oneGradeEach(const std::vector<std::size_t>& grades) const {
  return grades.size() == officialGrades_.size() &&
         std::none_of(grades.begin(), grades.end(),
                      [](std::size_t grade) { return grade == IdentifierLookup::unknown; });
}

std::optional<std::vector<std::size_t>> GradingScorer::gradesOf(std::string_view answer) const {
  std::vector<std::size_t> grades;
  grades_.indicesOf(answer, grades);
  if (grades.empty() || !oneGradeEach(grades)) return std::nullopt;
  return grades;
}

// The item is not checked against the official grades; score calls this only after oneGradeEach
// has matched the counts.
Hundredths GradingScorer::itemPoints(std::size_t item, std::size_t grade) const {
  return pointsAtDistance(contestClass_, gradeDistance(contestClass_, grade, officialGrades_[item]));
}

CardScore GradingScorer::score(std::string_view answer) const {
  std::vector<std::size_t> grades;
  grades_.indicesOf(answer, grades);
  // Tested before the count, which would otherwise make a blank card of a class with items
  // invalid.
  if (grades.empty()) return {.status = CardStatus::blank};
  if (!oneGradeEach(grades)) return {.status = CardStatus::invalid};
  Hundredths score = 0;
  for (std::size_t item = 0; item < grades.size(); ++item) score += itemPoints(item, grades[item]);
  return {.status = CardStatus::ok, .score = score};
}

}  // namespace placings::contest
