// Everything the reports show, computed once from a checked contest: each
// contestant's classes and totals, the teams, the standings and leaders of
// each division, and the histogram of each placing class (and the sets kept
// in each selection class).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contest/check/contest_check.h"
#include "contest/model/contest_model.h"
#include "contest/score/answer_scores.h"
#include "contest/score/scoring_rules.h"
#include "contest/score/tiebreak.h"

namespace placings::contest {

// One contestant in one class of their division, as the reports show it.
struct ClassEntry {
  CardScore card;
  // As the reports show it (canonicalAnswer); empty when blank, missing or absent.
  std::string_view answer;
  // The reasons score, none when the class has reasons and the row is missing.
  std::optional<Hundredths> reasons;
  // The reasons were written absent: entered, and 0.
  bool reasonsAbsent = false;
};

struct ContestantResult {
  std::size_t contestant = 0;  // into Contest::contestants
  std::size_t division = 0;
  Totals totals;
  long rank = 0;
};

struct TeamResult {
  std::string name;
  std::size_t division = 0;
  // Into Results::contestants, best first.
  std::vector<std::size_t> counted;
  std::vector<std::size_t> dropped;
  std::vector<std::size_t> alternates;
  // Members that the team lacks to reach the counted number, each adding 0.
  long lackingMembers = 0;
  Totals totals;  // over the counted members
  // Per class, over the counted members: summed only for the classes that
  // the team tie-break compares, 0 for the others.
  std::vector<Hundredths> classScores;
  std::optional<Hundredths> bestAlternate;
  long rank = 0;
};

enum class Category { placings, reasons, questions, overall, selection, grading };
// In the order the reports show them.
inline constexpr std::array<Category, 6> categories{Category::placings,  Category::selection,
                                                    Category::grading,   Category::reasons,
                                                    Category::questions, Category::overall};

// The high individuals of one class: the contestants ranked within the
// leading places by the class's score, and in a class with reasons by the
// score and the reasons together; each of equal value then by the
// individual tie-break chain, as the standings are.
struct ClassLeaders {
  std::size_t contestClass = 0;
  std::vector<RankedEntry> byScore;            // items into Results::contestants
  std::vector<RankedEntry> byScoreAndReasons;  // empty for a class without reasons
};

struct DivisionResults {
  std::size_t division = 0;
  std::vector<RankedEntry> individuals;  // items into Results::contestants
  std::vector<RankedEntry> teams;        // items into Results::teams
  // Per category that the division's classes have, the contestants ranked
  // within the leading places ([leaders] places) by the category's total,
  // then by the individual tie-break chain.
  std::vector<std::pair<Category, std::vector<RankedEntry>>> leaders;
  std::vector<ClassLeaders> classLeaders;  // per class of the division, in file order
};

struct HistogramRow {
  // First place first; for a selection class, the animals kept.
  std::vector<std::string> placing;
  Hundredths score = 0;
  long count = 0;
};

struct Histogram {
  std::size_t contestClass = 0;
  // Every possible placing (classes of up to 5 animals), or only those given.
  bool everyPlacing = false;
  std::vector<HistogramRow> rows;  // highest score first
};

// Computed from a contest, and read with it: the answers are its cards'.
struct Results {
  AnswerScores answers;
  std::vector<ContestantResult> contestants;  // by contestant number
  std::vector<TeamResult> teams;              // by division, then name
  std::vector<DivisionResults> divisions;     // in the order of contest.toml
  std::vector<Histogram> histograms;          // per placing or selection class, in file order
};

// From the scores of the contest's answers (scoreAnswers), which the
// results then hold.
Results computeResults(const Contest& contest, const ContestIndex& index, AnswerScores answers);

// A contestant's entry in a class, none for a class outside their division:
// looked up through the index in the answers' scores, rather than kept
// twice.
std::optional<ClassEntry> classEntry(const Contest& contest, const ContestIndex& index,
                                     const Results& results, const ContestantResult& result,
                                     std::size_t contestClass);

Hundredths categoryTotal(const Totals& totals, Category category);

}  // namespace placings::contest
