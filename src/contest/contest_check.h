// What involves more than one file: references between the files,
// duplicates, the cards and reasons measured against their class. The index
// it builds holds only the rows that passed, so that scoring never meets a
// dangling reference.
#pragma once

#include <unordered_map>
#include <vector>

#include "contest/contest_model.h"
#include "contest/diagnostics.h"
#include "contest/scoring_rules.h"

namespace placings::contest {

inline constexpr long noRow = -1;

struct ContestIndex {
  std::unordered_map<std::string, std::size_t> classById;
  std::unordered_map<std::string, std::size_t> divisionById;
  std::unordered_map<long, std::size_t> contestantByNumber;
  // Per division, the classes its contestants are scored on, in the order
  // of classes.csv.
  std::vector<std::vector<std::size_t>> divisionClasses;
  // Per contestant, the division's index; contestants whose division is
  // unknown are left out of contestantByNumber.
  std::vector<std::size_t> contestantDivision;
  // Per contestant and class, the row of cards (or reasons) that holds them,
  // noRow when none.
  std::vector<std::vector<long>> cardRow;
  std::vector<std::vector<long>> reasonsRow;
  // Per row of cards, its score; missing for a row that was left out.
  std::vector<CardScore> cardScores;
  long missingCards = 0;
  long missingReasons = 0;
};

ContestIndex checkContest(const Contest& contest, Diagnostics& diagnostics);

}  // namespace placings::contest
