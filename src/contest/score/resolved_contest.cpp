/*
 * Answers lookups on a resolved contest without changing it. The searches are binary and depend on
 * the orders set when it was resolved: contestants by number, a contestant's entries by class, and
 * a class's later entries by contestant. An entry holds only an answer number, so scores and shown
 * texts are fetched from its class. Returned pointers and text views refer into the resolved
 * contest and last only as long as its lists stay unchanged.
 */
#include "contest/score/resolved_contest.h"

#include <algorithm>

namespace placings::contest {

// Overall is worked out by total() on each call, while the other categories are read from their
// fields.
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
  // Reached only by a value that is none of the enumerators.
  return 0;
}

const Entry* ResolvedContest::entryOf(const ContestantResult& result, std::size_t contestClass) const {
  const std::span<const Entry> own = entriesOf(result);
  // Finds the first entry whose class is not below the one asked for. With entries in classes 0, 2
  // and 3, asking for 1 stops at class 2, so the class must be compared again before returning it.
  const auto found =
      std::lower_bound(own.begin(), own.end(), contestClass,
                       [](const Entry& entry, std::size_t c) { return entry.contestClass < c; });
  return found != own.end() && found->contestClass == contestClass ? &*found : nullptr;
}

// The class must be the entry's own, since the answer number has a meaning only within that class.
// Card and reasons are filled independently, as an entry may have either without the other.
ClassEntry ResolvedContest::classEntry(const Entry* entry, std::size_t contestClass) const {
  ClassEntry shown;
  if (entry == nullptr) return shown;
  if (entry->answer != Entry::noCard) {
    const ClassAnswer& answer = classes[contestClass].answers[entry->answer];
    shown.card = answer.score;
    shown.answer = answer.shown;
  }
  if (entry->reasonsEntry != ReasonsEntry::missing) {
    shown.reasons = entry->reasons;
    // Absent reasons still carry a value, so the flag is what tells them from a score of 0.
    shown.reasonsAbsent = entry->reasonsEntry == ReasonsEntry::absent;
  }
  return shown;
}

// None means that the division does not take the class. A class it takes but that has no entry
// gives a ClassEntry with its defaults instead.
std::optional<ClassEntry> ResolvedContest::classEntry(const ContestantResult& result,
                                                      std::size_t contestClass) const {
  if (!divisionClasses.takes(result.division, contestClass)) return std::nullopt;
  return classEntry(entryOf(result, contestClass), contestClass);
}

// Does not ask whether the division takes the class: without an entry the outcome is the same
// default score.
CardScore ResolvedContest::cardOf(const ContestantResult& result, std::size_t contestClass) const {
  const Entry* entry = entryOf(result, contestClass);
  if (entry == nullptr || entry->answer == Entry::noCard) return {};
  return classes[contestClass].answers[entry->answer].score;
}

namespace {

// The contestant's entry in the class and those that later files give
// again, each of which choose(entry) makes a file's entry of the part it
// asks for, or none.
template <typename Choose>
std::vector<FileEntry> fileEntries(const ResolvedContest& resolved, const ContestantResult& result,
                                   std::size_t contestClass, Choose&& choose) {
  std::vector<FileEntry> entries;
  // The entry that counts goes in first, so it leads the list whenever it has the part asked for.
  if (const Entry* entry = resolved.entryOf(result, contestClass)) {
    if (const std::optional<FileEntry> given = choose(*entry)) entries.push_back(*given);
  }
  const std::vector<Entry>& later = resolved.classes[contestClass].laterEntries;
  // The index comes from the address, so result must be an element of resolved.contestants itself;
  // a copy would give a meaningless number.
  const auto item = static_cast<std::uint32_t>(&result - resolved.contestants.data());
  const auto first =
      std::lower_bound(later.begin(), later.end(), item,
                       [](const Entry& entry, std::uint32_t r) { return entry.contestant < r; });
  for (auto at = first; at != later.end() && at->contestant == item; ++at) {
    // A later entry holds a card or reasons, not both, so choose turns down those of the other
    // part.
    if (const std::optional<FileEntry> given = choose(*at)) entries.push_back(*given);
  }
  return entries;
}

}  // namespace

std::vector<FileEntry> ResolvedContest::cardsIn(const ContestantResult& result,
                                                std::size_t contestClass) const {
  // The lambda takes the entry by reference so that the address it stores is that of the list's
  // element and not of a temporary copy.
  return fileEntries(*this, result, contestClass, [](const Entry& entry) {
    return entry.answer == Entry::noCard ? std::nullopt : std::optional<FileEntry>({entry.cardFile, &entry});
  });
}

std::vector<FileEntry> ResolvedContest::reasonsIn(const ContestantResult& result,
                                                  std::size_t contestClass) const {
  return fileEntries(*this, result, contestClass, [](const Entry& entry) {
    return entry.reasonsEntry == ReasonsEntry::missing
               ? std::nullopt
               : std::optional<FileEntry>({entry.reasonsFile, &entry});
  });
}

const ContestantResult* ResolvedContest::contestantOf(std::uint32_t number) const {
  // Numbers are read through person, since a result holds only the contestant's index.
  const auto found = std::lower_bound(
      contestants.begin(), contestants.end(), number,
      [this](const ContestantResult& result, std::uint32_t n) { return person(result).number < n; });
  return found != contestants.end() && person(*found).number == number ? &*found : nullptr;
}

}  // namespace placings::contest
