#include "contest/check/contest_check.h"

#include <algorithm>
#include <string>

#include "contest/check/contest_warnings.h"
#include "contest/model/file_names.h"
#include "contest/model/messages.h"
#include "contest/model/text.h"
#include "contest/read/answers.h"

namespace placings::contest {

namespace {

void indexClasses(const Contest& contest, ContestIndex& index, Diagnostics& diagnostics) {
  for (std::size_t c = 0; c < contest.classes.size(); ++c) {
    const ContestClass& contestClass = contest.classes[c];
    if (!index.classById.emplace(contestClass.id, c).second) {
      diagnostics.error(classesFileName, contestClass.line,
                        fill(tr("class {0} is given twice"), {contestClass.id}));
    }
  }
}

void checkChain(const Contest& contest, const std::vector<TieStep>& chain, const ContestIndex& index,
                Diagnostics& diagnostics) {
  // A classes.csv that was not read whole has had its message.
  if (!contest.readWhole.classes) return;
  for (const TieStep& step : chain) {
    if (step.kind == TieStep::Kind::classScore && !index.classById.contains(step.classId)) {
      diagnostics.error(settingsFileName, step.line,
                        fill(tr("the tie-break step class:{0} names an unknown class"), {step.classId}));
    }
  }
}

void indexDivisions(const Contest& contest, ContestIndex& index, Diagnostics& diagnostics) {
  std::vector<std::size_t> every;
  for (std::size_t c = 0; c < contest.classes.size(); ++c) {
    if (index.isCounted(contest, c)) every.push_back(c);
  }
  index.divisionClasses.setEveryClass(std::move(every));
  for (std::size_t d = 0; d < contest.divisions.size(); ++d) {
    const Division& division = contest.divisions[d];
    if (!index.divisionById.emplace(division.id, d).second) {
      diagnostics.error(settingsFileName, division.line,
                        fill(tr("division {0} is given twice"), {division.id}));
    }
    if (!division.classIds) {
      index.divisionClasses.addEveryClass();
      continue;
    }
    // A class given twice is scored by its first row only, the one that
    // its identifier finds.
    std::vector<std::size_t> scored;
    const std::vector<std::string>& ids = *division.classIds;
    for (std::size_t i = 0; i < ids.size(); ++i) {
      const std::optional<std::size_t> found = index.classOf(ids[i]);
      if (found) {
        scored.push_back(*found);
      } else if (contest.readWhole.classes) {
        diagnostics.error(settingsFileName, division.classIdLines[i],
                          fill(tr("division {0} names an unknown class {1}"), {division.id, ids[i]}));
      }
    }
    std::sort(scored.begin(), scored.end());
    scored.erase(std::unique(scored.begin(), scored.end()), scored.end());
    index.divisionClasses.add(std::move(scored));
  }
}

// The number of the contestant's team (noTeam for an individual), the team
// added when new: a team is a name within a division, so that a county may
// send a senior and a junior team of one name.
std::uint32_t teamOf(const Contestant& contestant, std::size_t division, TextMap<std::uint32_t>& teamByKey,
                     ContestIndex& index) {
  if (contestant.team.empty()) return ContestIndex::noTeam;
  const std::string key = std::to_string(division) + '\n' + std::string(contestant.team);
  auto found = teamByKey.find(key);
  if (found == teamByKey.end()) {
    found = teamByKey.emplace(key, static_cast<std::uint32_t>(index.teamNames.size())).first;
    index.teamNames.push_back(contestant.team);
    index.teamDivision.push_back(division);
  }
  return found->second;
}

void indexContestants(const Contest& contest, ContestIndex& index, Diagnostics& diagnostics) {
  // Each team's number, by its division and name.
  TextMap<std::uint32_t> teamByKey;
  index.contestantDivision.assign(contest.contestants.size(), 0);
  index.membership.assign(contest.contestants.size(), {});
  for (std::size_t p = 0; p < contest.contestants.size(); ++p) {
    const Contestant& contestant = contest.contestants[p];
    if (contestant.broken) {
      index.numbersWithErrors.insert(contestant.number);
      continue;
    }
    const auto division = index.divisionById.find(contestant.division);
    if (division == index.divisionById.end()) {
      if (contest.readWhole.settings)
        diagnostics.error(contestantsFileName, contestant.line,
                          fill(tr("contestant {0}: unknown division {1}"),
                               {std::to_string(contestant.number), contestant.division}));
      index.numbersWithErrors.insert(contestant.number);
      continue;
    }
    if (index.contestantByNumber.contains(contestant.number)) {
      diagnostics.error(contestantsFileName, contestant.line,
                        fill(tr("contestant {0} is given twice"), {std::to_string(contestant.number)}));
      continue;
    }
    index.membership[p] = {teamOf(contestant, division->second, teamByKey, index), contestant.role};
    index.contestantDivision[p] = division->second;
    index.contestantByNumber.emplace(contestant.number, p);
  }
}

// The class that each identifier given names.
std::vector<std::optional<std::size_t>> resolveClassIds(const DistinctTexts& ids, const ContestIndex& index) {
  std::vector<std::optional<std::size_t>> classes(ids.size());
  for (std::uint32_t id = 0; id < ids.size(); ++id) classes[id] = index.classOf(ids[id]);
  return classes;
}

// The contestant and class of a card or reasons row, both known and the
// class one of the contestant's division; else an error of its line.
template <typename Row>
std::optional<std::pair<std::size_t, std::size_t>> resolveRow(
    const Contest& contest, const ContestIndex& index, const Row& row, std::string_view classId,
    const std::optional<std::size_t>& contestClass, const std::string& file, Diagnostics& diagnostics) {
  const EntryContestant contestant = entryContestant(index, row.contestant, contestClass.value_or(noClass));
  if (contestant.kind == EntryContestant::unknown || contestant.kind == EntryContestant::withError) {
    // A contestant whose own row has an error has had its message, and so
    // has a contestants.csv not read whole.
    if (contest.readWhole.contestants && contestant.kind == EntryContestant::unknown)
      diagnostics.error(file, row.line, entryContestantRefusal(contest, contestant, row.contestant, classId));
    return std::nullopt;
  }
  if (!contestClass) {
    if (contest.readWhole.classes)
      diagnostics.error(file, row.line, fill(tr("unknown class {0}"), {classId}));
    return std::nullopt;
  }
  if (contest.classes[*contestClass].broken) return std::nullopt;
  if (contestant.kind == EntryContestant::otherDivision) {
    diagnostics.warning(file, row.line, entryContestantRefusal(contest, contestant, row.contestant, classId));
    return std::nullopt;
  }
  return std::make_pair(contestant.contestant, *contestClass);
}

ClassRows::Candidate candidate(const std::pair<std::size_t, std::size_t>& resolved, std::size_t row) {
  return {static_cast<std::uint32_t>(resolved.first), static_cast<std::uint32_t>(resolved.second),
          static_cast<std::uint32_t>(row)};
}

// Whether a card (or reasons) row, for a contestant and class that already
// have the row taken, is taken too: never. Entered again in another file,
// with the same value, it confirms the one taken; with another value, or
// twice in one file, it is an error.
template <typename Rows, typename Same, typename SecondInFile, typename Disagreeing>
bool confirms(const Rows& rows, std::size_t r, std::size_t taken, std::vector<bool>& confirmed, Same&& same,
              SecondInFile&& secondInFile, Disagreeing&& disagreeing, Diagnostics& diagnostics) {
  const auto& row = rows.rows[r];
  const auto& first = rows.rows[taken];
  if (row.file == first.file) {
    diagnostics.error(rows.fileOf(row), row.line, secondInFile());
  } else if (same(first, row)) {
    confirmed[taken] = true;
  } else {
    diagnostics.error(rows.fileOf(row), row.line, disagreeing());
  }
  return false;
}

void indexCards(const Contest& contest, ContestIndex& index, Diagnostics& diagnostics) {
  index.cardClasses = resolveClassIds(contest.cards.classIds, index);
  const std::vector<Card>& cards = contest.cards.rows;
  std::vector<ClassRows::Candidate> candidates;
  for (std::size_t r = 0; r < cards.size(); ++r) {
    const Card& card = cards[r];
    const auto resolved =
        resolveRow(contest, index, card, contest.cards.classIdOf(card), index.cardClasses[card.classId],
                   contest.cards.fileOf(card), diagnostics);
    if (resolved) candidates.push_back(candidate(*resolved, r));
  }
  index.cardConfirmed.assign(cards.size(), false);
  index.cardRows.build(contest.contestants.size(), candidates, [&](std::size_t r, long taken) {
    if (taken == ClassRows::none) return true;
    const Card& card = cards[r];
    const Card& first = cards[static_cast<std::size_t>(taken)];
    const std::string number = std::to_string(card.contestant);
    const std::string_view classId = contest.cards.classIdOf(card);
    const ContestClass& contestClass = contest.classes[*index.cardClasses[card.classId]];
    return confirms(
        contest.cards, r, static_cast<std::size_t>(taken), index.cardConfirmed,
        [&](const Card& one, const Card& other) {
          return sameAnswer(contestClass, contest.cards.answerOf(one), contest.cards.answerOf(other));
        },
        [&] {
          return fill(tr("a second card of contestant {0} for class {1} (the first is on line {2})"),
                      {number, classId, std::to_string(first.line)});
        },
        [&] {
          return fill(
              tr("card {0} class {1} is {2} here but {3} at {4}:{5}"),
              {number, classId, excerpt(contest.cards.answerOf(card)), excerpt(contest.cards.answerOf(first)),
               contest.cards.fileOf(first), std::to_string(first.line)});
        },
        diagnostics);
  });
}

// The reasons rows of a known contestant and class, that takes reasons, in
// its range; the others are errors of their lines.
std::vector<ClassRows::Candidate> reasonsCandidates(const Contest& contest, const ContestIndex& index,
                                                    Diagnostics& diagnostics) {
  const std::vector<ReasonsScore>& rows = contest.reasons.rows;
  std::vector<ClassRows::Candidate> candidates;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const ReasonsScore& reasons = rows[r];
    const std::string_view classId = contest.reasons.classIdOf(reasons);
    const std::string& file = contest.reasons.fileOf(reasons);
    const auto resolved = resolveRow(contest, index, reasons, classId, index.reasonsClasses[reasons.classId],
                                     file, diagnostics);
    if (!resolved) continue;
    const std::string refused =
        reasonsRefusal(contest.classes[resolved->second], reasons.contestant, classId, reasons.score);
    if (!refused.empty()) {
      diagnostics.error(file, reasons.line, refused);
      continue;
    }
    candidates.push_back(candidate(*resolved, r));
  }
  return candidates;
}

// A reasons score as the messages show it: absent or the number.
std::string writtenReasons(const ReasonsScore& reasons) {
  return reasons.absent ? tr("absent") : formatHundredths(reasons.score);
}

void indexReasons(const Contest& contest, ContestIndex& index, Diagnostics& diagnostics) {
  index.reasonsClasses = resolveClassIds(contest.reasons.classIds, index);
  const std::vector<ReasonsScore>& rows = contest.reasons.rows;
  const std::vector<ClassRows::Candidate> candidates = reasonsCandidates(contest, index, diagnostics);
  index.reasonsConfirmed.assign(rows.size(), false);
  index.reasonsRows.build(contest.contestants.size(), candidates, [&](std::size_t r, long taken) {
    if (taken == ClassRows::none) return true;
    const ReasonsScore& reasons = rows[r];
    const ReasonsScore& first = rows[static_cast<std::size_t>(taken)];
    const std::string number = std::to_string(reasons.contestant);
    const std::string_view classId = contest.reasons.classIdOf(reasons);
    return confirms(
        contest.reasons, r, static_cast<std::size_t>(taken), index.reasonsConfirmed,
        [](const ReasonsScore& one, const ReasonsScore& other) {
          return one.absent == other.absent && one.score == other.score;
        },
        [&] {
          return fill(tr("a second reasons score of contestant {0} for class {1} (the first is on line {2})"),
                      {number, classId, std::to_string(first.line)});
        },
        [&] {
          return fill(tr("reasons {0} class {1} are {2} here but {3} at {4}:{5}"),
                      {number, classId, writtenReasons(reasons), writtenReasons(first),
                       contest.reasons.fileOf(first), std::to_string(first.line)});
        },
        diagnostics);
  });
}

// The contestants' classes (of them, those with reasons) that no row
// gives: every row taken is one of them, so they are those expected less
// those given.
long countMissing(const Contest& contest, const ContestIndex& index, const ClassRows& rows,
                  bool reasonsOnly) {
  std::vector<long> expected(index.divisionClasses.size(), 0);
  for (std::size_t d = 0; d < expected.size(); ++d) {
    for (std::size_t c : index.divisionClasses[d])
      if (!reasonsOnly || contest.classes[c].reasonsScale) ++expected[d];
  }
  long missing = 0;
  for (const auto& [number, p] : index.contestantByNumber) missing += expected[index.contestantDivision[p]];
  return missing - static_cast<long>(rows.size());
}

std::vector<std::size_t> sortedByNumber(const ContestIndex& index) {
  std::vector<std::pair<std::uint32_t, std::size_t>> byNumber(index.contestantByNumber.begin(),
                                                              index.contestantByNumber.end());
  std::sort(byNumber.begin(), byNumber.end());
  std::vector<std::size_t> contestants;
  contestants.reserve(byNumber.size());
  for (const auto& [number, p] : byNumber) contestants.push_back(p);
  return contestants;
}

// Under double entry, each card and reasons score that no second file
// confirms, a warning of its line.
void listSingleEntries(const Contest& contest, ContestIndex& index, Diagnostics& diagnostics) {
  if (!contest.settings.doubleEntry) return;
  index.cardRows.forEachRow([&](std::size_t r) {
    if (index.cardConfirmed[r]) return;
    const Card& card = contest.cards.rows[r];
    ++index.singleEntries;
    diagnostics.warning(contest.cards.fileOf(card), card.line,
                        fill(tr("card {0} class {1} is entered once"),
                             {std::to_string(card.contestant), contest.cards.classIdOf(card)}));
  });
  index.reasonsRows.forEachRow([&](std::size_t r) {
    if (index.reasonsConfirmed[r]) return;
    const ReasonsScore& reasons = contest.reasons.rows[r];
    ++index.singleEntries;
    diagnostics.warning(contest.reasons.fileOf(reasons), reasons.line,
                        fill(tr("reasons {0} class {1} are entered once"),
                             {std::to_string(reasons.contestant), contest.reasons.classIdOf(reasons)}));
  });
}

}  // namespace

EntryContestant entryContestant(const ContestIndex& index, std::uint32_t number, std::size_t contestClass) {
  const auto found = index.contestantByNumber.find(number);
  if (found == index.contestantByNumber.end())
    return {index.numbersWithErrors.contains(number) ? EntryContestant::withError : EntryContestant::unknown};
  if (contestClass != noClass && !index.divisionTakes(index.contestantDivision[found->second], contestClass))
    return {EntryContestant::otherDivision, found->second};
  return {EntryContestant::taken, found->second};
}

std::string entryContestantRefusal(const Contest& contest, const EntryContestant& found, std::uint32_t number,
                                   std::string_view classId) {
  const std::string numberText = std::to_string(number);
  switch (found.kind) {
    case EntryContestant::taken:
      break;
    case EntryContestant::unknown:
      return fill(tr("unknown contestant {0}"), {numberText});
    case EntryContestant::withError:
      return fill(tr("contestant {0}: the row of contestants.csv has an error"), {numberText});
    case EntryContestant::otherDivision:
      return fill(tr("class {0} is not one of the classes of contestant {1}'s division {2}"),
                  {classId, numberText, contest.contestants[found.contestant].division});
  }
  return {};
}

std::string reasonsRefusal(const ContestClass& contestClass, std::uint32_t number, std::string_view classId,
                           Hundredths score) {
  if (!contestClass.reasonsScale) return fill(tr("class {0} has no reasons"), {classId});
  if (reasonsInRange(contestClass, score)) return {};
  return fill(tr("contestant {0}, class {1}: reasons {2} outside 0 to {3}"),
              {std::to_string(number), classId, formatHundredths(score),
               formatHundredths(*contestClass.reasonsScale)});
}

ContestIndex checkContest(const Contest& contest, Diagnostics& diagnostics) {
  ContestIndex index;
  index.classCount = contest.classes.size();
  index.contestantByNumber.reserve(contest.contestants.size());
  indexClasses(contest, index, diagnostics);
  checkChain(contest, contest.settings.individualTieBreak, index, diagnostics);
  checkChain(contest, contest.settings.teamTieBreak, index, diagnostics);
  indexDivisions(contest, index, diagnostics);
  indexContestants(contest, index, diagnostics);
  index.contestantsInNumberOrder = sortedByNumber(index);
  indexCards(contest, index, diagnostics);
  index.missingCards = countMissing(contest, index, index.cardRows, false);
  indexReasons(contest, index, diagnostics);
  index.missingReasons = countMissing(contest, index, index.reasonsRows, true);
  listSingleEntries(contest, index, diagnostics);
  warnOfSlips(contest, index, diagnostics);
  return index;
}

}  // namespace placings::contest
