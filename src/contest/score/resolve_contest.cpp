/*
 * Builds the ResolvedContest in stages, each of which fills lists that the next one indexes into.
 * Classes come first, with their scored answers in the order of the cards' answer numbers.
 * Contestants follow in number order, each appending a run of entries that adds to their totals
 * and is listed under its classes. Entries given again by later files are then attached to the
 * classes, outside all totals. Tie-break classes, awards and shortfall are filled in after that,
 * and ranking runs last, on the totals gathered before it.
 */
#include "contest/score/resolve_contest.h"

#include <algorithm>

#include "contest/score/standings.h"

namespace placings::contest {

namespace {

// Each class, with the distinct answers of its cards and their scores.
std::vector<ClassResult> resolveClasses(const Contest& contest, const ContestIndex& index,
                                        AnswerScores& scores) {
  // One result per class of the contest, so that a class index serves both lists. A class that
  // does not count keeps its place, with counted false.
  std::vector<ClassResult> classes(contest.classes.size());
  for (std::size_t c = 0; c < classes.size(); ++c) classes[c].counted = index.isCounted(contest, c);
  for (std::uint32_t id = 0; id < contest.cards.classIds.size(); ++id) {
    // An identifier that leads to no class, or has no scored answers, adds nothing, and its class
    // may be left with an empty answer list.
    if (!index.cardClasses[id] || scores.byClassId[id].empty()) continue;
    ClassResult& result = classes[*index.cardClasses[id]];
    const DistinctTexts& written = contest.cards.answers[id];
    result.answers.reserve(written.size());
    // The answers keep the order of the distinct texts, because entries copy a card's answer
    // number unchanged and use it as an index into this list. This relies on a class taking its
    // answers from a single identifier: a second one would append after the first and shift its
    // numbers.
    for (std::uint32_t answer = 0; answer < written.size(); ++answer) {
      // The shown text is moved out, so scores no longer holds it after this step.
      result.answers.push_back(
          {written[answer], std::move(scores.shownByClassId[id][answer]), scores.byClassId[id][answer]});
    }
  }
  return classes;
}

// The contestant's entries, in class order: the rows of cards and of
// reasons that the check took, a class's card and reasons in one entry.
void addEntries(const Contest& contest, const ContestIndex& index, std::size_t p, std::uint32_t item,
                ResolvedContest& resolved) {
  // Everything from here to the end of the list will be this contestant's, which bounds the search
  // and the merge below.
  const std::size_t first = resolved.entries.size();
  index.cardRows.forEachRowOf(p, [&](std::size_t c, std::size_t row) {
    Entry& entry = resolved.entries.emplace_back();
    entry.contestant = item;
    entry.contestClass = static_cast<std::uint32_t>(c);
    entry.answer = contest.cards.rows[row].answer;
    entry.cardFile = contest.cards.rows[row].file;
  });
  // Marks the end of the entries made from cards. What is appended after it has reasons but no
  // card.
  const std::size_t cards = resolved.entries.size();
  // Merged by class with the cards: most classes with reasons have a card too.
  std::size_t at = first;
  // The cursor only moves forward, so both walks must come in ascending class order. With cards in
  // classes 0, 2 and 3 and reasons in 1 and 2, class 1 finds no card and is appended, class 2
  // shares the card's entry, and the merge below gives 0, 1, 2, 3.
  index.reasonsRows.forEachRowOf(p, [&](std::size_t c, std::size_t row) {
    while (at < cards && resolved.entries[at].contestClass < c) ++at;
    // The pointer is looked up again for each row, since appending an entry may move the whole
    // list.
    Entry* entry = at < cards && resolved.entries[at].contestClass == c ? &resolved.entries[at] : nullptr;
    if (entry == nullptr) {
      entry = &resolved.entries.emplace_back();
      entry->contestant = item;
      entry->contestClass = static_cast<std::uint32_t>(c);
    }
    const ReasonsScore& reasons = contest.reasons.rows[row];
    entry->reasonsEntry = reasons.absent ? ReasonsEntry::absent : ReasonsEntry::scored;
    entry->reasons = static_cast<std::int32_t>(reasons.score);
    entry->reasonsFile = reasons.file;
  });
  // Both runs are in class order and share no class, so one merge gives the strict class order
  // that ResolvedContest::entryOf needs for its binary search. Without appended entries the run is
  // already in order.
  if (resolved.entries.size() > cards) {
    std::inplace_merge(resolved.entries.begin() + static_cast<std::ptrdiff_t>(first),
                       resolved.entries.begin() + static_cast<std::ptrdiff_t>(cards), resolved.entries.end(),
                       [](const Entry& a, const Entry& b) { return a.contestClass < b.contestClass; });
  }
}

// The placed contestants by number, each with their entries and totals,
// each entry listed by its class too.
void resolveContestants(const Contest& contest, const ContestIndex& index, ResolvedContest& resolved) {
  // Room for every contestant is made up front, so the reference to the current result stays valid
  // throughout the loop.
  resolved.contestants.reserve(index.contestantsInNumberOrder.size());
  // Counts the card rows only. Entries with reasons alone can grow the list beyond this, which is
  // why entries are referred to by index and not by address.
  resolved.entries.reserve(index.cardRows.size());
  // The number order is a rule that others lean on: contestantOf searches this list by number, and
  // each class's entries inherit the order.
  for (std::size_t p : index.contestantsInNumberOrder) {
    ContestantResult& result = resolved.contestants.emplace_back();
    result.contestant = p;
    result.division = index.contestantDivision[p];
    result.firstEntry = static_cast<std::uint32_t>(resolved.entries.size());
    addEntries(contest, index, p, static_cast<std::uint32_t>(resolved.contestants.size() - 1), resolved);
    result.entryCount = static_cast<std::uint32_t>(resolved.entries.size() - result.firstEntry);
    // The contestant's entries are the last in the list, so running to its end covers exactly
    // theirs. This has to follow addEntries, whose merge may still shift entries and would make
    // indices taken earlier point at others.
    for (std::uint32_t e = result.firstEntry; e < resolved.entries.size(); ++e) {
      const Entry& entry = resolved.entries[e];
      const ContestClass& contestClass = contest.classes[entry.contestClass];
      ClassResult& ofClass = resolved.classes[entry.contestClass];
      ofClass.entries.push_back(e);
      // An entry with reasons alone has no answer to look up, and noCard is not a valid index.
      if (entry.answer != Entry::noCard)
        result.totals.ofKind(contestClass.kind) += ofClass.answers[entry.answer].score.score;
      // An entry without a reasons row holds 0 and adds nothing here.
      if (contestClass.reasonsScale) result.totals.reasons += entry.reasons;
    }
  }
}

// What the rows that give a card or reasons score again make: an entry of
// their file each, listed by their class.
void addLaterEntries(const Contest& contest, const ContestIndex& index, ResolvedContest& resolved) {
  if (index.laterCardRows.empty() && index.laterReasonsRows.empty()) return;
  // Translates an index into the contest's contestants to one into the placed ones. Those not
  // placed keep 0, which is also the first placed contestant, so the rows handled below must
  // belong to placed contestants.
  std::vector<std::uint32_t> itemOf(contest.contestants.size(), 0);
  for (std::uint32_t r = 0; r < resolved.contestants.size(); ++r)
    itemOf[resolved.contestants[r].contestant] = r;
  // The returned reference is good only until the next entry is added to the same class, so each
  // caller fills it at once.
  const auto add = [&](std::uint32_t number, std::size_t c) -> Entry& {
    Entry& entry = resolved.classes[c].laterEntries.emplace_back();
    entry.contestant = itemOf[index.contestantByNumber.at(number)];
    entry.contestClass = static_cast<std::uint32_t>(c);
    return entry;
  };
  // The class is dereferenced without a test: a row listed here must have an identifier that leads
  // to a class.
  for (const std::uint32_t row : index.laterCardRows) {
    const Card& card = contest.cards.rows[row];
    Entry& entry = add(card.contestant, *index.cardClasses[card.classId]);
    entry.answer = card.answer;
    entry.cardFile = card.file;
  }
  // Reasons get entries of their own even when a later card of the same contestant and class
  // exists. Here the two are not joined as in addEntries.
  for (const std::uint32_t row : index.laterReasonsRows) {
    const ReasonsScore& reasons = contest.reasons.rows[row];
    Entry& entry = add(reasons.contestant, *index.reasonsClasses[reasons.classId]);
    entry.reasonsEntry = reasons.absent ? ReasonsEntry::absent : ReasonsEntry::scored;
    entry.reasons = static_cast<std::int32_t>(reasons.score);
    entry.reasonsFile = reasons.file;
  }
  // The rows come by model contestant, and each contestant's in the order
  // of the files.
  for (ClassResult& result : resolved.classes) {
    // Sorting by placed contestant lets fileEntries find a contestant's run by binary search. The
    // sort must be stable, or the order of the files within a run would be lost.
    std::stable_sort(result.laterEntries.begin(), result.laterEntries.end(),
                     [](const Entry& a, const Entry& b) { return a.contestant < b.contestant; });
  }
}

// The result has one element per step, in step order, so that a step's position finds its class.
// Steps of other kinds hold none.
std::vector<std::optional<std::size_t>> stepClasses(const std::vector<TieStep>& steps,
                                                    const ContestIndex& index) {
  std::vector<std::optional<std::size_t>> classes;
  for (const TieStep& step : steps)
    classes.push_back(step.kind == TieStep::Kind::classScore ? index.classOf(step.classId) : std::nullopt);
  return classes;
}

// The awards of [awards] order, or by default the groups, each kind, the
// teams of each of those and overall, then the individuals overall.
std::vector<Award> resolveAwards(const Contest& contest, const ContestIndex& index) {
  const std::vector<Group>& groups = contest.settings.groups;
  std::vector<Award> awards;
  const auto add = [&awards](AwardCategory name, CategoryKey key) {
    awards.push_back({std::move(name), key});
  };
  // A given order replaces the default list as a whole; nothing is added to it.
  if (contest.settings.awardOrder) {
    for (const AwardCategory& name : *contest.settings.awardOrder) {
      // Starts as a total, which stands unless the award names a group or a class.
      CategoryKey key{CategoryKey::By::total, name.total, 0};
      if (name.of == AwardCategory::Of::group) {
        key.by = CategoryKey::By::group;
        // The key holds the group's position in the settings. An identifier found in none of them
        // would give groups.size(), one past the last.
        key.item =
            static_cast<std::size_t>(std::find_if(groups.begin(), groups.end(),
                                                  [&](const Group& group) { return group.id == name.id; }) -
                                     groups.begin());
      } else if (name.of == AwardCategory::Of::contestClass) {
        // An unknown class is an error of the check, which leaves no results.
        const std::optional<std::size_t> contestClass = index.classOf(name.id);
        if (!contestClass) continue;
        key.by = CategoryKey::By::classScore;
        key.item = *contestClass;
      }
      add(name, key);
    }
    return awards;
  }
  // Individuals come in the first pass and teams in the second. With two groups this makes 2 + 5
  // individual awards, 2 + 6 team awards and the closing one, 16 in all.
  for (const bool teams : {false, true}) {
    for (std::size_t g = 0; g < groups.size(); ++g)
      add({AwardCategory::Of::group, Category::overall, groups[g].id, teams, 0},
          {CategoryKey::By::group, Category::overall, g});
    for (Category category : categories) {
      // The individuals' overall award is held back here, to be read last.
      if (category != Category::overall || teams)
        add({AwardCategory::Of::total, category, {}, teams, 0}, {CategoryKey::By::total, category, 0});
    }
  }
  // A default key ranks by the overall total.
  add({}, {});
  return awards;
}

}  // namespace

// The result keeps a pointer to contest, which must outlive it. The scores are taken by value
// because resolveClasses moves texts out of them.
ResolvedContest resolveContest(const Contest& contest, const ContestIndex& index, AnswerScores answers) {
  ResolvedContest resolved;
  resolved.contest = &contest;
  resolved.divisionClasses = index.divisionClasses;
  // These three calls must keep their order: totals read the classes' answers, and later entries
  // refer to contestants by their place in the resolved list.
  resolved.classes = resolveClasses(contest, index, answers);
  resolveContestants(contest, index, resolved);
  addLaterEntries(contest, index, resolved);
  resolved.individualStepClasses = stepClasses(contest.settings.individualTieBreak, index);
  resolved.teamStepClasses = stepClasses(contest.settings.teamTieBreak, index);
  resolved.groupClasses = index.groupClasses;
  resolved.awards = resolveAwards(contest, index);
  resolved.shortfall = {index.missingCards, index.missingReasons, index.singleEntries};

  // A division given twice is ranked once, under its first entry.
  std::vector<std::size_t> divisions;
  // With one identifier at positions 0 and 2, divisionOf gives 0 for both, so position 2 is passed
  // over.
  for (std::size_t d = 0; d < contest.divisions.size(); ++d) {
    if (index.divisionOf(contest.divisions[d].id) == d) divisions.push_back(d);
  }
  // Teams by placed contestant, whereas index.membership goes by the contest's own list.
  std::vector<std::uint32_t> teamOf;
  teamOf.reserve(resolved.contestants.size());
  for (const ContestantResult& result : resolved.contestants)
    teamOf.push_back(index.membership[result.contestant].team);
  rankDivisions(resolved, divisions, teamOf, index.teamNames.size());
  return resolved;
}

}  // namespace placings::contest
