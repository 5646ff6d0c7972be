// The cost of scoring one answer of a class of nine subjects: matching and
// every pair penalty.
#include <benchmark/benchmark.h>

#include <string>

#include "record/judging_class.h"
#include "scoring/scoring.h"

namespace placings {
namespace {

// Times scoreAnswer on one fixed class of nine subjects. classOfNine builds the class once, before
// the timed loop, so its setup stays out of the figure, and every pass then scores the same object
// again. The official order is A to I, the answer is shuffled, and the coefficients run from 1 to
// 8, one for each neighbouring pair.
JudgingClass classOfNine() {
  JudgingClass judgingClass;
  judgingClass.subjectCount = 9;
  sizeArrays(judgingClass);
  judgingClass.scale = 100;
  const char* official = "ABCDEFGHI";
  const char* answer = "CAEBIDGFH";
  for (long entry = 1; entry <= 9; ++entry) {
    judgingClass.officialPlacing[placingElementOfEntry(9, entry)] = std::string(1, official[entry - 1]);
    judgingClass.contestantAnswer[placingElementOfEntry(9, entry)] = std::string(1, answer[entry - 1]);
  }
  for (long entry = 1; entry <= 8; ++entry) {
    judgingClass.difficultyCoefficients[coefficientElementOfEntry(9, entry)] = static_cast<Single>(entry);
  }
  return judgingClass;
}

void scoreAnswerOfNine(benchmark::State& state) {
  JudgingClass judgingClass = classOfNine();
  for (auto _ : state) {
    scoreAnswer(judgingClass);
    // Keeps the compiler from dropping a score that nothing else reads.
    benchmark::DoNotOptimize(judgingClass.score);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(scoreAnswerOfNine);

}  // namespace
}  // namespace placings
