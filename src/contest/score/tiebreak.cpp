#include "contest/score/tiebreak.h"

#include <algorithm>
#include <numeric>

namespace placings::contest {

namespace {

// The totals and the chain's values of the items, the values of each item
// next to each other, so that ranking allocates nothing per item.
class Keys {
 public:
  Keys(const std::vector<std::size_t>& items, const std::function<Hundredths(std::size_t)>& total,
       const std::vector<TieStep>& chain, const StepValue& value)
      : steps_(chain.size()) {
    totals_.reserve(items.size());
    values_.reserve(items.size() * steps_);
    for (std::size_t item : items) {
      totals_.push_back(total(item));
      for (std::size_t step = 0; step < steps_; ++step) values_.push_back(value(item, step));
    }
  }

  Hundredths total(std::size_t at) const { return totals_[at]; }
  const std::optional<Hundredths>& value(std::size_t at, std::size_t step) const {
    return values_[at * steps_ + step];
  }
  // The first step at which a and b differ, or the chain's length.
  std::size_t firstDifference(std::size_t a, std::size_t b) const {
    std::size_t step = 0;
    while (step < steps_ && value(a, step) == value(b, step)) ++step;
    return step;
  }

 private:
  std::size_t steps_;
  std::vector<Hundredths> totals_;
  std::vector<std::optional<Hundredths>> values_;
};

}  // namespace

std::vector<RankedEntry> rankByChain(const std::vector<std::size_t>& items,
                                     const std::function<Hundredths(std::size_t)>& total,
                                     const std::vector<TieStep>& chain, const StepValue& value,
                                     const std::function<bool(std::size_t, std::size_t)>& listedBefore) {
  const Keys keys(items, total, chain, value);
  // Positions into items, in the order of the standings.
  std::vector<std::size_t> order(items.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (keys.total(a) != keys.total(b)) return keys.total(a) > keys.total(b);
    const std::size_t step = keys.firstDifference(a, b);
    // std::optional orders an absent value below every present one.
    if (step < chain.size()) return keys.value(a, step) > keys.value(b, step);
    return listedBefore(items[a], items[b]);
  });
  std::vector<RankedEntry> ranked(order.size());
  for (std::size_t at = 0; at < order.size(); ++at) {
    const std::size_t own = order[at];
    ranked[at].item = items[own];
    const bool tiedWithPrevious = at > 0 && keys.total(order[at - 1]) == keys.total(own) &&
                                  keys.firstDifference(order[at - 1], own) == chain.size();
    ranked[at].rank = tiedWithPrevious ? ranked[at - 1].rank : static_cast<long>(at) + 1;
    if (at + 1 < order.size() && keys.total(order[at + 1]) == keys.total(own)) {
      const std::size_t next = order[at + 1];
      Separation& separation = ranked[at].separation;
      separation.step = keys.firstDifference(own, next);
      separation.kind = separation.step < chain.size() ? Separation::Kind::byStep : Separation::Kind::tied;
      if (separation.kind == Separation::Kind::byStep) {
        separation.own = keys.value(own, separation.step);
        separation.next = keys.value(next, separation.step);
      }
    }
  }
  return ranked;
}

}  // namespace placings::contest
