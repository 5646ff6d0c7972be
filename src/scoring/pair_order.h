// The one rule that tells which pairs of an answer are out of the official
// order, and which gaps between official places each such pair spans. Both
// programs call it: placings subtracts the coefficients of those gaps from a
// single-precision score, the contest tool sums the cuts in exact hundredths.
// Each keeps its answers and positions as it needs; the rule only asks for
// the position of each official index.
//
// Indices follow the record's convention: official index i (1..N) holds the
// subject at official place N + 1 - i, so index N is the first place; gap k
// (1..N-1) lies between official indices k and k + 1.
#pragma once

namespace placings {

// Calls onPair(better, worse) for every pair of official indices, better >
// worse, that the answer does not put strictly in the official order:
// positionOf(worse) is not below positionOf(better), where positionOf(i) is
// the answer index that holds official subject i. Position 0 (not in the
// answer) lies below every named subject, and a shared position counts as
// reversed. Such a pair spans the gaps better - 1 down to worse. The pairs
// come with the better subject from the first place down, and for each the
// worse one from just below it down to the last place.
template <typename PositionOf, typename OnPair>
void forEachPairOutOfOrder(long subjectCount, PositionOf&& positionOf, OnPair&& onPair) {
  for (long better = subjectCount; better >= 2; --better) {
    for (long worse = better - 1; worse >= 1; --worse) {
      if (positionOf(worse) >= positionOf(better)) onPair(better, worse);
    }
  }
}

}  // namespace placings
