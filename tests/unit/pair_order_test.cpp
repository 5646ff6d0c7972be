// The shared pair rule: which pairs of official indices an answer puts out of
// order, and in which order they come.
#include "scoring/pair_order.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace placings {
namespace {

using Pairs = std::vector<std::pair<long, long>>;

// positions[i]: the answer index of official index i; element 0 unread.
Pairs pairsOutOfOrder(const std::vector<long>& positions) {
  Pairs pairs;
  const auto positionOf = [&](long index) { return positions.at(static_cast<std::size_t>(index)); };
  forEachPairOutOfOrder(static_cast<long>(positions.size()) - 1, positionOf,
                        [&](long better, long worse) { pairs.emplace_back(better, worse); });
  return pairs;
}

struct PairCase {
  const char* name;
  std::vector<long> positions;
  Pairs expected;
};

class PairOrderTest : public ::testing::TestWithParam<PairCase> {};

TEST_P(PairOrderTest, GivesThePairsOutOfOrder) {
  EXPECT_EQ(pairsOutOfOrder(GetParam().positions), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rule, PairOrderTest,
    ::testing::Values(PairCase{"OfficialOrderHasNone", {-1, 1, 2, 3, 4}, {}},
                      // Every pair, the better index from the first place down,
                      // and for each the worse one from just below it down.
                      PairCase{"ReversedHasEveryPairInOrder",
                               {-1, 4, 3, 2, 1},
                               {{4, 3}, {4, 2}, {4, 1}, {3, 2}, {3, 1}, {2, 1}}},
                      PairCase{"AdjacentSwap", {-1, 1, 3, 2, 4}, {{3, 2}}},
                      // Not in the answer: below every named subject.
                      PairCase{"MissingLiesBelowTheLast", {-1, 1, 2, 3, 0}, {{4, 3}, {4, 2}, {4, 1}}},
                      PairCase{"SharedPositionIsReversed", {-1, 1, 2, 2}, {{3, 2}}},
                      PairCase{"TwoMissingAreReversed", {-1, 0, 0, 1}, {{2, 1}}},
                      PairCase{"OneSubjectHasNoPair", {-1, 1}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace placings
