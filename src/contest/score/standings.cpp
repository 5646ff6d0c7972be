#include "contest/score/standings.h"

#include <algorithm>
#include <functional>
#include <numeric>

namespace placings::contest {

namespace {

std::optional<Hundredths> individualStep(const ResolvedContest& resolved, const ContestantResult& result,
                                         std::size_t step) {
  const TieStep& tieStep = resolved.contest->settings.individualTieBreak[step];
  switch (tieStep.kind) {
    case TieStep::Kind::reasons:
      return result.totals.reasons;
    case TieStep::Kind::placings:
      return result.totals.placings;
    case TieStep::Kind::questions:
      return result.totals.questions;
    case TieStep::Kind::selection:
      return result.totals.selection;
    case TieStep::Kind::grading:
      return result.totals.grading;
    case TieStep::Kind::classScore: {
      const std::optional<std::size_t>& contestClass = resolved.individualStepClasses[step];
      return contestClass ? resolved.cardOf(result, *contestClass).score : 0;
    }
    case TieStep::Kind::alternate:
      break;
  }
  return std::nullopt;
}

std::optional<Hundredths> teamStep(const TeamResult& team, const TieStep& step, std::size_t at) {
  switch (step.kind) {
    case TieStep::Kind::reasons:
      return team.totals.reasons;
    case TieStep::Kind::placings:
      return team.totals.placings;
    case TieStep::Kind::questions:
      return team.totals.questions;
    case TieStep::Kind::selection:
      return team.totals.selection;
    case TieStep::Kind::grading:
      return team.totals.grading;
    case TieStep::Kind::classScore:
      return team.stepClassScores[at];
    case TieStep::Kind::alternate:
      return team.bestAlternate;
  }
  return std::nullopt;
}

// How individuals of equal value are told apart, in the standings and
// among the leaders: the individual tie-break chain, and each
// contestant's value at each of its steps.
struct IndividualChain {
  const std::vector<TieStep>& steps;
  StepValue valueOf;
};

IndividualChain individualChain(const ResolvedContest& resolved) {
  return {resolved.contest->settings.individualTieBreak, [&resolved](std::size_t r, std::size_t step) {
            return individualStep(resolved, resolved.contestants[r], step);
          }};
}

// The teams of a division's ranked individuals, in the order first met,
// each with its members and alternates in the order of the standings (so
// that members of equal totals are counted in that order).
std::vector<TeamResult> gatherTeams(const ResolvedContest& resolved, std::size_t division,
                                    const std::vector<RankedEntry>& individuals,
                                    const std::vector<std::uint32_t>& teamOf, std::size_t teamCount) {
  std::vector<TeamResult> teams;
  // Per team number, its place in teams.
  constexpr std::size_t notYet = static_cast<std::size_t>(-1);
  std::vector<std::size_t> teamAt(teamCount, notYet);
  for (const RankedEntry& entry : individuals) {
    const std::uint32_t number = teamOf[entry.item];
    if (number == noTeam) continue;
    const Contestant& person = resolved.person(resolved.contestants[entry.item]);
    std::size_t& at = teamAt[number];
    if (at == notYet) {
      at = teams.size();
      teams.emplace_back();
      teams.back().name = person.team;
      teams.back().division = division;
    }
    TeamResult& team = teams[at];
    (person.role == Role::member ? team.counted : team.alternates).push_back(entry.item);
  }
  return teams;
}

// A team's counted and dropped members, its totals over the counted ones
// (a class's score summed only where the chain compares it), and its best
// alternate: the highest value of the dropped members and the alternates.
void totalTeam(const ResolvedContest& resolved, TeamResult& team,
               const std::function<Hundredths(std::size_t)>& valueOf) {
  const Settings& settings = resolved.contest->settings;
  MemberSplit split = splitMembers(team.counted, settings.countedMembers);
  team.counted = std::move(split.counted);
  team.dropped = std::move(split.dropped);
  if (settings.countedMembers)
    team.lackingMembers = std::max(0L, *settings.countedMembers - static_cast<long>(team.counted.size()));
  const std::vector<std::optional<std::size_t>>& stepClasses = resolved.teamStepClasses;
  team.stepClassScores.assign(stepClasses.size(), 0);
  for (std::size_t member : team.counted) {
    const ContestantResult& result = resolved.contestants[member];
    team.totals += result.totals;
    for (std::size_t step = 0; step < stepClasses.size(); ++step) {
      if (stepClasses[step]) team.stepClassScores[step] += resolved.cardOf(result, *stepClasses[step]).score;
    }
  }
  for (const auto* others : {&team.dropped, &team.alternates}) {
    for (std::size_t other : *others) {
      const Hundredths value = valueOf(other);
      if (!team.bestAlternate || value > *team.bestAlternate) team.bestAlternate = value;
    }
  }
}

// Teams (count of them, teamOf(t) each, in the order of their names)
// ranked by a value, then by the team chain, those still tied in that
// order.
std::vector<RankedEntry> rankTeamsByChain(const ResolvedContest& resolved, std::size_t count,
                                          const std::function<const TeamResult&(std::size_t)>& teamOf,
                                          const std::function<Hundredths(std::size_t)>& valueOf) {
  std::vector<std::size_t> order(count);
  std::iota(order.begin(), order.end(), std::size_t{0});
  const std::vector<TieStep>& steps = resolved.contest->settings.teamTieBreak;
  return rankByChain(
      order, valueOf, steps,
      [&](std::size_t t, std::size_t step) { return teamStep(teamOf(t), steps[step], step); },
      [](std::size_t a, std::size_t b) { return a < b; });
}

// The members ranked by a value, then by the chain, those within the
// leading places only; those the chain leaves tied share a rank.
std::vector<RankedEntry> rankLeaders(const std::vector<std::size_t>& members,
                                     const std::function<Hundredths(std::size_t)>& valueOf,
                                     const IndividualChain& chain, long places) {
  // Only those whose value reaches the value at the last leading place
  // can rank within the leading places, and they are ranked among
  // themselves as among everyone, since everyone above them is one of them.
  std::vector<std::size_t> contenders = members;
  if (members.size() > static_cast<std::size_t>(places)) {
    std::vector<Hundredths> values(members.size());
    std::transform(members.begin(), members.end(), values.begin(), valueOf);
    const auto last = values.begin() + (places - 1);
    std::nth_element(values.begin(), last, values.end(), std::greater<>());
    contenders.erase(std::remove_if(contenders.begin(), contenders.end(),
                                    [&](std::size_t r) { return valueOf(r) < *last; }),
                     contenders.end());
  }
  std::vector<RankedEntry> ranked = rankByChain(contenders, valueOf, chain.steps, chain.valueOf,
                                                [](std::size_t a, std::size_t b) { return a < b; });
  ranked.erase(
      std::find_if(ranked.begin(), ranked.end(), [&](const RankedEntry& e) { return e.rank > places; }),
      ranked.end());
  return ranked;
}

// A division's standings; its teams, ranked, are added to resolved.teams
// in the order of their names, as those still tied after the chain are
// listed, and the ranks written into its contestants and teams.
DivisionResults rankDivision(ResolvedContest& resolved, std::size_t division,
                             std::vector<std::size_t> members, const std::vector<std::uint32_t>& teamOf,
                             std::size_t teamCount) {
  DivisionResults standings;
  standings.division = division;
  standings.members = std::move(members);
  // The contestants are in number order, so the item order lists ties by number.
  const auto byNumber = [](std::size_t a, std::size_t b) { return a < b; };
  const IndividualChain chain = individualChain(resolved);
  standings.individuals = rankByChain(
      standings.members, [&](std::size_t r) { return resolved.contestants[r].totals.total(); }, chain.steps,
      chain.valueOf, byNumber);
  for (const RankedEntry& entry : standings.individuals) resolved.contestants[entry.item].rank = entry.rank;

  std::vector<TeamResult> teams = gatherTeams(resolved, division, standings.individuals, teamOf, teamCount);
  std::sort(teams.begin(), teams.end(),
            [](const TeamResult& a, const TeamResult& b) { return a.name < b.name; });
  for (TeamResult& team : teams)
    totalTeam(resolved, team, [&](std::size_t r) { return resolved.contestants[r].totals.total(); });
  standings.teams = rankTeamsByChain(
      resolved, teams.size(), [&](std::size_t t) -> const TeamResult& { return teams[t]; },
      [&](std::size_t t) { return teams[t].totals.total(); });
  // Its teams follow those of the divisions before it.
  const std::size_t before = resolved.teams.size();
  for (RankedEntry& entry : standings.teams) {
    teams[entry.item].rank = entry.rank;
    entry.item += before;
  }
  std::move(teams.begin(), teams.end(), std::back_inserter(resolved.teams));
  return standings;
}

// Each contestant's place by the individual chain alone, ranked once as
// if all shared one value, so that ordering the members of a team by a
// category's value needs no chain of its own.
void placeByChain(ResolvedContest& resolved) {
  std::vector<std::size_t> everyone(resolved.contestants.size());
  std::iota(everyone.begin(), everyone.end(), std::size_t{0});
  const IndividualChain chain = individualChain(resolved);
  const std::vector<RankedEntry> byChain = rankByChain(
      everyone, [](std::size_t) { return Hundredths{0}; }, chain.steps, chain.valueOf,
      [](std::size_t a, std::size_t b) { return a < b; });
  resolved.chainPlaces.assign(everyone.size(), 0);
  for (std::size_t at = 0; at < byChain.size(); ++at)
    resolved.chainPlaces[byChain[at].item] = static_cast<std::uint32_t>(at);
}

}  // namespace

void rankDivisions(ResolvedContest& resolved, const std::vector<std::size_t>& divisions,
                   const std::vector<std::uint32_t>& teamOf, std::size_t teamCount) {
  placeByChain(resolved);
  // Each division's contestants, gathered once rather than looked for
  // among all of them division by division.
  std::vector<std::vector<std::size_t>> members(resolved.contest->divisions.size());
  for (std::size_t r = 0; r < resolved.contestants.size(); ++r)
    members[resolved.contestants[r].division].push_back(r);
  for (std::size_t d : divisions)
    resolved.divisions.push_back(rankDivision(resolved, d, std::move(members[d]), teamOf, teamCount));
}

bool divisionHas(const ResolvedContest& resolved, std::size_t division, const CategoryKey& key) {
  const auto has = [&](std::size_t c) { return resolved.divisionClasses.takes(division, c); };
  switch (key.by) {
    case CategoryKey::By::group: {
      const std::vector<std::size_t>& inGroup = resolved.groupClasses[key.item];
      return std::any_of(inGroup.begin(), inGroup.end(), has);
    }
    case CategoryKey::By::classScore:
      return has(key.item);
    case CategoryKey::By::classWithReasons:
      return has(key.item) && resolved.contest->classes[key.item].reasonsScale.has_value();
    case CategoryKey::By::total:
      break;
  }
  const std::vector<std::size_t>& classes = resolved.divisionClasses[division];
  return std::any_of(classes.begin(), classes.end(), [&](std::size_t c) {
    const ContestClass& contestClass = resolved.contest->classes[c];
    switch (key.total) {
      case Category::placings:
        return contestClass.kind == ClassKind::placing;
      case Category::reasons:
        return contestClass.reasonsScale.has_value();
      case Category::questions:
        return contestClass.kind == ClassKind::questions;
      case Category::selection:
        return contestClass.kind == ClassKind::selection;
      case Category::grading:
        return contestClass.kind == ClassKind::grading;
      case Category::overall:
        return true;
    }
    return false;
  });
}

CategoryValues::CategoryValues(const ResolvedContest& resolved, const CategoryKey& key)
    : resolved_(resolved), key_(key) {
  if (key.by == CategoryKey::By::total) return;
  // Each contestant's score in the classes, with their reasons where the
  // category takes them, from the classes' entries; 0 for those without.
  values_.assign(resolved.contestants.size(), 0);
  const auto add = [&](std::size_t c, bool withReasons) {
    const ClassResult& result = resolved.classes[c];
    const bool reasons = withReasons && resolved.contest->classes[c].reasonsScale.has_value();
    for (std::uint32_t e : result.entries) {
      const Entry& entry = resolved.entries[e];
      if (entry.answer != Entry::noCard)
        values_[entry.contestant] += result.answers[entry.answer].score.score;
      if (reasons) values_[entry.contestant] += entry.reasons;
    }
  };
  if (key.by == CategoryKey::By::group) {
    for (std::size_t c : resolved.groupClasses[key.item]) add(c, true);
  } else {
    add(key.item, key.by == CategoryKey::By::classWithReasons);
  }
}

std::vector<RankedEntry> rankIndividuals(const ResolvedContest& resolved, const DivisionResults& division,
                                         const CategoryValues& values, long places) {
  if (values.overall()) {
    std::vector<RankedEntry> first;
    for (const RankedEntry& entry : division.individuals) {
      if (entry.rank <= places) first.push_back(entry);
    }
    return first;
  }
  return rankLeaders(
      division.members, [&values](std::size_t r) { return values(r); }, individualChain(resolved), places);
}

TeamLeaders rankTeams(const ResolvedContest& resolved, const DivisionResults& division,
                      const CategoryValues& values, long places) {
  TeamLeaders leaders;
  if (values.overall()) {
    for (const RankedEntry& entry : division.teams) {
      if (entry.rank > places) continue;
      const TeamResult& team = resolved.teams[entry.item];
      leaders.ranked.push_back({leaders.teams.size(), entry.rank, entry.separation});
      leaders.teams.push_back({team, team.totals.total()});
    }
    return leaders;
  }
  // The division's teams, in the order of their names.
  std::vector<std::size_t> order;
  for (const RankedEntry& entry : division.teams) order.push_back(entry.item);
  std::sort(order.begin(), order.end());
  const auto valueOf = [&values](std::size_t r) { return values(r); };
  for (std::size_t t : order) {
    const TeamResult& standing = resolved.teams[t];
    CategoryTeam& team = leaders.teams.emplace_back();
    team.team.name = standing.name;
    team.team.division = standing.division;
    std::vector<std::size_t>& members = team.team.counted;
    members = standing.counted;
    members.insert(members.end(), standing.dropped.begin(), standing.dropped.end());
    // By their value there, those of equal value in the order of the chain.
    std::sort(members.begin(), members.end(), [&](std::size_t a, std::size_t b) {
      const Hundredths valueA = values(a);
      const Hundredths valueB = values(b);
      if (valueA != valueB) return valueA > valueB;
      return resolved.chainPlaces[a] < resolved.chainPlaces[b];
    });
    team.team.alternates = standing.alternates;
    totalTeam(resolved, team.team, valueOf);
    for (std::size_t member : team.team.counted) team.score += values(member);
  }
  leaders.ranked = rankTeamsByChain(
      resolved, leaders.teams.size(),
      [&](std::size_t t) -> const TeamResult& { return leaders.teams[t].team; },
      [&](std::size_t t) { return leaders.teams[t].score; });
  leaders.ranked.erase(std::find_if(leaders.ranked.begin(), leaders.ranked.end(),
                                    [&](const RankedEntry& entry) { return entry.rank > places; }),
                       leaders.ranked.end());
  return leaders;
}

}  // namespace placings::contest
