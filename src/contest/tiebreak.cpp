/*
 * Collects every item's total and step values once, sorts on them, then walks the sorted list to
 * give ranks and to record what separates each entry from the next. The sort must come first,
 * since the walk compares neighbours only.
 */
#include "contest/tiebreak.h"

#include <algorithm>

namespace placings::contest {

namespace {

// Holds one value per chain step, in chain order, so any two entries can be compared index by
// index.
struct Keys {
  std::size_t item;
  Hundredths total;
  std::vector<std::optional<Hundredths>> steps;
};

// The first step at which a and b differ, or the chain's length.
std::size_t firstDifference(const Keys& a, const Keys& b) {
  std::size_t step = 0;
  while (step < a.steps.size() && a.steps[step] == b.steps[step]) ++step;
  return step;
}

}  // namespace

std::vector<RankedEntry> rankByChain(const std::vector<std::size_t>& items,
                                     const std::function<Hundredths(std::size_t)>& total,
                                     const std::vector<TieStep>& chain, const StepValue& value,
                                     const std::function<bool(std::size_t, std::size_t)>& listedBefore) {
  std::vector<Keys> keys;
  keys.reserve(items.size());
  for (std::size_t item : items) {
    Keys entry{item, total(item), {}};
    for (const TieStep& step : chain) entry.steps.push_back(value(item, step));
    keys.push_back(std::move(entry));
  }
  std::sort(keys.begin(), keys.end(), [&](const Keys& a, const Keys& b) {
    if (a.total != b.total) return a.total > b.total;
    const std::size_t step = firstDifference(a, b);
    // std::optional orders an absent value below every present one.
    if (step < a.steps.size()) return a.steps[step] > b.steps[step];
    // std::sort does not keep the input order of equal entries, so listedBefore settles full ties
    // and must be a strict ordering.
    return listedBefore(a.item, b.item);
  });
  std::vector<RankedEntry> ranked(keys.size());
  for (std::size_t at = 0; at < keys.size(); ++at) {
    ranked[at].item = keys[at].item;
    const bool tiedWithPrevious = at > 0 && keys[at - 1].total == keys[at].total &&
                                  firstDifference(keys[at - 1], keys[at]) == chain.size();
    // Position sets the rank unless tied: totals 90, 80, 80, 70 with an empty chain give 1, 2, 2,
    // 4.
    ranked[at].rank = tiedWithPrevious ? ranked[at - 1].rank : static_cast<long>(at) + 1;
    if (at + 1 < keys.size() && keys[at + 1].total == keys[at].total) {
      Separation& separation = ranked[at].separation;
      // On a full tie this equals the chain's length, which is no valid step, so the values are
      // read for byStep only.
      separation.step = firstDifference(keys[at], keys[at + 1]);
      separation.kind = separation.step < chain.size() ? Separation::Kind::byStep : Separation::Kind::tied;
      if (separation.kind == Separation::Kind::byStep) {
        separation.own = keys[at].steps[separation.step];
        separation.next = keys[at + 1].steps[separation.step];
      }
    }
  }
  return ranked;
}

}  // namespace placings::contest
