// The table that matches one-byte answers must give the positions of the
// comparison of every identifier with every other, whatever the identifiers:
// repeated in the answer or in the official placing, differing only in case,
// empty, longer than a byte, or missing from the answer.
#include "scoring/pair_order.h"

#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>

#include <string>
#include <vector>

namespace placings {
namespace {

// Few bytes, so that repeats and case pairs are common; a byte above 127
// checks that the table is indexed without a sign.
std::string pickIdentifier(bool oneByte) {
  const auto byte = [] { return *rc::gen::element('a', 'A', 'b', 'B', 'c', '\xe9'); };
  if (oneByte) return std::string(1, byte());
  const auto length = *rc::gen::inRange(0, 3);
  std::string identifier;
  for (int k = 0; k < length; ++k) identifier += byte();
  return identifier;
}

// Element 0 is never read: it holds a marker that must never match.
std::vector<std::string> pickIdentifiers(long count, bool oneByte) {
  std::vector<std::string> identifiers{"unread"};
  for (long k = 0; k < count; ++k) identifiers.push_back(pickIdentifier(oneByte));
  return identifiers;
}

RC_GTEST_PROP(PairOrder, MatchingGivesThePositionsOfTheComparison, ()) {
  const long n = *rc::gen::inRange(1, 12);
  // Mostly one-byte answers, the table's case; the others take the comparison.
  const bool oneByteAnswer = *rc::gen::weightedElement<bool>({{4, true}, {1, false}});
  const auto official = pickIdentifiers(n, *rc::gen::arbitrary<bool>());
  const auto answer = pickIdentifiers(n, oneByteAnswer);

  std::vector<long> expected(static_cast<std::size_t>(n) + 1, -1);
  matchAnswerPositionsByComparison(official, answer, n, expected);
  std::vector<long> matched(static_cast<std::size_t>(n) + 1, -1);
  matchAnswerPositions(official, answer, n, matched);
  RC_ASSERT(matched == expected);
}

TEST(PairOrder, OneByteAnswersMatchTheirLowestOccurrence) {
  const std::vector<std::string> official{"", "A", "b", "B", "", "AB", "A"};
  const std::vector<std::string> answer{"", "b", "A", "A", "c", "b", "x"};
  std::vector<int> positions(official.size(), -1);
  matchAnswerPositions(official, answer, 6, positions);
  EXPECT_EQ(positions, (std::vector<int>{-1, 2, 1, 0, 0, 0, 2}));
}

}  // namespace
}  // namespace placings
