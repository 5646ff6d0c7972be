// The rankings of a resolved contest: each division's standings and its
// teams, ranked once when the contest is resolved; and the high
// individuals and teams of each category (a total, a group, a class),
// ranked when a report asks for them, one category at a time.
#pragma once

#include <cstdint>
#include <vector>

#include "contest/score/resolved_contest.h"
#include "contest/score/tiebreak.h"

namespace placings::contest {

// Places every contestant by the individual chain alone
// (ResolvedContest::chainPlaces), ranks the divisions (each of its own
// identifier, in the order of contest.toml) and gathers their teams: per
// contestant of the resolved contest, teamOf gives their team's number
// among teamCount (noTeam for an individual), a team being a name within a
// division.
inline constexpr std::uint32_t noTeam = 0xFFFFFFFF;
void rankDivisions(ResolvedContest& resolved, const std::vector<std::size_t>& divisions,
                   const std::vector<std::uint32_t>& teamOf, std::size_t teamCount);

// Whether the division's classes give a category anything to rank: a
// class of its kind, one of the group's, the class itself.
bool divisionHas(const ResolvedContest& resolved, std::size_t division, const CategoryKey& key);

// Each contestant's value in a category: a total of theirs, or gathered
// from the entries of the category's classes, for one category at a time,
// since in a contest of many classes where most contestants tie a value
// per contestant for every class would be a table of classes times
// contestants.
class CategoryValues {
 public:
  CategoryValues(const ResolvedContest& resolved, const CategoryKey& key);
  Hundredths operator()(std::size_t contestant) const {
    return values_.empty() ? categoryTotal(resolved_.contestants[contestant].totals, key_.total)
                           : values_[contestant];
  }
  const CategoryKey& key() const { return key_; }
  // The category's value is the total of the standings.
  bool overall() const { return key_.by == CategoryKey::By::total && key_.total == Category::overall; }

 private:
  const ResolvedContest& resolved_;
  CategoryKey key_;
  std::vector<Hundredths> values_;  // into ResolvedContest::contestants; none for a total
};

// The high individuals of a category in a division: its contestants ranked
// within the leading places by their value, those of equal value by the
// individual tie-break chain, as the standings are; overall, the first
// places of the standings themselves.
std::vector<RankedEntry> rankIndividuals(const ResolvedContest& resolved, const DivisionResults& division,
                                         const CategoryValues& values, long places);

// A team in a category: its members counted there, and its totals and
// best alternate over them, by the team standings' rule with the
// category's value in place of the total (members of equal value in the
// order of the individual chain, then of their numbers; alternates never
// counted); its score is the sum of its counted members' values.
struct CategoryTeam {
  TeamResult team;
  Hundredths score = 0;
};

// The high teams of a category in a division, ranked within the leading
// places by their score, then by the team tie-break chain over their
// counted members there, those still tied in the order of their names;
// overall, the first places of the team standings themselves.
struct TeamLeaders {
  std::vector<CategoryTeam> teams;
  std::vector<RankedEntry> ranked;  // items into teams
};
TeamLeaders rankTeams(const ResolvedContest& resolved, const DivisionResults& division,
                      const CategoryValues& values, long places);

}  // namespace placings::contest
