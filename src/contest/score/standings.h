// The rankings of a resolved contest: each division's standings, its teams
// and the leaders of each category, ranked once when the contest is
// resolved; and the high individuals of a class, ranked when a report asks
// for them, since in a contest of many classes where most contestants tie
// they would hold every contestant once per class.
#pragma once

#include <cstdint>
#include <vector>

#include "contest/score/resolved_contest.h"
#include "contest/score/tiebreak.h"

namespace placings::contest {

// Ranks the divisions (each of its own identifier, in the order of
// contest.toml) and gathers their teams: per contestant of the resolved
// contest, teamOf gives their team's number among teamCount (noTeam for an
// individual), a team being a name within a division.
inline constexpr std::uint32_t noTeam = 0xFFFFFFFF;
void rankDivisions(ResolvedContest& resolved, const std::vector<std::size_t>& divisions,
                   const std::vector<std::uint32_t>& teamOf, std::size_t teamCount);

// The high individuals of one class of a division: its contestants ranked
// within the leading places by the class's score, and in a class with
// reasons by the score and the reasons together; each of equal value then
// by the individual tie-break chain, as the standings are.
struct ClassLeaders {
  std::vector<RankedEntry> byScore;            // items into ResolvedContest::contestants
  std::vector<RankedEntry> byScoreAndReasons;  // empty for a class without reasons
};
ClassLeaders rankClassLeaders(const ResolvedContest& resolved, const DivisionResults& division,
                              std::size_t contestClass);

}  // namespace placings::contest
