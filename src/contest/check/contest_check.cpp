#include "contest/check/contest_check.h"

#include <algorithm>
#include <bit>
#include <future>
#include <string>

#include "contest/model/messages.h"
#include "contest/model/side_by_side.h"
#include "contest/model/text.h"
#include "contest/read/contest_files.h"
#include "contest/score/scoring_rules.h"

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

void checkChain(const std::vector<TieStep>& chain, const ContestIndex& index, Diagnostics& diagnostics) {
  for (const TieStep& step : chain) {
    if (step.kind == TieStep::Kind::classScore && !index.classById.contains(step.classId)) {
      diagnostics.error(settingsFileName, step.line,
                        fill(tr("the tie-break step class:{0} names an unknown class"), {step.classId}));
    }
  }
}

void indexDivisions(const Contest& contest, ContestIndex& index, Diagnostics& diagnostics) {
  for (std::size_t d = 0; d < contest.divisions.size(); ++d) {
    const Division& division = contest.divisions[d];
    if (!index.divisionById.emplace(division.id, d).second) {
      diagnostics.error(settingsFileName, division.line,
                        fill(tr("division {0} is given twice"), {division.id}));
    }
    std::vector<bool> scored(contest.classes.size(), !division.classIds.has_value());
    const std::vector<std::string> ids = division.classIds.value_or(std::vector<std::string>{});
    for (std::size_t i = 0; i < ids.size(); ++i) {
      const std::string& id = ids[i];
      const std::size_t* found = index.classById.find(id);
      if (found == nullptr) {
        diagnostics.error(settingsFileName, division.classIdLines[i],
                          fill(tr("division {0} names an unknown class {1}"), {division.id, id}));
      } else {
        scored[*found] = true;
      }
    }
    index.divisionClasses.emplace_back();
    for (std::size_t c = 0; c < contest.classes.size(); ++c) {
      // A class given twice is scored by its first row only.
      const bool takes = scored[c] && index.isCounted(contest, c);
      if (takes) index.divisionClasses.back().push_back(c);
      index.takenByDivision.push_back(takes);
    }
  }
}

void indexContestants(const Contest& contest, ContestIndex& index, Diagnostics& diagnostics) {
  // Each team's number, by its name; a team's division is its first member's.
  FlatIndex<std::string, std::uint32_t> teamByName;
  std::vector<std::size_t> teamDivision;
  index.contestantDivision.assign(contest.contestants.size(), 0);
  index.membership.assign(contest.contestants.size(), {});
  for (std::size_t p = 0; p < contest.contestants.size(); ++p) {
    const Contestant& contestant = contest.contestants[p];
    const std::size_t* division = index.divisionById.find(contestant.division);
    if (division == nullptr) {
      diagnostics.error(contestantsFileName, contestant.line,
                        fill(tr("contestant {0}: unknown division {1}"),
                             {std::to_string(contestant.number), contestant.division}));
      continue;
    }
    if (index.contestantByNumber.contains(contestant.number)) {
      diagnostics.error(contestantsFileName, contestant.line,
                        fill(tr("contestant {0} is given twice"), {std::to_string(contestant.number)}));
      continue;
    }
    std::uint32_t team = ContestIndex::noTeam;
    if (!contestant.team.empty()) {
      const auto [number, first] =
          teamByName.emplace(contestant.team, static_cast<std::uint32_t>(index.teamNames.size()));
      if (first) {
        index.teamNames.push_back(contestant.team);
        teamDivision.push_back(*division);
      }
      if (teamDivision[*number] != *division) {
        diagnostics.error(
            contestantsFileName, contestant.line,
            fill(tr("team {0} is in two divisions, {1} and {2}"),
                 {contestant.team, contest.divisions[teamDivision[*number]].id, contestant.division}));
        continue;
      }
      team = *number;
    }
    index.membership[p] = {team, contestant.role};
    index.contestantDivision[p] = *division;
    index.contestantByNumber.emplace(contestant.number, p);
  }
}

bool isScoredOn(const ContestIndex& index, std::size_t contestant, std::size_t contestClass) {
  return index.divisionTakes(index.contestantDivision[contestant], contestClass);
}

// The class that each identifier given names.
std::vector<std::optional<std::size_t>> resolveClassIds(const DistinctTexts& ids, const ContestIndex& index) {
  std::vector<std::optional<std::size_t>> classes(ids.size());
  for (std::uint32_t id = 0; id < ids.size(); ++id) {
    if (const std::size_t* found = index.classById.find(ids[id])) classes[id] = *found;
  }
  return classes;
}

// Each answer written is scored once, by the class that its identifier names.
void scoreAnswers(const Contest& contest, ContestIndex& index) {
  index.cardClasses = resolveClassIds(contest.cards.classIds, index);
  index.answerScores.resize(contest.cards.answers.size());
  for (std::size_t id = 0; id < contest.cards.answers.size(); ++id) {
    if (!index.cardClasses[id]) continue;
    CardScorer scorer(contest.classes[*index.cardClasses[id]]);
    const DistinctTexts& answers = contest.cards.answers[id];
    index.answerScores[id].reserve(answers.size());
    for (std::uint32_t answer = 0; answer < answers.size(); ++answer)
      index.answerScores[id].push_back(scorer.score(answers[answer]));
  }
}

// The contestant and class of a card or reasons row, both known and the
// class one of the contestant's division; else an error of its line.
template <typename Row>
std::optional<std::pair<std::size_t, std::size_t>> resolveRow(const Contest& contest,
                                                              const ContestIndex& index, const Row& row,
                                                              std::string_view classId,
                                                              const std::optional<std::size_t>& contestClass,
                                                              const char* file, Diagnostics& diagnostics) {
  const std::size_t* contestant = index.contestantByNumber.find(row.contestant);
  if (contestant == nullptr) {
    diagnostics.error(file, row.line, fill(tr("unknown contestant {0}"), {std::to_string(row.contestant)}));
    return std::nullopt;
  }
  if (!contestClass) {
    diagnostics.error(file, row.line, fill(tr("unknown class {0}"), {classId}));
    return std::nullopt;
  }
  if (!isScoredOn(index, *contestant, *contestClass)) {
    diagnostics.error(
        file, row.line,
        fill(tr("class {0} is not one of the classes of contestant {1}'s division {2}"),
             {classId, std::to_string(row.contestant), contest.contestants[*contestant].division}));
    return std::nullopt;
  }
  return std::make_pair(*contestant, *contestClass);
}

// Why a card of the class is an entry error, by the rule of its kind.
std::string invalidCardMessage(const Contest& contest, const ContestClass& contestClass, const Card& card) {
  const std::string number = std::to_string(card.contestant);
  const std::string_view classId = contest.cards.classIdOf(card);
  const std::string_view answer = contest.cards.answerOf(card);
  switch (contestClass.kind) {
    case ClassKind::placing:
      return fill(tr("contestant {0}, class {1}: the card '{2}' is not an arrangement of {3}"),
                  {number, classId, answer, joinIdentifiers(contestClass.official)});
    case ClassKind::questions:
      return fill(tr("contestant {0}, class {1}: the card has more answers than the {2} questions"),
                  {number, classId, std::to_string(contestClass.official.size())});
    case ClassKind::selection:
      return fill(tr("contestant {0}, class {1}: the card '{2}' names an animal that is not one of {3}, "
                     "or one twice"),
                  {number, classId, answer, joinIdentifiers(contestClass.animals)});
    case ClassKind::grading:
      return fill(tr("contestant {0}, class {1}: the card '{2}' does not give one of the grades {3} to each "
                     "of the {4} items"),
                  {number, classId, answer, joinIdentifiers(contestClass.grades),
                   std::to_string(contestClass.animals.size())});
  }
  return {};
}

void indexCards(const Contest& contest, ContestIndex& index, Diagnostics& diagnostics) {
  const std::vector<Card>& cards = contest.cards.rows;
  for (std::size_t r = 0; r < cards.size(); ++r) {
    const Card& card = cards[r];
    const std::string_view classId = contest.cards.classIdOf(card);
    const auto resolved = resolveRow(contest, index, card, classId, index.cardClasses[card.classId],
                                     cardsFileName, diagnostics);
    if (!resolved) continue;
    std::int32_t& slot = index.cardRows[resolved->first * index.classCount + resolved->second];
    if (slot != noRow) {
      diagnostics.error(cardsFileName, card.line,
                        fill(tr("a second card of contestant {0} for class {1} (the first is on line {2})"),
                             {std::to_string(card.contestant), classId,
                              std::to_string(cards[static_cast<std::size_t>(slot)].line)}));
      continue;
    }
    slot = static_cast<std::int32_t>(r);
    const ContestClass& contestClass = contest.classes[resolved->second];
    const CardScore& score = index.scoreOf(card);
    if (score.status == CardStatus::invalid) {
      diagnostics.entryError(cardsFileName, card.line, invalidCardMessage(contest, contestClass, card));
    } else if (score.status == CardStatus::wrongCount) {
      diagnostics.warning(
          cardsFileName, card.line,
          fill(tr("contestant {0}, class {1}: the card keeps {2} animals and the officials {3}, "
                  "so it scores 0"),
               {std::to_string(card.contestant), classId, std::to_string(std::popcount(score.arrangement)),
                std::to_string(contestClass.official.size())}));
    }
  }
}

void indexReasons(const Contest& contest, ContestIndex& index, Diagnostics& diagnostics) {
  index.reasonsClasses = resolveClassIds(contest.reasons.classIds, index);
  const std::vector<ReasonsScore>& rows = contest.reasons.rows;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const ReasonsScore& reasons = rows[r];
    const std::string_view classId = contest.reasons.classIdOf(reasons);
    const auto resolved = resolveRow(contest, index, reasons, classId, index.reasonsClasses[reasons.classId],
                                     reasonsFileName, diagnostics);
    if (!resolved) continue;
    const ContestClass& contestClass = contest.classes[resolved->second];
    if (!contestClass.reasonsScale) {
      diagnostics.error(reasonsFileName, reasons.line, fill(tr("class {0} has no reasons"), {classId}));
      continue;
    }
    std::int32_t& slot = index.reasonsRows[resolved->first * index.classCount + resolved->second];
    if (slot != noRow) {
      diagnostics.error(
          reasonsFileName, reasons.line,
          fill(tr("a second reasons score of contestant {0} for class {1} (the first is on line {2})"),
               {std::to_string(reasons.contestant), classId,
                std::to_string(rows[static_cast<std::size_t>(slot)].line)}));
      continue;
    }
    if (!reasonsInRange(contestClass, reasons.score)) {
      diagnostics.error(reasonsFileName, reasons.line,
                        fill(tr("contestant {0}, class {1}: reasons {2} outside 0 to {3}"),
                             {std::to_string(reasons.contestant), classId, formatHundredths(reasons.score),
                              formatHundredths(*contestClass.reasonsScale)}));
      continue;
    }
    slot = static_cast<std::int32_t>(r);
  }
}

// The contestants' classes (of them, those with reasons) that no row of
// rows gives.
long countMissing(const Contest& contest, const ContestIndex& index, const std::vector<std::int32_t>& rows,
                  bool reasonsOnly) {
  long missing = 0;
  index.contestantByNumber.forEach([&](long, std::size_t p) {
    for (std::size_t c : index.divisionClasses[index.contestantDivision[p]]) {
      if ((!reasonsOnly || contest.classes[c].reasonsScale) && rows[p * index.classCount + c] == noRow)
        ++missing;
    }
  });
  return missing;
}

std::vector<std::size_t> contestantsInNumberOrder(const ContestIndex& index) {
  std::vector<std::pair<long, std::size_t>> byNumber;
  byNumber.reserve(index.contestantByNumber.size());
  index.contestantByNumber.forEach([&](long number, std::size_t p) { byNumber.emplace_back(number, p); });
  std::sort(byNumber.begin(), byNumber.end());
  std::vector<std::size_t> contestants;
  contestants.reserve(byNumber.size());
  for (const auto& [number, p] : byNumber) contestants.push_back(p);
  return contestants;
}

}  // namespace

ContestIndex checkContest(const Contest& contest, Diagnostics& diagnostics) {
  ContestIndex index;
  index.classCount = contest.classes.size();
  index.contestantByNumber.reserve(contest.contestants.size());
  indexClasses(contest, index, diagnostics);
  checkChain(contest.settings.individualTieBreak, index, diagnostics);
  checkChain(contest.settings.teamTieBreak, index, diagnostics);
  indexDivisions(contest, index, diagnostics);
  // The steps after these run side by side where the contest is large: the
  // answers are scored beside the indexing of the contestants, which the
  // cards, the reasons and the order by number then need, each on a thread
  // of its own. They write apart in the index, and the reasons' messages,
  // of another file, are listed after the cards' as sorting would.
  const std::size_t rows = contest.cards.rows.size() + contest.reasons.rows.size();
  std::future<void> scoring = std::async(launchFor(rows), [&] { scoreAnswers(contest, index); });
  indexContestants(contest, index, diagnostics);
  Diagnostics reasonsMessages;
  std::future<void> reasons = std::async(launchFor(rows), [&] {
    index.reasonsRows.assign(contest.contestants.size() * index.classCount, noRow);
    indexReasons(contest, index, reasonsMessages);
    index.missingReasons = countMissing(contest, index, index.reasonsRows, true);
  });
  std::future<std::vector<std::size_t>> byNumber =
      std::async(launchFor(rows), [&] { return contestantsInNumberOrder(index); });
  index.cardRows.assign(contest.contestants.size() * index.classCount, noRow);
  scoring.get();
  indexCards(contest, index, diagnostics);
  index.missingCards = countMissing(contest, index, index.cardRows, false);
  reasons.get();
  diagnostics.append(std::move(reasonsMessages));
  index.contestantsByNumber = byNumber.get();
  return index;
}

}  // namespace placings::contest
