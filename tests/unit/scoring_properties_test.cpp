// Scoring properties over random classes of 3 to 9 subjects. Scales and
// coefficients are whole numbers small enough that every score is exact, so
// the comparisons are exact too.
#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "scoring/scoring.h"
#include "unit/class_builder.h"

namespace placings {
namespace {

using testing::makeClass;
using testing::Placing;
using testing::scoreOf;

struct Setup {
  Single scale;
  std::vector<Single> gapCoefficients;  // gap 1|2 first
  Placing official;                     // first place first
};

std::vector<Single> pickGapCoefficients(long n) {
  std::vector<Single> gaps;
  for (long gap = 1; gap < n; ++gap) gaps.push_back(static_cast<Single>(*rc::gen::inRange(0, 1001)));
  return gaps;
}

// A rearrangement of the placing that shrinks towards leaving it as it is.
Placing pickPermutation(Placing remaining) {
  Placing permutation;
  while (!remaining.empty()) {
    const auto at = *rc::gen::inRange<std::size_t>(0, remaining.size());
    permutation.push_back(remaining[at]);
    remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(at));
  }
  return permutation;
}

Placing distinctIdentifiers(long n) {
  Placing placing;
  for (long p = 0; p < n; ++p) placing.push_back(std::string(1, static_cast<char>('A' + p)));
  return placing;
}

Setup pickSetup() {
  const long n = *rc::gen::inRange(3, 10);
  Setup setup{static_cast<Single>(*rc::gen::inRange(0, 100001)), pickGapCoefficients(n), {}};
  setup.official = pickPermutation(distinctIdentifiers(n));
  return setup;
}

// Identifiers from a pool smaller than the class, so that repeats are common,
// with near misses of them that must match nothing.
const std::vector<std::string> identifierPool{"A", "B", "C", "D", "E"};
const std::vector<std::string> nearMisses{"a", "A ", " B", "X", ""};

Placing pickAnyIdentifiers(long n) {
  Placing placing;
  for (long p = 0; p < n; ++p) {
    placing.push_back(*rc::gen::weightedOneOf<std::string>(
        {{4, rc::gen::elementOf(identifierPool)}, {1, rc::gen::elementOf(nearMisses)}}));
  }
  return placing;
}

// The penalty by places, the first place being 1: every two subjects at
// official places p < q cost the gaps p|p+1 to q-1|q unless the answer puts the
// one at p strictly above the one at q. A subject's answer place is the lowest
// place that holds its identifier, or one below the last when none does.
Extended penaltyByPlaces(const Setup& setup, const Placing& answer) {
  const auto n = setup.official.size();
  auto answerPlace = [&](const std::string& identifier) {
    std::size_t place = n + 1;
    for (std::size_t t = 1; t <= n; ++t) {
      if (answer[t - 1] == identifier) place = t;
    }
    return place;
  };
  Extended penalty = 0;
  for (std::size_t p = 1; p <= n; ++p) {
    for (std::size_t q = p + 1; q <= n; ++q) {
      if (answerPlace(setup.official[p - 1]) < answerPlace(setup.official[q - 1])) continue;
      for (std::size_t gap = p; gap < q; ++gap) penalty += setup.gapCoefficients[gap - 1];
    }
  }
  return penalty;
}

JudgingClass classOf(const Setup& setup) {
  return makeClass(setup.scale, setup.gapCoefficients, setup.official);
}

RC_GTEST_PROP(ScoringProperties, OfficialPlacingScoresTheScale, ()) {
  const Setup setup = pickSetup();
  JudgingClass judgingClass = classOf(setup);
  RC_ASSERT(scoreOf(judgingClass, setup.official) == setup.scale);
  if (setup.scale > 0) {
    computeResultOn100(judgingClass);
    RC_ASSERT(judgingClass.resultOn100 == 100);
  }
}

RC_GTEST_PROP(ScoringProperties, ReversedAnswerScoresTheMinimumValue, ()) {
  const Setup setup = pickSetup();
  JudgingClass judgingClass = classOf(setup);
  computeMinimumValue(judgingClass);
  const Placing reversed(setup.official.rbegin(), setup.official.rend());
  RC_ASSERT(scoreOf(judgingClass, reversed) == judgingClass.minimumValue);
}

RC_GTEST_PROP(ScoringProperties, SwappingTwoAdjacentPlacesCostsTheirCoefficient, ()) {
  const Setup setup = pickSetup();
  const auto gap = *rc::gen::inRange<std::size_t>(1, setup.official.size());
  Placing answer = setup.official;
  std::swap(answer[gap - 1], answer[gap]);
  JudgingClass judgingClass = classOf(setup);
  RC_ASSERT(scoreOf(judgingClass, answer) == setup.scale - setup.gapCoefficients[gap - 1]);
}

RC_GTEST_PROP(ScoringProperties, RearrangedAnswerLosesThePenaltyByPlaces, ()) {
  const Setup setup = pickSetup();
  const Placing answer = pickPermutation(setup.official);
  JudgingClass judgingClass = classOf(setup);
  RC_ASSERT(scoreOf(judgingClass, answer) == storeSingle(setup.scale - penaltyByPlaces(setup, answer)));
}

RC_GTEST_PROP(ScoringProperties, AnyAnswerLosesThePenaltyByPlaces, ()) {
  Setup setup = pickSetup();
  setup.official = pickAnyIdentifiers(static_cast<long>(setup.official.size()));
  const Placing answer = pickAnyIdentifiers(static_cast<long>(setup.official.size()));
  JudgingClass judgingClass = classOf(setup);
  RC_ASSERT(scoreOf(judgingClass, answer) == storeSingle(setup.scale - penaltyByPlaces(setup, answer)));
}

RC_GTEST_PROP(ScoringProperties, ScoreDoesNotDependOnEarlierAnswers, ()) {
  Setup setup = pickSetup();
  setup.official = pickAnyIdentifiers(static_cast<long>(setup.official.size()));
  const Placing earlier = pickAnyIdentifiers(static_cast<long>(setup.official.size()));
  const Placing later = pickAnyIdentifiers(static_cast<long>(setup.official.size()));

  JudgingClass fresh = classOf(setup);
  const Single alone = scoreOf(fresh, later);
  JudgingClass used = classOf(setup);
  scoreOf(used, earlier);
  RC_ASSERT(scoreOf(used, later) == alone);
  RC_ASSERT(used.answerPositions == fresh.answerPositions);
  RC_ASSERT(used.scale == setup.scale);
}

// The score one subtraction at a time, each stored as a single: the pairs
// with the better place first from the top, the worse from just below it
// down, and the gaps of a pair from the better place down.
Single scoreGapByGap(const Setup& setup, const Placing& answer) {
  const auto n = setup.official.size();
  auto answerPlace = [&](const std::string& identifier) {
    std::size_t place = n + 1;
    for (std::size_t t = n; t >= 1; --t) {
      if (answer[t - 1] == identifier) place = t;
    }
    return place;
  };
  Single score = setup.scale;
  for (std::size_t p = 1; p <= n; ++p) {
    for (std::size_t q = p + 1; q <= n; ++q) {
      if (answerPlace(setup.official[p - 1]) < answerPlace(setup.official[q - 1])) continue;
      for (std::size_t gap = p; gap < q; ++gap)
        score = storeSingle(Extended{score} - setup.gapCoefficients[gap - 1]);
    }
  }
  return score;
}

// Values on both sides of where a single stops holding every whole number,
// fractions, and zeros of either sign.
Single pickAnyValue() {
  constexpr Single twoTo24 = 16777216.0F;
  return *rc::gen::weightedOneOf<Single>(
      {{3, rc::gen::map(rc::gen::inRange(0, 1001), [](int v) { return static_cast<Single>(v); })},
       {2, rc::gen::map(rc::gen::inRange(-40, 41), [](int d) { return twoTo24 + static_cast<Single>(d); })},
       {2, rc::gen::map(rc::gen::inRange(0, 8), [](int e) { return std::ldexp(twoTo24, e) / 16; })},
       {1, rc::gen::element(0.5F, 2.25F, 33554432.0F, 1e30F, -0.0F, -3.0F)}});
}

RC_GTEST_PROP(ScoringProperties, ScoresOneSubtractionAtATime, ()) {
  Setup setup = pickSetup();
  setup.scale = pickAnyValue();
  for (Single& coefficient : setup.gapCoefficients) coefficient = pickAnyValue();
  const Placing answer = pickPermutation(setup.official);
  JudgingClass judgingClass = classOf(setup);
  const Single score = scoreOf(judgingClass, answer);
  const Single expected = scoreGapByGap(setup, answer);
  RC_ASSERT(std::bit_cast<std::uint32_t>(score) == std::bit_cast<std::uint32_t>(expected));
}

}  // namespace
}  // namespace placings
