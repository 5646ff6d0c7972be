// Ranking by a total and a tie-break chain: highest total first; equal
// totals are ordered by the chain's steps in turn, each comparing a value,
// higher first (a value that is absent, such as the best alternate of a team
// that has none, comes below every value); those still tied share the rank
// (1, 2, 2, 4) and are listed in a fixed order given by the caller.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "contest/model/contest_model.h"
#include "contest/model/hundredths.h"

namespace placings::contest {

// How an entry stands against the next one when both have the same total:
// the first step of the chain whose values differ, or still tied after it.
struct Separation {
  enum class Kind { notTied, byStep, tied };
  Kind kind = Kind::notTied;
  std::size_t step = 0;  // into the chain, for byStep
  std::optional<Hundredths> own;
  std::optional<Hundredths> next;
};

struct RankedEntry {
  std::size_t item = 0;
  long rank = 0;
  Separation separation;
};

// An item's value at a step of the chain, by the step's place in it.
using StepValue = std::function<std::optional<Hundredths>(std::size_t item, std::size_t step)>;

std::vector<RankedEntry> rankByChain(const std::vector<std::size_t>& items,
                                     const std::function<Hundredths(std::size_t)>& total,
                                     const std::vector<TieStep>& chain, const StepValue& value,
                                     const std::function<bool(std::size_t, std::size_t)>& listedBefore);

}  // namespace placings::contest
