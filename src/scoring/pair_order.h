// The one rule that tells which pairs of an answer are out of the official
// order, and which gaps between official places each such pair spans. Both
// programs call it: placings subtracts the coefficients of those gaps from a
// single-precision score, the contest tool sums the cuts in exact hundredths.
//
// Indices follow the record's convention: official index i (1..N) holds the
// subject at official place N + 1 - i, so index N is the first place; gap k
// (1..N-1) lies between official indices k and k + 1. Element 0 of every
// array is never read.
#pragma once

#include <array>
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace placings {

// The same bytes. Compared in line: for identifiers of a letter or two, a
// call to memcmp would cost more than the rest of the matching.
inline bool sameIdentifier(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k) {
    if (a[k] != b[k]) return false;
  }
  return true;
}

// matchAnswerPositions by comparing identifiers one with another, for any
// identifiers.
template <typename Position>
void matchAnswerPositionsByComparison(const std::vector<std::string>& officialPlacing,
                                      const std::vector<std::string>& contestantAnswer, long subjectCount,
                                      std::vector<Position>& answerPositions) {
  for (long i = 1; i <= subjectCount; ++i) {
    const std::string& official = officialPlacing[static_cast<std::size_t>(i)];
    long position = 0;
    for (long j = 1; j <= subjectCount && position == 0; ++j) {
      if (sameIdentifier(contestantAnswer[static_cast<std::size_t>(j)], official)) position = j;
    }
    answerPositions[static_cast<std::size_t>(i)] = static_cast<Position>(position);
  }
}

// matchAnswerPositions when every identifier of the answer is one byte, as
// they usually are: a table of the lowest position of each byte, filled from
// the last answer index up so that the lower occurrence wins, takes the
// place of comparing every official identifier with every answer one. An
// official identifier of another length then matches nothing. Returns false,
// having changed nothing, when an answer identifier is of another length or
// a position would not fit the table.
template <typename Position>
bool matchOneByteAnswerPositions(const std::vector<std::string>& officialPlacing,
                                 const std::vector<std::string>& contestantAnswer, long subjectCount,
                                 std::vector<Position>& answerPositions) {
  using TablePosition = unsigned char;
  if (subjectCount > std::numeric_limits<TablePosition>::max()) return false;
  for (long j = 1; j <= subjectCount; ++j) {
    if (contestantAnswer[static_cast<std::size_t>(j)].size() != 1) return false;
  }
  // Only the entries of the official bytes are read, and each is zeroed
  // first: zeroing the whole table costs more than the rest of the matching.
  std::array<TablePosition, 256> lowestPosition;
  for (long i = 1; i <= subjectCount; ++i) {
    const std::string& official = officialPlacing[static_cast<std::size_t>(i)];
    if (official.size() == 1) lowestPosition[static_cast<unsigned char>(official[0])] = 0;
  }
  for (long j = subjectCount; j >= 1; --j) {
    const auto byte = static_cast<unsigned char>(contestantAnswer[static_cast<std::size_t>(j)][0]);
    lowestPosition[byte] = static_cast<TablePosition>(j);
  }
  for (long i = 1; i <= subjectCount; ++i) {
    const std::string& official = officialPlacing[static_cast<std::size_t>(i)];
    const TablePosition position =
        official.size() == 1 ? lowestPosition[static_cast<unsigned char>(official[0])] : 0;
    answerPositions[static_cast<std::size_t>(i)] = static_cast<Position>(position);
  }
  return true;
}

// For each official index i, the lowest answer index that holds the same
// identifier (the same bytes; case matters), or 0 when the answer does not
// hold it: an identifier given twice counts at its lower occurrence, and two
// official indices holding the same identifier get the same position.
template <typename Position>
void matchAnswerPositions(const std::vector<std::string>& officialPlacing,
                          const std::vector<std::string>& contestantAnswer, long subjectCount,
                          std::vector<Position>& answerPositions) {
  if (matchOneByteAnswerPositions(officialPlacing, contestantAnswer, subjectCount, answerPositions)) return;
  matchAnswerPositionsByComparison(officialPlacing, contestantAnswer, subjectCount, answerPositions);
}

// Calls onPair(better, worse) for every pair of official indices, better >
// worse: the better subject from the first place down, and for each the
// worse one from just below it down to the last place. Such a pair spans
// the gaps better - 1 down to worse.
template <typename OnPair>
void forEachPair(long subjectCount, OnPair&& onPair) {
  for (long better = subjectCount; better >= 2; --better) {
    for (long worse = better - 1; worse >= 1; --worse) onPair(better, worse);
  }
}

// Whether the answer does not put the pair strictly in the official order:
// the worse subject's position is not below the better one's. Position 0
// (not in the answer) lies below every named subject, and a shared position
// counts as reversed.
template <typename Position>
bool isOutOfOrder(const std::vector<Position>& answerPositions, long better, long worse) {
  return answerPositions[static_cast<std::size_t>(worse)] >=
         answerPositions[static_cast<std::size_t>(better)];
}

// Calls onPair(better, worse) for every pair that is out of order, in the
// order of forEachPair.
template <typename Position, typename OnPair>
void forEachPairOutOfOrder(const std::vector<Position>& answerPositions, long subjectCount, OnPair&& onPair) {
  forEachPair(subjectCount, [&](long better, long worse) {
    if (isOutOfOrder(answerPositions, better, worse)) onPair(better, worse);
  });
}

}  // namespace placings
