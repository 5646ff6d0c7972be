#include "contest/check/contest_warnings.h"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "contest/model/file_names.h"
#include "contest/model/messages.h"
#include "contest/model/text.h"

namespace placings::contest {

namespace {

// A team's members, alternates aside, and where it is first named.
struct TeamRoll {
  long members = 0;
  long firstLine = 0;
};

std::vector<TeamRoll> teamRolls(const Contest& contest, const ContestIndex& index) {
  std::vector<TeamRoll> rolls(index.teamNames.size());
  for (const std::size_t p : index.contestantsInNumberOrder) {
    const ContestIndex::Membership& membership = index.membership[p];
    if (membership.team == ContestIndex::noTeam) continue;
    TeamRoll& roll = rolls[membership.team];
    const long line = contest.contestants[p].line;
    if (roll.firstLine == 0 || line < roll.firstLine) roll.firstLine = line;
    if (membership.role == Role::member) ++roll.members;
  }
  return rolls;
}

// A name as compared for slips, character by character: without regard
// to case, accents, spaces, punctuation or Unicode's compatibility forms
// ("Queen Anne’s" is "queenannes").
std::u32string slipFree(std::string_view name) { return lettersAndDigits(foldedCaseAndMarks(name)); }

bool isAsciiDigit(char32_t code) { return code >= U'0' && code <= U'9'; }

// Whether two names, as slipFree gives them, are one slip of the keyboard
// apart: a letter left out, one added, one changed (for a look-alike of
// another script too), or two neighbours swapped. A digit is never the
// slip: "Team 1" and "Team 2" are two teams.
bool oneSlipApart(std::u32string_view one, std::u32string_view other) {
  if (one.size() < other.size()) std::swap(one, other);
  if (one.size() - other.size() > 1) return false;
  std::size_t at = 0;
  while (at < other.size() && one[at] == other[at]) ++at;
  if (at == one.size()) return false;
  if (one.size() > other.size()) return !isAsciiDigit(one[at]) && one.substr(at + 1) == other.substr(at);
  if (one.substr(at + 1) == other.substr(at + 1)) return !isAsciiDigit(one[at]) && !isAsciiDigit(other[at]);
  return at + 1 < one.size() && one[at] == other[at + 1] && one[at + 1] == other[at] &&
         one.substr(at + 2) == other.substr(at + 2);
}

// The shortest name, as slipFree gives it, that a slip is looked for in:
// below it, names one letter apart are as often two teams ("Linn" and
// "Lynn").
constexpr std::size_t shortestSlipped = 5;

// The team earlier in the list whose name is one slip apart from the
// team's, found by the forms with one letter left out that the two names
// share, so that a division of many teams is not compared pair by pair.
// Each name is kept under itself and under each of its forms with one
// letter left out; digits are never left out, since they are never the
// slip.
class SlipIndex {
 public:
  std::optional<std::uint32_t> add(std::uint32_t team, const std::u32string& name) {
    std::optional<std::uint32_t> found;
    std::vector<std::u32string> forms{name};
    for (std::size_t at = 0; at < name.size(); ++at) {
      if (!isAsciiDigit(name[at])) forms.push_back(name.substr(0, at) + name.substr(at + 1));
    }
    for (const std::u32string& form : forms) {
      std::vector<Named>& named = teamsOf_[form];
      for (const Named& earlier : named) {
        if (!found && oneSlipApart(earlier.name, name)) found = earlier.team;
      }
      named.push_back({team, name});
    }
    return found;
  }

 private:
  struct Named {
    std::uint32_t team;
    std::u32string name;
  };
  std::map<std::u32string, std::vector<Named>> teamsOf_;
};

void warnOfTeams(const Contest& contest, const ContestIndex& index, Diagnostics& diagnostics) {
  const std::vector<TeamRoll> rolls = teamRolls(contest, index);
  std::map<std::pair<std::size_t, std::u32string>, std::uint32_t> firstLike;
  std::map<std::size_t, SlipIndex> slipsOfDivision;
  for (std::uint32_t team = 0; team < rolls.size(); ++team) {
    const std::string name(index.teamNames[team]);
    const std::string& division = contest.divisions[index.teamDivision[team]].id;
    const long counted = contest.settings.countedMembers.value_or(0);
    if (rolls[team].members < counted) {
      diagnostics.warning(
          contestantsFileName, rolls[team].firstLine,
          fill(trPlural("team {0} of division {1} has {2} member, fewer than the {3} counted",
                        "team {0} of division {1} has {2} members, fewer than the {3} counted",
                        rolls[team].members),
               {name, division, std::to_string(rolls[team].members), std::to_string(counted)}));
    }
    const std::u32string folded = slipFree(name);
    const auto [like, first] = firstLike.emplace(std::pair{index.teamDivision[team], folded}, team);
    if (!first) {
      diagnostics.warning(
          contestantsFileName, rolls[team].firstLine,
          fill(tr("teams {0} and {1} of division {2} differ only in case, accents, spaces or punctuation"),
               {std::string(index.teamNames[like->second]), name, division}));
      continue;
    }
    if (folded.size() < shortestSlipped) continue;
    if (const auto slipped = slipsOfDivision[index.teamDivision[team]].add(team, folded)) {
      diagnostics.warning(contestantsFileName, rolls[team].firstLine,
                          fill(tr("teams {0} and {1} of division {2} are one letter apart; if they are one "
                                  "team, write its name alike"),
                               {std::string(index.teamNames[*slipped]), name, division}));
    }
  }
}

void warnOfSameNames(const Contest& contest, const ContestIndex& index, Diagnostics& diagnostics) {
  std::map<std::string, std::size_t> firstNamed;
  for (std::size_t p = 0; p < contest.contestants.size(); ++p) {
    const Contestant& contestant = contest.contestants[p];
    if (contestant.broken || contestant.name.empty()) continue;
    // A row of a number given before is its own error already.
    const auto numbered = index.contestantByNumber.find(contestant.number);
    if (numbered != index.contestantByNumber.end() && numbered->second != p) continue;
    const auto [first, added] = firstNamed.emplace(comparable(contestant.name), p);
    if (added) continue;
    diagnostics.warning(contestantsFileName, contestant.line,
                        fill(tr("contestants {0} and {1} have the same name, {2}"),
                             {std::to_string(contest.contestants[first->second].number),
                              std::to_string(contestant.number), contestant.name}));
  }
}

void warnOfReasonsWithoutCard(const Contest& contest, const ContestIndex& index, Diagnostics& diagnostics) {
  // The card may be in the part of a file that could not be read.
  if (!contest.readWhole.cards) return;
  for (const auto& [number, p] : index.contestantByNumber) {
    for (const std::size_t c : index.divisionClasses[index.contestantDivision[p]]) {
      const long row = index.reasonsRow(p, c);
      if (row == noRow || index.cardRow(p, c) != noRow) continue;
      const ReasonsScore& reasons = contest.reasons.rows[static_cast<std::size_t>(row)];
      diagnostics.warning(contest.reasons.fileOf(reasons), reasons.line,
                          fill(tr("contestant {0}, class {1}: reasons but no card"),
                               {std::to_string(reasons.contestant), contest.classes[c].id}));
    }
  }
}

void warnOfNoTieBreak(const Contest& contest, const ContestIndex& index, Diagnostics& diagnostics) {
  // Settings that could not be read may well hold a chain.
  if (!contest.readWhole.settings) return;
  const bool teams = !index.teamNames.empty();
  const bool individuals = contest.settings.individualTieBreak.empty();
  const bool teamChain = teams && contest.settings.teamTieBreak.empty();
  if (individuals && teamChain) {
    diagnostics.warning(settingsFileName, 0,
                        tr("no [tiebreak] chain: tied contestants and tied teams share their rank"));
  } else if (individuals) {
    diagnostics.warning(settingsFileName, 0,
                        tr("no tie-break chain for individuals: tied contestants share their rank"));
  } else if (teamChain) {
    diagnostics.warning(settingsFileName, 0, tr("no tie-break chain for teams: tied teams share their rank"));
  }
}

// "105, 122 (2 of 120)": the first twenty numbers, then "…".
std::string numbersAndCount(const std::vector<std::uint32_t>& numbers, std::size_t of) {
  constexpr std::size_t listed = 20;
  std::string text;
  for (std::size_t n = 0; n < numbers.size() && n < listed; ++n)
    text += (n == 0 ? "" : ", ") + std::to_string(numbers[n]);
  if (numbers.size() > listed) text += ", \u2026";
  return text + " " + fill(tr("({0} of {1})"), {std::to_string(numbers.size()), std::to_string(of)});
}

}  // namespace

void warnOfSlips(const Contest& contest, const ContestIndex& index, Diagnostics& diagnostics) {
  warnOfTeams(contest, index, diagnostics);
  warnOfSameNames(contest, index, diagnostics);
  warnOfReasonsWithoutCard(contest, index, diagnostics);
}

void remindOfMissingWork(const Contest& contest, const ContestIndex& index, Diagnostics& diagnostics) {
  warnOfNoTieBreak(contest, index, diagnostics);
  for (std::size_t c = 0; c < contest.classes.size(); ++c) {
    if (!index.isCounted(contest, c)) continue;
    const ContestClass& contestClass = contest.classes[c];
    std::vector<std::uint32_t> noCard;
    std::vector<std::uint32_t> noReasons;
    std::size_t taking = 0;
    for (const std::size_t p : index.contestantsInNumberOrder) {
      if (!index.divisionTakes(index.contestantDivision[p], c)) continue;
      ++taking;
      // What a file not read whole lacks may be in the part not read.
      if (contest.readWhole.cards && index.cardRow(p, c) == noRow)
        noCard.push_back(contest.contestants[p].number);
      if (contest.readWhole.reasons && contestClass.reasonsScale && index.reasonsRow(p, c) == noRow)
        noReasons.push_back(contest.contestants[p].number);
    }
    const std::string name = contestClass.id + " " + contestClass.name;
    if (!noCard.empty()) {
      // Named after the first file of the cards: cards.csv, or the first
      // station's when there is none.
      diagnostics.note(contest.cards.files.empty() ? std::string(cardsFileName) : contest.cards.files.front(),
                       0, fill(tr("class {0}: no card from {1}"), {name, numbersAndCount(noCard, taking)}));
    }
    if (!noReasons.empty()) {
      diagnostics.note(
          contest.reasons.files.empty() ? std::string(reasonsFileName) : contest.reasons.files.front(), 0,
          fill(tr("class {0}: no reasons from {1}"), {name, numbersAndCount(noReasons, taking)}));
    }
  }
}

}  // namespace placings::contest
