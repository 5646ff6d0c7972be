#include "contest/score/standings.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <numeric>

namespace placings::contest {

namespace {

// The contestant's card in a class: missing (scoring 0) when not given or
// when the class is not one of the division's.
CardScore cardOf(const Contest& contest, const ContestIndex& index, const AnswerScores& answers,
                 const ContestantResult& result, std::size_t contestClass) {
  if (!index.divisionTakes(result.division, contestClass)) return {};
  const long row = index.cardRow(result.contestant, contestClass);
  return row == noRow ? CardScore{} : answers.of(contest.cards.rows[static_cast<std::size_t>(row)]);
}

// The reasons row in a class with reasons, none when missing.
const ReasonsScore* reasonsRowOf(const Contest& contest, const ContestIndex& index,
                                 const ContestantResult& result, std::size_t contestClass) {
  const long row = index.reasonsRow(result.contestant, contestClass);
  return row == noRow ? nullptr : &contest.reasons.rows[static_cast<std::size_t>(row)];
}

// The reasons score in a class with reasons, none when missing.
std::optional<Hundredths> reasonsOf(const Contest& contest, const ContestIndex& index,
                                    const ContestantResult& result, std::size_t contestClass) {
  const ReasonsScore* reasons = reasonsRowOf(contest, index, result, contestClass);
  return reasons != nullptr ? std::optional<Hundredths>(reasons->score) : std::nullopt;
}

ContestantResult scoreContestant(const Contest& contest, const ContestIndex& index,
                                 const AnswerScores& answers, std::size_t p) {
  ContestantResult result;
  result.contestant = p;
  result.division = index.contestantDivision[p];
  for (std::size_t c : index.divisionClasses[result.division]) {
    const ContestClass& contestClass = contest.classes[c];
    result.totals.ofKind(contestClass.kind) += cardOf(contest, index, answers, result, c).score;
    if (contestClass.reasonsScale) result.totals.reasons += reasonsOf(contest, index, result, c).value_or(0);
  }
  return result;
}

Hundredths classScore(const Contest& contest, const ContestIndex& index, const AnswerScores& answers,
                      const ContestantResult& result, const std::string& classId) {
  const std::optional<std::size_t> found = index.classOf(classId);
  return found ? cardOf(contest, index, answers, result, *found).score : 0;
}

std::optional<Hundredths> individualStep(const Contest& contest, const ContestIndex& index,
                                         const AnswerScores& answers, const ContestantResult& result,
                                         const TieStep& step) {
  switch (step.kind) {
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
    case TieStep::Kind::classScore:
      return classScore(contest, index, answers, result, step.classId);
    case TieStep::Kind::alternate:
      break;
  }
  return std::nullopt;
}

std::optional<Hundredths> teamStep(const TeamResult& team, const TieStep& step, const ContestIndex& index) {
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
    case TieStep::Kind::classScore: {
      const std::optional<std::size_t> found = index.classOf(step.classId);
      return found ? team.classScores[*found] : 0;
    }
    case TieStep::Kind::alternate:
      return team.bestAlternate;
  }
  return std::nullopt;
}

// The teams of a division's ranked individuals, in the order first met,
// each with its members and alternates in the order of the standings (so
// that members of equal totals are counted in that order).
std::vector<TeamResult> gatherTeams(const ContestIndex& index, std::size_t division,
                                    const std::vector<RankedEntry>& individuals,
                                    const std::vector<ContestantResult>& contestants) {
  std::vector<TeamResult> teams;
  // Per team number, its place in teams.
  constexpr std::size_t notYet = static_cast<std::size_t>(-1);
  std::vector<std::size_t> teamAt(index.teamNames.size(), notYet);
  for (const RankedEntry& entry : individuals) {
    const ContestIndex::Membership& membership = index.membership[contestants[entry.item].contestant];
    if (membership.team == ContestIndex::noTeam) continue;
    std::size_t& at = teamAt[membership.team];
    if (at == notYet) {
      at = teams.size();
      teams.emplace_back();
      teams.back().name = std::string(index.teamNames[membership.team]);
      teams.back().division = division;
    }
    TeamResult& team = teams[at];
    (membership.role == Role::member ? team.counted : team.alternates).push_back(entry.item);
  }
  return teams;
}

// The classes whose scores the team tie-break compares, each once.
std::vector<std::size_t> tiedClassesOf(const Contest& contest, const ContestIndex& index) {
  std::vector<std::size_t> tiedClasses;
  for (const TieStep& step : contest.settings.teamTieBreak) {
    const std::optional<std::size_t> found =
        step.kind == TieStep::Kind::classScore ? index.classOf(step.classId) : std::nullopt;
    if (found && std::find(tiedClasses.begin(), tiedClasses.end(), *found) == tiedClasses.end())
      tiedClasses.push_back(*found);
  }
  return tiedClasses;
}

// A team's counted and dropped members, its totals over the counted ones
// (a class's score summed only where the chain compares it), and its best
// alternate.
void totalTeam(const Contest& contest, const ContestIndex& index, const AnswerScores& answers,
               const std::vector<std::size_t>& tiedClasses, const std::vector<ContestantResult>& contestants,
               TeamResult& team) {
  MemberSplit split = splitMembers(team.counted, contest.settings.countedMembers);
  team.counted = std::move(split.counted);
  team.dropped = std::move(split.dropped);
  if (contest.settings.countedMembers) {
    team.lackingMembers =
        std::max(0L, *contest.settings.countedMembers - static_cast<long>(team.counted.size()));
  }
  team.classScores.assign(contest.classes.size(), 0);
  for (std::size_t member : team.counted) {
    const ContestantResult& result = contestants[member];
    team.totals += result.totals;
    for (std::size_t c : tiedClasses) team.classScores[c] += cardOf(contest, index, answers, result, c).score;
  }
  for (const auto* others : {&team.dropped, &team.alternates}) {
    for (std::size_t other : *others) {
      const Hundredths total = contestants[other].totals.total();
      if (!team.bestAlternate || total > *team.bestAlternate) team.bestAlternate = total;
    }
  }
}

// Teams of one division, from its ranked individuals, added to
// divisionTeams in the order of their names, as those still tied after the
// chain are listed.
void buildTeams(const Contest& contest, const ContestIndex& index, const AnswerScores& answers,
                std::size_t division, const std::vector<RankedEntry>& individuals,
                const std::vector<ContestantResult>& contestants, std::vector<TeamResult>& divisionTeams) {
  std::vector<TeamResult> teams = gatherTeams(index, division, individuals, contestants);
  std::sort(teams.begin(), teams.end(),
            [](const TeamResult& a, const TeamResult& b) { return a.name < b.name; });
  const std::vector<std::size_t> tiedClasses = tiedClassesOf(contest, index);
  for (TeamResult& team : teams) {
    totalTeam(contest, index, answers, tiedClasses, contestants, team);
    divisionTeams.push_back(std::move(team));
  }
}

// How individuals of equal value are told apart, in the standings and
// among the leaders: the individual tie-break chain, and each
// contestant's value at each of its steps.
struct IndividualChain {
  const std::vector<TieStep>& steps;
  StepValue valueOf;
};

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

// The high individuals of each class of the division: by the card's score,
// and by the card's score and the reasons in a class with reasons, each
// then by the chain.
std::vector<ClassLeaders> rankClassLeaders(const Contest& contest, const ContestIndex& index,
                                           const AnswerScores& answers, std::size_t division,
                                           const std::vector<std::size_t>& members,
                                           const std::vector<ContestantResult>& contestants,
                                           const IndividualChain& chain) {
  std::vector<ClassLeaders> classes;
  for (std::size_t c : index.divisionClasses[division]) {
    if (!index.isCounted(contest, c)) continue;
    ClassLeaders& leaders = classes.emplace_back();
    leaders.contestClass = c;
    const auto score = [&](std::size_t r) {
      return cardOf(contest, index, answers, contestants[r], c).score;
    };
    leaders.byScore = rankLeaders(members, score, chain, contest.settings.leaderPlaces);
    if (!contest.classes[c].reasonsScale) continue;
    leaders.byScoreAndReasons = rankLeaders(
        members,
        [&](std::size_t r) { return score(r) + reasonsOf(contest, index, contestants[r], c).value_or(0); },
        chain, contest.settings.leaderPlaces);
  }
  return classes;
}

bool divisionHas(const Contest& contest, const ContestIndex& index, std::size_t division, Category category) {
  const auto& classes = index.divisionClasses[division];
  return std::any_of(classes.begin(), classes.end(), [&](std::size_t c) {
    const ContestClass& contestClass = contest.classes[c];
    switch (category) {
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

// The leaders of each category that the division's classes have, each by
// its total, then by the chain; overall, the first places of the standings
// themselves.
std::vector<std::pair<Category, std::vector<RankedEntry>>> rankCategoryLeaders(
    const Contest& contest, const ContestIndex& index, std::size_t division,
    const std::vector<std::size_t>& members, const std::vector<RankedEntry>& individuals,
    const std::vector<ContestantResult>& contestants, const IndividualChain& chain) {
  std::vector<std::pair<Category, std::vector<RankedEntry>>> leaders;
  for (Category category : categories) {
    if (!divisionHas(contest, index, division, category)) continue;
    if (category == Category::overall) {
      std::vector<RankedEntry> first;
      for (const RankedEntry& entry : individuals) {
        if (entry.rank <= contest.settings.leaderPlaces) first.push_back(entry);
      }
      leaders.emplace_back(category, std::move(first));
      continue;
    }
    leaders.emplace_back(
        category, rankLeaders(
                      members, [&](std::size_t r) { return categoryTotal(contestants[r].totals, category); },
                      chain, contest.settings.leaderPlaces));
  }
  return leaders;
}

// A division's standings, its teams into divisionTeams; the ranks are
// written into the division's own entries of contestants, whose items
// members lists in number order.
DivisionResults rankDivision(const Contest& contest, const ContestIndex& index, const AnswerScores& answers,
                             std::size_t division, const std::vector<std::size_t>& members,
                             std::vector<ContestantResult>& contestants,
                             std::vector<TeamResult>& divisionTeams) {
  DivisionResults standings;
  standings.division = division;
  // Results::contestants is in number order, so the item order lists ties by number.
  const auto byNumber = [](std::size_t a, std::size_t b) { return a < b; };
  const IndividualChain chain{contest.settings.individualTieBreak, [&](std::size_t r, const TieStep& step) {
                                return individualStep(contest, index, answers, contestants[r], step);
                              }};
  standings.individuals = rankByChain(
      members, [&](std::size_t r) { return contestants[r].totals.total(); }, chain.steps, chain.valueOf,
      byNumber);
  for (const RankedEntry& entry : standings.individuals) contestants[entry.item].rank = entry.rank;

  buildTeams(contest, index, answers, division, standings.individuals, contestants, divisionTeams);
  std::vector<std::size_t> teams(divisionTeams.size());
  std::iota(teams.begin(), teams.end(), std::size_t{0});
  // The teams were added in name order.
  standings.teams = rankByChain(
      teams, [&](std::size_t t) { return divisionTeams[t].totals.total(); }, contest.settings.teamTieBreak,
      [&](std::size_t t, const TieStep& step) { return teamStep(divisionTeams[t], step, index); }, byNumber);
  for (const RankedEntry& entry : standings.teams) divisionTeams[entry.item].rank = entry.rank;

  standings.leaders =
      rankCategoryLeaders(contest, index, division, members, standings.individuals, contestants, chain);
  standings.classLeaders = rankClassLeaders(contest, index, answers, division, members, contestants, chain);
  return standings;
}

// Keyed by the arrangement, whose digits are the official places in the
// order given, so that placings of equal score are listed in the order of
// the official placing; every arrangement of the class's animals, each
// counted 0.
std::map<std::uint32_t, long> everyArrangement(const ContestClass& contestClass) {
  std::map<std::uint32_t, long> counts;
  std::vector<std::uint32_t> places(contestClass.official.size());
  std::iota(places.begin(), places.end(), 1);
  do {
    counts.emplace(std::accumulate(places.begin(), places.end(), std::uint32_t{0},
                                   [](std::uint32_t key, std::uint32_t place) { return key * 10 + place; }),
                   0);
  } while (std::next_permutation(places.begin(), places.end()));
  return counts;
}

// Calls onAnswer with the score of each distinct answer given in the class
// and the number of cards that give it, counted by the answer as written
// first, so that the caller meets each distinct answer once rather than
// each card.
template <typename OnAnswer>
void forEachAnswerCount(const Contest& contest, const ContestIndex& index, const AnswerScores& answers,
                        const std::vector<ContestantResult>& contestants, std::size_t c,
                        OnAnswer&& onAnswer) {
  std::vector<std::vector<long>> perAnswer(contest.cards.answers.size());
  for (const ContestantResult& result : contestants) {
    if (!index.divisionTakes(result.division, c)) continue;
    const long row = index.cardRow(result.contestant, c);
    if (row == noRow) continue;
    const Card& card = contest.cards.rows[static_cast<std::size_t>(row)];
    std::vector<long>& counted = perAnswer[card.classId];
    if (counted.empty()) counted.resize(contest.cards.answers[card.classId].size());
    ++counted[card.answer];
  }
  for (std::size_t id = 0; id < perAnswer.size(); ++id) {
    for (std::uint32_t answer = 0; answer < perAnswer[id].size(); ++answer) {
      if (perAnswer[id][answer] != 0) onAnswer(answers.byClassId[id][answer], perAnswer[id][answer]);
    }
  }
}

// Adds to counts the accepted cards of the class, by their arrangement.
void countArrangements(const Contest& contest, const ContestIndex& index, const AnswerScores& answers,
                       const std::vector<ContestantResult>& contestants, std::size_t c,
                       std::map<std::uint32_t, long>& counts) {
  forEachAnswerCount(contest, index, answers, contestants, c, [&](const CardScore& card, long count) {
    if (card.status == CardStatus::ok) counts[card.arrangement] += count;
  });
}

// A selection class's sets kept (a card of the wrong count keeps a set
// too), highest score first, sets of equal score in the order of the
// class's animals.
Histogram selectionHistogram(const Contest& contest, const ContestIndex& index, const AnswerScores& answers,
                             const std::vector<ContestantResult>& contestants, std::size_t c) {
  Histogram histogram;
  histogram.contestClass = c;
  std::map<std::uint32_t, std::pair<Hundredths, long>> bySet;
  forEachAnswerCount(contest, index, answers, contestants, c, [&](const CardScore& card, long count) {
    if (card.status != CardStatus::ok && card.status != CardStatus::wrongCount) return;
    auto& [score, cards] = bySet[card.arrangement];
    score = card.score;
    cards += count;
  });
  // The animals of a set by their places in the class.
  const auto places = [](std::uint32_t kept) {
    std::vector<std::size_t> found;
    for (std::size_t place = 0; place < mostSelectionAnimals; ++place) {
      if ((kept >> place & 1U) != 0) found.push_back(place);
    }
    return found;
  };
  std::vector<std::pair<std::uint32_t, std::pair<Hundredths, long>>> sets(bySet.begin(), bySet.end());
  std::sort(sets.begin(), sets.end(), [&](const auto& a, const auto& b) {
    if (a.second.first != b.second.first) return a.second.first > b.second.first;
    return places(a.first) < places(b.first);
  });
  for (const auto& [kept, scored] : sets)
    histogram.rows.push_back({animalsIn(contest.classes[c], kept), scored.first, scored.second});
  return histogram;
}

Histogram histogramOf(const Contest& contest, const ContestIndex& index, const AnswerScores& answers,
                      const std::vector<ContestantResult>& contestants, std::size_t c) {
  const ContestClass& contestClass = contest.classes[c];
  if (contestClass.kind == ClassKind::selection)
    return selectionHistogram(contest, index, answers, contestants, c);
  Histogram histogram;
  histogram.contestClass = c;
  histogram.everyPlacing = contestClass.official.size() <= 5;
  std::map<std::uint32_t, long> counts;
  if (histogram.everyPlacing) counts = everyArrangement(contestClass);
  countArrangements(contest, index, answers, contestants, c, counts);
  CardScorer scorer(contestClass);
  for (const auto& [arrangement, count] : counts) {
    HistogramRow row;
    row.placing.resize(contestClass.official.size());
    std::uint32_t rest = arrangement;
    for (auto place = row.placing.rbegin(); place != row.placing.rend(); ++place, rest /= 10) {
      *place = contestClass.official[rest % 10 - 1];
    }
    row.score = scorer.arrangementScore(arrangement);
    row.count = count;
    histogram.rows.push_back(std::move(row));
  }
  std::stable_sort(histogram.rows.begin(), histogram.rows.end(),
                   [](const HistogramRow& a, const HistogramRow& b) { return a.score > b.score; });
  return histogram;
}

}  // namespace

Hundredths categoryTotal(const Totals& totals, Category category) {
  switch (category) {
    case Category::placings:
      return totals.placings;
    case Category::reasons:
      return totals.reasons;
    case Category::questions:
      return totals.questions;
    case Category::selection:
      return totals.selection;
    case Category::grading:
      return totals.grading;
    case Category::overall:
      return totals.total();
  }
  return 0;
}

Results computeResults(const Contest& contest, const ContestIndex& index, AnswerScores answers) {
  Results results;
  results.answers = std::move(answers);
  results.contestants.reserve(index.contestantsInNumberOrder.size());
  for (std::size_t p : index.contestantsInNumberOrder)
    results.contestants.push_back(scoreContestant(contest, index, results.answers, p));
  // Each division's contestants, gathered once rather than looked for
  // among all of them division by division.
  std::vector<std::vector<std::size_t>> members(contest.divisions.size());
  for (std::size_t r = 0; r < results.contestants.size(); ++r)
    members[results.contestants[r].division].push_back(r);
  for (std::size_t d = 0; d < contest.divisions.size(); ++d) {
    // A division given twice is ranked once, under its first entry.
    if (index.divisionOf(contest.divisions[d].id) != d) continue;
    std::vector<TeamResult> teams;
    DivisionResults standings =
        rankDivision(contest, index, results.answers, d, members[d], results.contestants, teams);
    // Its teams follow those of the divisions before it.
    for (RankedEntry& entry : standings.teams) entry.item += results.teams.size();
    std::move(teams.begin(), teams.end(), std::back_inserter(results.teams));
    results.divisions.push_back(std::move(standings));
  }
  for (std::size_t c = 0; c < contest.classes.size(); ++c) {
    const ClassKind kind = contest.classes[c].kind;
    if ((kind == ClassKind::placing || kind == ClassKind::selection) && index.isCounted(contest, c))
      results.histograms.push_back(histogramOf(contest, index, results.answers, results.contestants, c));
  }
  return results;
}

std::optional<ClassEntry> classEntry(const Contest& contest, const ContestIndex& index,
                                     const Results& results, const ContestantResult& result,
                                     std::size_t contestClass) {
  if (!index.divisionTakes(result.division, contestClass)) return std::nullopt;
  ClassEntry entry;
  const long cardRow = index.cardRow(result.contestant, contestClass);
  if (cardRow != noRow) {
    const Card& card = contest.cards.rows[static_cast<std::size_t>(cardRow)];
    entry.card = results.answers.of(card);
    entry.answer = results.answers.shownOf(card);
  }
  if (!contest.classes[contestClass].reasonsScale) return entry;
  if (const ReasonsScore* reasons = reasonsRowOf(contest, index, result, contestClass)) {
    entry.reasons = reasons->score;
    entry.reasonsAbsent = reasons->absent;
  }
  return entry;
}

}  // namespace placings::contest
