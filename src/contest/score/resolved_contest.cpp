#include "contest/score/resolved_contest.h"

#include <algorithm>

namespace placings::contest {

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

const Entry* ResolvedContest::entryOf(const ContestantResult& result, std::size_t contestClass) const {
  const std::span<const Entry> own = entriesOf(result);
  const auto found =
      std::lower_bound(own.begin(), own.end(), contestClass,
                       [](const Entry& entry, std::size_t c) { return entry.contestClass < c; });
  return found != own.end() && found->contestClass == contestClass ? &*found : nullptr;
}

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
    shown.reasonsAbsent = entry->reasonsEntry == ReasonsEntry::absent;
  }
  return shown;
}

std::optional<ClassEntry> ResolvedContest::classEntry(const ContestantResult& result,
                                                      std::size_t contestClass) const {
  if (!divisionClasses.takes(result.division, contestClass)) return std::nullopt;
  return classEntry(entryOf(result, contestClass), contestClass);
}

CardScore ResolvedContest::cardOf(const ContestantResult& result, std::size_t contestClass) const {
  const Entry* entry = entryOf(result, contestClass);
  if (entry == nullptr || entry->answer == Entry::noCard) return {};
  return classes[contestClass].answers[entry->answer].score;
}

}  // namespace placings::contest
