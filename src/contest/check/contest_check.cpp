#include "contest/check/contest_check.h"

#include <algorithm>
#include <map>
#include <string>

#include "contest/check/contest_warnings.h"
#include "contest/model/answers.h"
#include "contest/model/file_names.h"
#include "contest/model/messages.h"
#include "contest/model/text.h"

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

void checkAwards(const Contest& contest, const ContestIndex& index, Diagnostics& diagnostics) {
  // A classes.csv that was not read whole has had its message.
  if (!contest.settings.awardOrder || !contest.readWhole.classes) return;
  for (const AwardCategory& award : *contest.settings.awardOrder) {
    if (award.of == AwardCategory::Of::contestClass && !index.classById.contains(award.id)) {
      diagnostics.error(settingsFileName, award.line,
                        fill(tr("the award class:{0} names an unknown class"), {award.id}));
    }
  }
}

// The classes that a list of class identifiers names (the 'classes' of a
// division or a group), in the order of classes.csv, each once; an unknown
// one is an error of its line, unknownClass filled with the owner's
// identifier and the class's.
std::vector<std::size_t> namedClasses(const Contest& contest, const ContestIndex& index,
                                      const std::vector<std::string>& ids, const std::vector<long>& lines,
                                      const char* unknownClass, const std::string& owner,
                                      Diagnostics& diagnostics) {
  std::vector<std::size_t> classes;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (const std::optional<std::size_t> found = index.classOf(ids[i])) {
      classes.push_back(*found);
    } else if (contest.readWhole.classes) {
      diagnostics.error(settingsFileName, lines[i], fill(unknownClass, {owner, ids[i]}));
    }
  }
  std::sort(classes.begin(), classes.end());
  classes.erase(std::unique(classes.begin(), classes.end()), classes.end());
  return classes;
}

void indexDivisions(const Contest& contest, ContestIndex& index, Diagnostics& diagnostics) {
  std::vector<std::size_t> every;
  for (std::size_t c = 0; c < contest.classes.size(); ++c) {
    if (index.isCounted(contest, c)) every.push_back(c);
  }
  index.divisionClasses.setEveryClass(std::move(every));
  for (std::size_t d = 0; d < contest.divisions.size(); ++d) {
    const Division& division = contest.divisions[d];
    if (!index.divisionById.emplace(foldedName(division.id), d).second) {
      diagnostics.error(settingsFileName, division.line,
                        fill(tr("division {0} is given twice"), {division.id}));
    }
    if (!division.classIds) {
      index.divisionClasses.addEveryClass();
      continue;
    }
    // A class given twice is scored by its first row only, the one that
    // its identifier finds.
    index.divisionClasses.add(namedClasses(contest, index, *division.classIds, division.classIdLines,
                                           tr("division {0} names an unknown class {1}"), division.id,
                                           diagnostics));
  }
}

// Each group's classes: those that count, each once, in file order; an
// unknown one is an error of its line.
void indexGroups(const Contest& contest, ContestIndex& index, Diagnostics& diagnostics) {
  for (const Group& group : contest.settings.groups) {
    std::vector<std::size_t> classes =
        namedClasses(contest, index, group.classIds, group.classIdLines,
                     tr("group {0} names an unknown class {1}"), group.id, diagnostics);
    std::erase_if(classes, [&](std::size_t c) { return !index.isCounted(contest, c); });
    index.groupClasses.push_back(std::move(classes));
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

// "jr, sr": the divisions that contestants may name, as contest.toml
// writes them.
std::string knownDivisions(const Contest& contest, const ContestIndex& index) {
  std::string known;
  for (std::size_t d = 0; d < contest.divisions.size(); ++d) {
    if (index.divisionOf(contest.divisions[d].id) != d) continue;
    known += (known.empty() ? "" : ", ") + contest.divisions[d].id;
  }
  return known;
}

void indexContestants(const Contest& contest, ContestIndex& index, Diagnostics& diagnostics) {
  // Each team's number, by its division and name.
  TextMap<std::uint32_t> teamByKey;
  index.contestantDivision.assign(contest.contestants.size(), 0);
  index.membership.assign(contest.contestants.size(), {});
  const std::string known = knownDivisions(contest, index);
  for (std::size_t p = 0; p < contest.contestants.size(); ++p) {
    const Contestant& contestant = contest.contestants[p];
    if (contestant.broken) {
      index.numbersWithErrors.insert(contestant.number);
      continue;
    }
    const std::optional<std::size_t> division = index.divisionOf(contestant.division);
    if (!division) {
      // Without a division at all, contest.toml has had its message.
      if (contest.readWhole.settings && !known.empty()) {
        diagnostics.error(contestantsFileName, contestant.line,
                          fill(tr("contestant {0}: unknown division {1} (the divisions are {2})"),
                               {std::to_string(contestant.number), contestant.division, known}),
                          "unknown division\n" + std::string(contestant.division));
      }
      index.numbersWithErrors.insert(contestant.number);
      continue;
    }
    if (const auto first = index.contestantByNumber.find(contestant.number);
        first != index.contestantByNumber.end()) {
      diagnostics.error(
          contestantsFileName, contestant.line,
          fill(tr("contestant {0} is given twice (the first is on line {1})"),
               {std::to_string(contestant.number), std::to_string(contest.contestants[first->second].line)}));
      continue;
    }
    index.membership[p] = {teamOf(contestant, *division, teamByKey, index), contestant.role};
    index.contestantDivision[p] = *division;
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
      diagnostics.error(file, row.line,
                        entryContestantRefusal(contest, index, contestant, row.contestant, classId));
    return std::nullopt;
  }
  if (!contestClass) {
    if (contest.readWhole.classes)
      diagnostics.error(file, row.line, fill(tr("unknown class {0}"), {classId}));
    return std::nullopt;
  }
  if (contest.classes[*contestClass].broken) return std::nullopt;
  if (contestant.kind == EntryContestant::otherDivision) {
    diagnostics.warning(file, row.line,
                        entryContestantRefusal(contest, index, contestant, row.contestant, classId));
    return std::nullopt;
  }
  return std::make_pair(contestant.contestant, *contestClass);
}

ClassRows::Candidate candidate(const std::pair<std::size_t, std::size_t>& resolved, std::size_t row) {
  return {static_cast<std::uint32_t>(resolved.first), static_cast<std::uint32_t>(resolved.second),
          static_cast<std::uint32_t>(row)};
}

// How an entry of a card (or a reasons score) stands with the other files'
// entries of it; none for a row that is no entry (an error, a second row
// of one file).
enum class Agreement : std::uint8_t { none, once, confirmed, inConflict };

// Of the rows of one card (a contestant and a class), in the order read,
// the one taken is the first (ClassRows). A second row in one file is an
// error that names the first and is no entry. The first row of each other
// file gives what the first of all gives, or is an error that names both
// places and both answers; the card is then in conflict in every file that
// gives it, and in none of them entered once. The other files' first rows
// go to later.
template <typename Rows, typename Same, typename SecondInFile, typename Disagreeing>
void settleEntries(const Rows& rows, const std::vector<std::uint32_t>& group,
                   std::vector<Agreement>& agreement, std::vector<std::uint32_t>& later, Same&& same,
                   SecondInFile&& secondInFile, Disagreeing&& disagreeing, Diagnostics& diagnostics) {
  const auto& first = rows.rows[group.front()];
  agreement[group.front()] = Agreement::once;
  std::size_t entries = 1;
  bool inConflict = false;
  for (std::size_t g = 1; g < group.size(); ++g) {
    const auto& row = rows.rows[group[g]];
    const auto earlier =
        std::find_if(group.begin(), group.begin() + static_cast<std::ptrdiff_t>(g), [&](std::uint32_t other) {
          return agreement[other] != Agreement::none && rows.rows[other].file == row.file;
        });
    if (earlier != group.begin() + static_cast<std::ptrdiff_t>(g)) {
      diagnostics.error(rows.fileOf(row), row.line, secondInFile(row, rows.rows[*earlier]));
      continue;
    }
    agreement[group[g]] = Agreement::once;
    later.push_back(group[g]);
    ++entries;
    if (!same(first, row)) {
      diagnostics.error(rows.fileOf(row), row.line, disagreeing(row, first));
      inConflict = true;
    }
  }
  const Agreement settled = inConflict    ? Agreement::inConflict
                            : entries > 1 ? Agreement::confirmed
                                          : Agreement::once;
  for (std::uint32_t row : group) {
    if (agreement[row] != Agreement::none) agreement[row] = settled;
  }
}

// An answer as a message quotes it, a blank one said so.
std::string quotedAnswer(std::string_view answer) {
  return answer.empty() ? std::string(tr("(blank)")) : excerpt(answer);
}

void indexCards(const Contest& contest, ContestIndex& index, std::vector<Agreement>& agreement,
                Diagnostics& diagnostics) {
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
  agreement.assign(cards.size(), Agreement::none);
  index.cardRows.build(contest.contestants.size(), candidates, [&](const std::vector<std::uint32_t>& group) {
    const Card& taken = cards[group.front()];
    const std::string number = std::to_string(taken.contestant);
    const std::string_view classId = contest.cards.classIdOf(taken);
    const ContestClass& contestClass = contest.classes[*index.cardClasses[taken.classId]];
    settleEntries(
        contest.cards, group, agreement, index.laterCardRows,
        [&](const Card& one, const Card& other) {
          return sameAnswer(contestClass, contest.cards.answerOf(one), contest.cards.answerOf(other));
        },
        [&](const Card&, const Card& first) {
          return fill(tr("a second card of contestant {0} for class {1} (the first is on line {2})"),
                      {number, classId, std::to_string(first.line)});
        },
        [&](const Card& card, const Card& first) {
          return fill(tr("card {0} class {1} is {2} here but {3} at {4}:{5}"),
                      {number, classId, quotedAnswer(contest.cards.answerOf(card)),
                       quotedAnswer(contest.cards.answerOf(first)), contest.cards.fileOf(first),
                       std::to_string(first.line)});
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

void indexReasons(const Contest& contest, ContestIndex& index, std::vector<Agreement>& agreement,
                  Diagnostics& diagnostics) {
  index.reasonsClasses = resolveClassIds(contest.reasons.classIds, index);
  const std::vector<ReasonsScore>& rows = contest.reasons.rows;
  const std::vector<ClassRows::Candidate> candidates = reasonsCandidates(contest, index, diagnostics);
  agreement.assign(rows.size(), Agreement::none);
  index.reasonsRows.build(
      contest.contestants.size(), candidates, [&](const std::vector<std::uint32_t>& group) {
        const ReasonsScore& taken = rows[group.front()];
        const std::string number = std::to_string(taken.contestant);
        const std::string_view classId = contest.reasons.classIdOf(taken);
        settleEntries(
            contest.reasons, group, agreement, index.laterReasonsRows,
            [](const ReasonsScore& one, const ReasonsScore& other) {
              return one.absent == other.absent && one.score == other.score;
            },
            [&](const ReasonsScore&, const ReasonsScore& first) {
              return fill(
                  tr("a second reasons score of contestant {0} for class {1} (the first is on line {2})"),
                  {number, classId, std::to_string(first.line)});
            },
            [&](const ReasonsScore& reasons, const ReasonsScore& first) {
              return fill(tr("reasons {0} class {1} are {2} here but {3} at {4}:{5}"),
                          {number, classId, writtenReasons(reasons), writtenReasons(first),
                           contest.reasons.fileOf(first), std::to_string(first.line)});
            },
            diagnostics);
      });
}

// What the entries of the rows make: per file, and of the cards, which are
// the rows taken.
template <typename Rows>
void countEntries(const Rows& rows, const ClassRows& taken, const std::vector<Agreement>& agreement,
                  EntryCounts& cards, std::vector<EntryCounts>& ofFile) {
  const auto add = [](EntryCounts& counts, Agreement entry) {
    ++(entry == Agreement::confirmed    ? counts.confirmed
       : entry == Agreement::inConflict ? counts.inConflict
                                        : counts.enteredOnce);
  };
  ofFile.assign(rows.files.size(), {});
  for (std::size_t r = 0; r < rows.rows.size(); ++r) {
    if (agreement[r] != Agreement::none) add(ofFile[rows.rows[r].file], agreement[r]);
  }
  taken.forEachRow([&](std::size_t r) { add(cards, agreement[r]); });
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

// Under double entry, each card and reasons score that no other file
// gives, a warning of its line; all of them alike, so that a station's
// many are listed as one. None when a file of their kind could not be
// read whole, since which cards that file gives is not known.
void warnOfSingleEntries(const Contest& contest, const ContestIndex& index,
                         const std::vector<Agreement>& cardAgreement,
                         const std::vector<Agreement>& reasonsAgreement, Diagnostics& diagnostics) {
  if (!contest.settings.doubleEntry) return;
  if (contest.readWhole.cards) {
    index.cardRows.forEachRow([&](std::size_t r) {
      if (cardAgreement[r] != Agreement::once) return;
      const Card& card = contest.cards.rows[r];
      diagnostics.warning(contest.cards.fileOf(card), card.line,
                          fill(tr("card {0} class {1} is entered once"),
                               {std::to_string(card.contestant), contest.cards.classIdOf(card)}),
                          "card entered once");
    });
  }
  if (contest.readWhole.reasons) {
    index.reasonsRows.forEachRow([&](std::size_t r) {
      if (reasonsAgreement[r] != Agreement::once) return;
      const ReasonsScore& reasons = contest.reasons.rows[r];
      diagnostics.warning(contest.reasons.fileOf(reasons), reasons.line,
                          fill(tr("reasons {0} class {1} are entered once"),
                               {std::to_string(reasons.contestant), contest.reasons.classIdOf(reasons)}),
                          "reasons entered once");
    });
  }
}

// A questions class whose key has fewer answers than most of its cards
// give, all the same count (a blank slipped into the key, "ABDC ABCDAB",
// and every card "ABDCABCDAB"), is one error at its line, with both counts;
// its cards are then not each an error. A key of more answers than most
// cards give is a warning: a card may leave the last questions unanswered,
// but most leaving the same number of them is rather a key of a question
// too many. A blank or absent card counts for nothing, and one card alone
// is no sign.
void checkKeyLengths(const Contest& contest, ContestIndex& index, Diagnostics& diagnostics) {
  index.keyDisputed.assign(contest.classes.size(), false);
  // Per class, how many cards give each count; per class identifier of the
  // cards, the count of each answer written, found once.
  std::vector<std::map<std::size_t, long>> cardsOfCount(contest.classes.size());
  constexpr std::size_t notCounted = static_cast<std::size_t>(-1);
  std::vector<std::vector<std::size_t>> answerCounts(contest.cards.answers.size());
  index.cardRows.forEachRow([&](std::size_t r) {
    const Card& card = contest.cards.rows[r];
    const std::size_t c = *index.cardClasses[card.classId];
    const std::string_view answer = contest.cards.answerOf(card);
    if (contest.classes[c].kind != ClassKind::questions || answer.empty() || isAbsent(answer)) return;
    std::vector<std::size_t>& counts = answerCounts[card.classId];
    if (counts.empty()) counts.assign(contest.cards.answers[card.classId].size(), notCounted);
    std::size_t& count = counts[card.answer];
    if (count == notCounted) {
      count = 0;
      forEachIdentifier(answer, [&count](std::string_view) { ++count; });
    }
    ++cardsOfCount[c][count];
  });
  for (std::size_t c = 0; c < contest.classes.size(); ++c) {
    if (cardsOfCount[c].empty()) continue;
    long cards = 0;
    for (const auto& [count, given] : cardsOfCount[c]) cards += given;
    const auto usual = std::max_element(cardsOfCount[c].begin(), cardsOfCount[c].end(),
                                        [](const auto& a, const auto& b) { return a.second < b.second; });
    const ContestClass& contestClass = contest.classes[c];
    const std::size_t key = contestClass.official.size();
    if (usual->first == key || usual->second < 2 || 2 * usual->second <= cards) continue;
    const std::string message = fill(
        trPlural("class {0}: the answer key has {1} answer, but most cards have {2} ({3} of {4}); check "
                 "the key",
                 "class {0}: the answer key has {1} answers, but most cards have {2} ({3} of {4}); check "
                 "the key",
                 static_cast<long>(key)),
        {contestClass.id, std::to_string(key), std::to_string(usual->first), std::to_string(usual->second),
         std::to_string(cards)});
    if (usual->first > key) {
      index.keyDisputed[c] = true;
      diagnostics.error(classesFileName, contestClass.line, message);
    } else {
      diagnostics.warning(classesFileName, contestClass.line, message);
    }
  }
}

}  // namespace

std::optional<std::size_t> ContestIndex::divisionOf(std::string_view id) const {
  const auto found = divisionById.find(foldedName(id));
  return found == divisionById.end() ? std::nullopt : std::optional<std::size_t>(found->second);
}

EntryContestant entryContestant(const ContestIndex& index, std::uint32_t number, std::size_t contestClass) {
  const auto found = index.contestantByNumber.find(number);
  if (found == index.contestantByNumber.end())
    return {index.numbersWithErrors.contains(number) ? EntryContestant::withError : EntryContestant::unknown};
  if (contestClass != noClass && !index.divisionTakes(index.contestantDivision[found->second], contestClass))
    return {EntryContestant::otherDivision, found->second};
  return {EntryContestant::taken, found->second};
}

std::string entryContestantRefusal(const Contest& contest, const ContestIndex& index,
                                   const EntryContestant& found, std::uint32_t number,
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
                  {classId, numberText, contest.divisions[index.contestantDivision[found.contestant]].id});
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
  indexGroups(contest, index, diagnostics);
  checkAwards(contest, index, diagnostics);
  indexContestants(contest, index, diagnostics);
  index.contestantsInNumberOrder = sortedByNumber(index);
  std::vector<Agreement> cardAgreement;
  std::vector<Agreement> reasonsAgreement;
  indexCards(contest, index, cardAgreement, diagnostics);
  countEntries(contest.cards, index.cardRows, cardAgreement, index.cards, index.cardsOfFile);
  index.missingCards = countMissing(contest, index, index.cardRows, false);
  checkKeyLengths(contest, index, diagnostics);
  indexReasons(contest, index, reasonsAgreement, diagnostics);
  countEntries(contest.reasons, index.reasonsRows, reasonsAgreement, index.reasons, index.reasonsOfFile);
  index.missingReasons = countMissing(contest, index, index.reasonsRows, true);
  if (contest.settings.doubleEntry) index.singleEntries = index.cards.enteredOnce + index.reasons.enteredOnce;
  warnOfSingleEntries(contest, index, cardAgreement, reasonsAgreement, diagnostics);
  warnOfSlips(contest, index, diagnostics);
  return index;
}

}  // namespace placings::contest
