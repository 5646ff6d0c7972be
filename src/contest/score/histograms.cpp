#include "contest/score/histograms.h"

#include <algorithm>
#include <map>
#include <numeric>

namespace placings::contest {

namespace {

// Keyed by the arrangement, whose digits are the official places in the
// order given, so that placings of equal score are listed in the order of
// the official placing; every arrangement of the class's animals, each
// counted 0.
std::map<std::uint32_t, long> everyArrangement(const ContestClass& contestClass) {
  std::map<std::uint32_t, long> counts;
  std::vector<std::uint32_t> places(contestClass.official.size());
  std::iota(places.begin(), places.end(), 1);
  do {
    counts.emplace(std::accumulate(places.begin(), places.end(), std::uint32_t{0},
                                   [](std::uint32_t key, std::uint32_t place) { return key * 10 + place; }),
                   0);
  } while (std::next_permutation(places.begin(), places.end()));
  return counts;
}

// Calls onAnswer with the score of each distinct answer given in the class
// and the number of cards that give it, so that the caller meets each
// distinct answer once rather than each card.
template <typename OnAnswer>
void forEachAnswerCount(const ResolvedContest& resolved, std::size_t c, OnAnswer&& onAnswer) {
  const ClassResult& result = resolved.classes[c];
  std::vector<long> counted(result.answers.size(), 0);
  for (std::uint32_t e : result.entries) {
    const Entry& entry = resolved.entries[e];
    if (entry.answer != Entry::noCard) ++counted[entry.answer];
  }
  for (std::size_t answer = 0; answer < counted.size(); ++answer) {
    if (counted[answer] != 0) onAnswer(result.answers[answer].score, counted[answer]);
  }
}

// A selection class's sets kept (a card of the wrong count keeps a set
// too), highest score first, sets of equal score in the order of the
// class's animals.
Histogram selectionHistogram(const ResolvedContest& resolved, std::size_t c) {
  Histogram histogram;
  histogram.contestClass = c;
  std::map<std::uint32_t, std::pair<Hundredths, long>> bySet;
  forEachAnswerCount(resolved, c, [&](const CardScore& card, long count) {
    if (card.status != CardStatus::ok && card.status != CardStatus::wrongCount) return;
    auto& [score, cards] = bySet[card.arrangement];
    score = card.score;
    cards += count;
  });
  // The animals of a set by their places in the class.
  const auto places = [](std::uint32_t kept) {
    std::vector<std::size_t> found;
    for (std::size_t place = 0; place < mostSelectionAnimals; ++place) {
      if ((kept >> place & 1U) != 0) found.push_back(place);
    }
    return found;
  };
  std::vector<std::pair<std::uint32_t, std::pair<Hundredths, long>>> sets(bySet.begin(), bySet.end());
  std::sort(sets.begin(), sets.end(), [&](const auto& a, const auto& b) {
    if (a.second.first != b.second.first) return a.second.first > b.second.first;
    return places(a.first) < places(b.first);
  });
  for (const auto& [kept, scored] : sets)
    histogram.rows.push_back({animalsIn(resolved.contest->classes[c], kept), scored.first, scored.second});
  return histogram;
}

}  // namespace

Histogram histogramOf(const ResolvedContest& resolved, std::size_t c) {
  const ContestClass& contestClass = resolved.contest->classes[c];
  if (contestClass.kind == ClassKind::selection) return selectionHistogram(resolved, c);
  Histogram histogram;
  histogram.contestClass = c;
  histogram.everyPlacing = contestClass.official.size() <= 5;
  std::map<std::uint32_t, long> counts;
  if (histogram.everyPlacing) counts = everyArrangement(contestClass);
  forEachAnswerCount(resolved, c, [&](const CardScore& card, long count) {
    if (card.status == CardStatus::ok) counts[card.arrangement] += count;
  });
  CardScorer scorer(contestClass);
  for (const auto& [arrangement, count] : counts) {
    HistogramRow row;
    row.placing.resize(contestClass.official.size());
    std::uint32_t rest = arrangement;
    for (auto place = row.placing.rbegin(); place != row.placing.rend(); ++place, rest /= 10) {
      *place = contestClass.official[rest % 10 - 1];
    }
    row.score = scorer.arrangementScore(arrangement);
    row.count = count;
    histogram.rows.push_back(std::move(row));
  }
  std::stable_sort(histogram.rows.begin(), histogram.rows.end(),
                   [](const HistogramRow& a, const HistogramRow& b) { return a.score > b.score; });
  return histogram;
}

}  // namespace placings::contest
